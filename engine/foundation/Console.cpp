/*
 * Builds the debug console's command table by wrapping each member handler in a callback that
 * captures this console, so the callbacks are valid only while the console lives. It also keeps
 * forwarded log lines behind a mutex, gated by an atomic switch so that logging costs no lock
 * while forwarding is off. The static helpers write replies to a client's descriptor, read a
 * newline-ended line from it, split and check arguments, and print the scene graph and file search
 * state for the handlers to queue on the main thread.
 */
#include "engine/foundation/Console.h"

#include "engine/foundation/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <sstream>

namespace engine {

namespace {

using Handler = void (Console::*)(int, const std::string&);

// Writes all of the text, retrying after signals. A client that hung up must not kill the
// program with SIGPIPE, hence send on sockets; pipes (no socket) take a plain write.
void sendAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        // MSG_NOSIGNAL only applies to sockets; on a pipe send fails with ENOTSOCK and the same
        // bytes go through write.
        ssize_t sent = send(fd, text, length, MSG_NOSIGNAL);
        if (sent < 0 && errno == ENOTSOCK) {
            sent = write(fd, text, length);
        }
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        // Any other error, or a descriptor that accepts nothing, ends the send and drops the rest
        // silently.
        if (sent <= 0) {
            return;
        }
        // A partial send moves past what was written, so the loop resends only the remainder.
        text += sent;
        length -= static_cast<size_t>(sent);
    }
}

} // namespace

Console::Console() {
    struct Row {
        const char* name;
        const char* help;
        Handler handler;
    };
    // Several help texts end with a blank, which belongs to the text.
    static const Row rows[] = {
        {"allocator", "Display allocator diagnostics for all allocators", &Console::commandAllocator},
        {"config", "Print the Configuration object", &Console::commandConfig},
        {"debugmsg", "Whether or not to forward the debug messages on the console. Args: [on | off]",
         &Console::commandDebugMsg},
        {"exit", "Close connection to the console", &Console::commandExit},
        {"fileutils", "Flush or print the FileUtils info. Args: [flush | ] ", &Console::commandFileUtils},
        {"fps", "Turn on / off the FPS. Args: [on | off] ", &Console::commandFps},
        {"help", "Print this message", &Console::commandHelp},
        {"projection", "Change or print the current projection. Args: [2d | 3d]", &Console::commandProjection},
        {"resolution", "Change or print the window resolution. Args: [width height resolution_policy | ]",
         &Console::commandResolution},
        {"scenegraph", "Print the scene graph", &Console::commandSceneGraph},
        {"texture", "Flush or print the TextureCache info. Args: [flush | ] ", &Console::commandTextures},
        {"director", "director commands, type -h or [director help] to list supported directives",
         &Console::commandDirector},
        {"touch", "simulate touch event via console, type -h or [touch help] to list supported directives",
         &Console::commandTouch},
        {"upload", "upload file. Args: [filename base64_encoded_data]", &Console::commandUpload},
        {"version", "print version string ", &Console::commandVersion},
    };
    for (const Row& row : rows) {
        // The member pointer is copied into a local so the lambda captures it by value, with this.
        const Handler handler = row.handler;
        commands_[row.name] = Command{row.name, row.help,
                                      [this, handler](int fd, const std::string& args) { (this->*handler)(fd, args); }};
    }
    // Without a FileUtils instance the writable path stays empty, and uploads then go to a path
    // relative to the working directory.
    if (FileUtils* fileUtils = FileUtils::getInstance()) {
        writablePath_ = fileUtils->getWritablePath();
    }
}

Console::~Console() = default;

void Console::log(const char* text) {
    // The relaxed check avoids the lock when forwarding is off; a line logged while the switch
    // flips may be kept or dropped.
    if (!sendDebugStrings_.load(std::memory_order_relaxed)) {
        return;
    }
    std::lock_guard<std::mutex> lock(debugStringsMutex_);
    debugStrings_.emplace_back(text);
}

std::vector<std::string> Console::getDebugStrings() const {
    std::lock_guard<std::mutex> lock(debugStringsMutex_);
    // Returns a copy made under the lock, so the caller reads it without holding the mutex.
    return debugStrings_;
}

void Console::socketPrintf(int fd, const char* format, ...) {
    char buffer[kMaxReplyLength + 1];
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf returns the full would-be length, not the stored one; the buffer holds
    // kMaxReplyLength characters plus the terminator.
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (length < 0) {
        return;
    }
    // Example: text that would be 20000 characters long sends only the first 16385 stored in the
    // buffer.
    sendAll(fd, buffer, length < kMaxReplyLength ? static_cast<size_t>(length) : kMaxReplyLength);
}

ssize_t Console::readLineFromSocket(int fd, char* buffer, size_t max, bool* more) {
    size_t count = 0;
    // Every attempt counts against max, also one interrupted by a signal.
    for (size_t attempt = 0; attempt < max; ++attempt) {
        char c = 0;
        const ssize_t got = read(fd, &c, 1);
        // A newline returns at once, so it is neither stored nor counted.
        if (got == 1) {
            if (c == '\n') {
                return static_cast<ssize_t>(count);
            }
            buffer[count++] = c;
        } else if (got == 0) {
            return static_cast<ssize_t>(count);
        } else if (errno != EINTR) {
            return -1;
        }
    }
    // Only a run of max successful bytes reaches max; an interrupted attempt leaves count below
    // it. Example: max 4 and input "abcd" gives 4 with *more set, while "ab\n" gives 2 with *more
    // untouched.
    if (count == max) {
        *more = true;
    }
    return static_cast<ssize_t>(count);
}

std::vector<std::string> Console::splitString(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    std::string word;
    // Example: "tap 10 20" gives three words, "a  b" gives "a", "" and "b", and an empty text
    // gives none; a single trailing blank adds no word.
    while (std::getline(stream, word, ' ')) {
        words.push_back(word);
    }
    return words;
}

bool Console::isFloat(const std::string& text) {
    std::istringstream stream(text);
    float value = 0.0f;
    // noskipws makes a leading blank fail the read, and the eof test rejects trailing text.
    // Example: "1.5" passes, while "1.5x" and " 1" fail.
    stream >> std::noskipws >> value;
    return stream.eof() && !stream.fail();
}

int Console::printSceneGraph(int fd, Node* node, int level) {
    for (int i = 0; i < level; ++i) {
        socketPrintf(fd, "-");
    }
    // Each level adds one dash. Example: the scene prints as " name", a child as "- name", a
    // grandchild as "-- name".
    socketPrintf(fd, " %s\n", node->getDescription().c_str());
    int total = 1;
    for (Node* child : node->getChildren()) {
        // The count includes this node: a scene with two children, each with one child, gives 1 +
        // 2 × 2 = 5.
        total += printSceneGraph(fd, child, level + 1);
    }
    return total;
}

void Console::printSceneGraphSummary(int fd) {
    socketPrintf(fd, "\n");
    // Before the first scene there is nothing to walk.
    Scene* scene = Director::getInstance()->getRunningScene();
    const int total = scene != nullptr ? printSceneGraph(fd, scene, 0) : 0;
    socketPrintf(fd, "Total Nodes: %d\n", total);
    socketPrintf(fd, "> ");
}

void Console::printFileUtils(int fd) {
    FileUtils* fileUtils = FileUtils::getInstance();
    socketPrintf(fd, "\nSearch Paths:\n");
    // The FileUtils instance is used without a null check, so it must exist.
    for (const std::string& path : fileUtils->getSearchPaths()) {
        socketPrintf(fd, "%s\n", path.c_str());
    }
    socketPrintf(fd, "\nResolution Order:\n");
    for (const std::string& order : fileUtils->getSearchResolutionsOrder()) {
        socketPrintf(fd, "%s\n", order.c_str());
    }
    socketPrintf(fd, "\nWriteble Path:\n");
    socketPrintf(fd, "%s\n", fileUtils->getWritablePath().c_str());
    socketPrintf(fd, "\nFull Path Cache:\n");
    for (const auto& entry : fileUtils->getFullPathCache()) {
        socketPrintf(fd, "%s -> %s\n", entry.first.c_str(), entry.second.c_str());
    }
    // The "> " ends the reply as a prompt, since this runs later on the main thread after the
    // command has returned.
    socketPrintf(fd, "> ");
}

} // namespace engine
