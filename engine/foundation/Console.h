#pragma once
// Console: the debug console's table of text commands (inspect the configuration, textures,
// scene graph and file paths; change projection or resolution; pause or stop the director;
// simulate touches; upload a file) and the log lines it keeps for a client.

#include "engine/foundation/Ref.h"

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Node;

/// Owned by the director. No transport is built: whoever reads a command line from a client
/// looks up its first word in `getCommands` and calls the callback with the client's descriptor
/// and the rest of the line. Replies go to that descriptor (a socket or a pipe). Handlers may
/// run off the main thread: those that change engine state queue that work with
/// `Scheduler::performFunctionInMainThread`, so it happens at the end of the next unpaused frame.
class Console : public Ref {
public:
    struct Command {
        std::string name;
        std::string help;
        /// (descriptor, argument text). "upload" ignores the text and reads its file name and
        /// data from the descriptor itself.
        std::function<void(int, const std::string&)> callback;
    };

    /// Builds the command table and takes the writable path (uploads land there).
    Console();
    ~Console() override;

    /// Offers one log line (with its newline). Kept only while debug forwarding is on (the
    /// "debugmsg" command). Any thread.
    void log(const char* text);
    /// The log lines kept so far, oldest first. Any thread.
    std::vector<std::string> getDebugStrings() const;

    /// The commands in name order.
    const std::map<std::string, Command>& getCommands() const { return commands_; }

    // Replying and reading on a client's descriptor.

    /// Sends printf-style text; longer than kMaxReplyLength characters is cut.
    static void socketPrintf(int fd, const char* format, ...) __attribute__((format(printf, 2, 3)));
    /// Reads one byte at a time until a newline (consumed, not stored or counted) or until `max`
    /// bytes. Returns the count, 0 at the end of the stream, -1 on an error; `*more` is set only
    /// when `max` bytes came without a newline.
    static ssize_t readLineFromSocket(int fd, char* buffer, size_t max, bool* more);

private:
    /// Longest reply `socketPrintf` sends, without the terminating zero byte.
    static constexpr int kMaxReplyLength = 16385;

    // The commands, in ConsoleCommands.cpp.
    void commandAllocator(int fd, const std::string& args);
    void commandConfig(int fd, const std::string& args);
    void commandDebugMsg(int fd, const std::string& args);
    void commandExit(int fd, const std::string& args);
    void commandFileUtils(int fd, const std::string& args);
    void commandFps(int fd, const std::string& args);
    void commandHelp(int fd, const std::string& args);
    void commandProjection(int fd, const std::string& args);
    void commandResolution(int fd, const std::string& args);
    void commandSceneGraph(int fd, const std::string& args);
    void commandTextures(int fd, const std::string& args);
    void commandDirector(int fd, const std::string& args);
    void commandTouch(int fd, const std::string& args);
    void commandUpload(int fd, const std::string& args);
    void commandVersion(int fd, const std::string& args);

    void simulateTap(float x, float y);
    void simulateSwipe(float x1, float y1, float x2, float y2);
    void newTouchId();

    /// Words between single blanks; two blanks in a row give an empty word.
    static std::vector<std::string> splitString(const std::string& text);
    /// True when the whole text, with no leading blank, is one floating-point number.
    static bool isFloat(const std::string& text);
    /// Prints the node and its descendants, indented by depth; returns how many it printed.
    static int printSceneGraph(int fd, Node* node, int level);
    static void printSceneGraphSummary(int fd);
    static void printFileUtils(int fd);

    std::map<std::string, Command> commands_;
    // Set and read from any thread: from a client's command and from every log line.
    std::atomic<bool> sendDebugStrings_{false};
    std::vector<std::string> debugStrings_;
    mutable std::mutex debugStringsMutex_;
    std::intptr_t touchId_ = 0;
    std::string writablePath_;
};

} // namespace engine
