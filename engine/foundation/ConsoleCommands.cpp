// The debug console's command handlers.

#include "engine/foundation/Console.h"

#include "engine/foundation/Base64.h"
#include "engine/foundation/Configuration.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/NumberUtils.h"
#include "engine/foundation/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/rendering/TextureCache.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

namespace engine {

namespace {

// Most bytes the upload command reads while looking for the end of the file name.
constexpr int kMaxFileNameReads = 511;
// Characters that may not appear in an uploaded file's name: no folders, no drive or stream
// names, no wildcards, no line breaks.
constexpr char kForbiddenNameCharacters[] = {':', '/', '\\', '?', '%', '*', '<', '>', '"', '|', '\r', '\n', '\t'};
// Base64 symbols decoded at a time during an upload (3 bytes of data).
constexpr size_t kUploadGroupSize = 4;

// Work runs later on the main thread, so any captured values must be copies; fd is captured by
// value and replies are written when the work runs.
void onMainThread(std::function<void()> work) {
    Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(work));
}

const char* onOff(bool on) {
    return on ? "on" : "off";
}

// Reads a decimal integer at `*text`, moving past it; a value beyond the int range reads as the
// nearest limit, and no number at all as 0.
int readClampedInt(const char** text) {
    char* end = nullptr;
    // strtol skips leading blanks and leaves end after the digits, so successive calls walk
    // through "800 600 2". With no digits end stays at the start and the value is 0.
    const long value = std::strtol(*text, &end, 10);
    *text = end;
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// The next step of a simulated swipe on one axis: towards the end, never on an axis whose start
// and end are equal.
float stepTowards(float current, float start, float end, float step) {
    // Example: start 0, end 10, step 1 moves 3 to 4; start 10, end 0 moves 3 to 2.
    if (start < end) {
        return current + step;
    }
    if (start > end) {
        return current - step;
    }
    return current;
}

using TouchHandler = void (GLView::*)(int, std::intptr_t[], float[], float[]);

// Queues one touch of the GL view; the values travel with the queued work.
void queueTouch(TouchHandler handler, std::intptr_t id, float x, float y) {
    // The lambda is mutable because the GL view's handlers take pointers to the id and
    // coordinates, which point at the lambda's own copies.
    onMainThread([handler, id, x, y]() mutable {
        // The view is looked up when the work runs, so a touch queued before a view exists is
        // dropped.
        if (GLView* view = Director::getInstance()->getOpenGLView()) {
            (view->*handler)(1, &id, &x, &y);
        }
    });
}

} // namespace

void Console::commandAllocator(int fd, const std::string&) {
    socketPrintf(fd, "allocator diagnostics not available. ENGINE_ENABLE_ALLOCATOR_DIAGNOSTICS must be set to 1 in "
                     "the engine configuration header");
}

void Console::commandConfig(int fd, const std::string&) {
    onMainThread([fd] {
        // The table is read on the main thread, where the configuration is built and probed.
        socketPrintf(fd, "%s", Configuration::getInstance()->getInfo().c_str());
        socketPrintf(fd, "> ");
    });
}

void Console::commandDebugMsg(int fd, const std::string& args) {
    if (args == "on" || args == "off") {
        // Only the exact words "on" and "off" switch; any other text, even an empty one, reports
        // the current state.
        sendDebugStrings_.store(args == "on");
    } else {
        socketPrintf(fd, "Debug message is: %s\n", onOff(sendDebugStrings_.load()));
    }
}

void Console::commandExit(int fd, const std::string&) {
    // The client's descriptor is closed right here, on the thread that runs the command.
    close(fd);
}

void Console::commandFileUtils(int fd, const std::string& args) {
    if (args == "flush") {
        // The flush runs at once on the calling thread, whereas printing is queued.
        FileUtils::getInstance()->purgeCachedEntries();
    } else if (args.empty()) {
        onMainThread([fd] { printFileUtils(fd); });
    } else {
        socketPrintf(fd, "Unsupported argument: '%s'. Supported arguments: 'flush' or nothing", args.c_str());
    }
}

void Console::commandFps(int fd, const std::string& args) {
    if (args == "on" || args == "off") {
        const bool on = args == "on";
        // The change is queued, but the current state is read directly on the calling thread.
        onMainThread([on] { Director::getInstance()->setDisplayStats(on); });
    } else {
        socketPrintf(fd, "FPS is: %s\n", onOff(Director::getInstance()->isDisplayStats()));
    }
}

void Console::commandHelp(int fd, const std::string&) {
    socketPrintf(fd, "\nAvailable commands:\n");
    for (const auto& entry : commands_) {
        const Command& command = entry.second;
        // Lines up the help texts for names of up to 23 characters.
        const std::string tabs(3 - static_cast<int>(command.name.size() / 8), '\t');
        socketPrintf(fd, "\t%s%s%s\n", command.name.c_str(), tabs.c_str(), command.help.c_str());
    }
}

void Console::commandProjection(int fd, const std::string& args) {
    if (args == "2d" || args == "3d") {
        const Director::Projection projection =
            args == "2d" ? Director::Projection::PROJECTION_2D : Director::Projection::PROJECTION_3D;
        // Only 2d and 3d can be set from here; "custom" can only be reported.
        onMainThread([projection] { Director::getInstance()->setProjection(projection); });
    } else if (args.empty()) {
        const char* name = "unknown";
        switch (Director::getInstance()->getProjection()) {
        case Director::Projection::PROJECTION_2D: name = "2d"; break;
        case Director::Projection::PROJECTION_3D: name = "3d"; break;
        // Any other value keeps the name "unknown".
        case Director::Projection::PROJECTION_CUSTOM: name = "custom"; break;
        }
        socketPrintf(fd, "Current projection: %s\n", name);
    } else {
        socketPrintf(fd, "Unsupported argument: '%s'. Supported arguments: '2d' or '3d'\n", args.c_str());
    }
}

void Console::commandResolution(int fd, const std::string& args) {
    Director* director = Director::getInstance();
    if (!args.empty()) {
        const char* text = args.c_str();
        // Missing figures read as 0. Example: "1024 768 2" gives width 1024, height 768 and policy
        // 2, while "1024" alone gives height 0 and policy 0.
        const int width = readClampedInt(&text);
        const int height = readClampedInt(&text);
        const int policy = readClampedInt(&text);
        onMainThread([width, height, policy] {
            if (GLView* view = Director::getInstance()->getOpenGLView()) {
                // The policy number is cast straight to ResolutionPolicy, without a range check.
                view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                              static_cast<ResolutionPolicy>(policy));
            }
        });
        return;
    }
    // Before a GL view exists there is no design resolution: its figures read as nothing set.
    Size designSize;
    ResolutionPolicy policy = ResolutionPolicy::UNKNOWN;
    Rect visibleRect;
    if (GLView* view = director->getOpenGLView()) {
        designSize = view->getDesignResolutionSize();
        policy = view->getResolutionPolicy();
        visibleRect = view->getVisibleRect();
    }
    // The report is read on the calling thread, not queued, and has no trailing prompt.
    const Size points = director->getWinSize();
    const Size pixels = director->getWinSizeInPixels();
    socketPrintf(fd,
                 "Window Size:\n\t%d x %d (points)\n\t%d x %d (pixels)\n\t%d x %d (design resolution)\n"
                 "Resolution Policy: %d\nVisible Rect:\n\torigin: %d x %d\n\tsize: %d x %d\n",
                 static_cast<int>(points.width), static_cast<int>(points.height), static_cast<int>(pixels.width),
                 static_cast<int>(pixels.height), static_cast<int>(designSize.width),
                 static_cast<int>(designSize.height), static_cast<int>(policy),
                 static_cast<int>(visibleRect.origin.x), static_cast<int>(visibleRect.origin.y),
                 static_cast<int>(visibleRect.size.width), static_cast<int>(visibleRect.size.height));
}

void Console::commandSceneGraph(int fd, const std::string&) {
    onMainThread([fd] { printSceneGraphSummary(fd); });
}

void Console::commandTextures(int fd, const std::string& args) {
    if (args == "flush") {
        // Both the flush and the listing of the texture cache are queued on the main thread.
        onMainThread([] { Director::getInstance()->getTextureCache()->removeAllTextures(); });
    } else if (args.empty()) {
        onMainThread([fd] {
            socketPrintf(fd, "%s", Director::getInstance()->getTextureCache()->getCachedTextureInfo().c_str());
            socketPrintf(fd, "> ");
        });
    } else {
        socketPrintf(fd, "Unsupported argument: '%s'. Supported arguments: 'flush' or nothing", args.c_str());
    }
}

void Console::commandDirector(int fd, const std::string& args) {
    Director* director = Director::getInstance();
    if (args == "help" || args == "-h") {
        socketPrintf(fd, "available director directives:\n"
                         "\tpause, pause all scheduled timers, the draw rate will be 4 FPS to reduce CPU consumption\n"
                         "\tend, exit this app.\n"
                         "\tresume, resume all scheduled timers\n"
                         "\tstop, Stops the animation. Nothing will be drawn.\n"
                         "\tstart, Restart the animation again, Call this function only if [director stop] was "
                         "called earlier\n");
    } else if (args == "pause") {
        onMainThread([] { Director::getInstance()->pause(); });
    } else if (args == "resume") {
        // At once: a paused director runs no scheduler, so a queued resume would never run.
        director->resume();
    } else if (args == "stop") {
        onMainThread([] { Director::getInstance()->stopAnimation(); });
    } else if (args == "start") {
        // start and end run at once on the calling thread, whereas pause and stop are queued.
        director->startAnimation();
    } else if (args == "end") {
        // Any other directive, including an empty one, is ignored without a reply.
        director->end();
    }
}

void Console::commandTouch(int fd, const std::string& args) {
    if (args == "help" || args == "-h") {
        socketPrintf(fd, "available touch directives:\n"
                         "\ttap x y: simulate touch tap at (x,y)\n"
                         "\tswipe x1 y1 x2 y2: simulate touch swipe from (x1,y1) to (x2,y2).\n");
        return;
    }
    const std::vector<std::string> words = splitString(args);
    // An empty argument text splits into no words and gets no reply.
    if (words.empty()) {
        return;
    }
    const auto numeric = [&words](size_t count) {
        // The word count must match exactly, the directive plus count numbers, so "tap 1 2 3" is
        // refused; an unknown directive falls through both branches silently.
        if (words.size() != count + 1) {
            return false;
        }
        for (size_t i = 1; i <= count; ++i) {
            if (!isFloat(words[i])) {
                return false;
            }
        }
        return true;
    };
    // Called only after numeric has accepted each word as a float, so the conversion sees a whole
    // number.
    const auto number = [&words](size_t index) { return static_cast<float>(utils::atof(words[index].c_str())); };
    if (words[0] == "tap") {
        if (numeric(2)) {
            simulateTap(number(1), number(2));
        } else {
            socketPrintf(fd, "touch: invalid arguments.\n");
        }
    } else if (words[0] == "swipe") {
        if (numeric(4)) {
            simulateSwipe(number(1), number(2), number(3), number(4));
        } else {
            socketPrintf(fd, "touch: invalid arguments.\n");
        }
    }
}

void Console::newTouchId() {
    // Reseeding from the clock on each call makes the id depend only on the current second.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    touchId_ = std::rand();
}

void Console::simulateTap(float x, float y) {
    newTouchId();
    // Copied out of the member so the queued work keeps this gesture's id.
    std::intptr_t id = touchId_;
    // Begin and end go in one queued work item, so both reach the view in the same run.
    onMainThread([id, x, y]() mutable {
        if (GLView* view = Director::getInstance()->getOpenGLView()) {
            view->handleTouchesBegin(1, &id, &x, &y);
            view->handleTouchesEnd(1, &id, &x, &y);
        }
    });
}

void Console::simulateSwipe(float x1, float y1, float x2, float y2) {
    newTouchId();
    const std::intptr_t id = touchId_;
    // Each point is queued as its own work item, in order, all sharing the gesture's id.
    queueTouch(&GLView::handleTouchesBegin, id, x1, y1);

    float dx = std::fabs(x1 - x2);
    float dy = std::fabs(y1 - y2);
    float x = x1;
    float y = y1;
    // One point a move along the longer axis; the other axis keeps pace, its step growing as
    // the remaining distance on the longer axis shrinks.
    if (dx > dy) {
        // Example: from (0,0) to (5,0), dx is 5 and dy 0, so moves go to x = 1, 2, 3 and 4 while y
        // stays 0, and the end touch lands on (5,0).
        while (dx > 1) {
            x = stepTowards(x, x1, x2, 1);
            y = stepTowards(y, y1, y2, dy / dx);
            queueTouch(&GLView::handleTouchesMove, id, x, y);
            dx -= 1;
        }
    } else {
        // Equal distances take this branch; when both are at most 1 there are no moves, only begin
        // and end.
        while (dy > 1) {
            x = stepTowards(x, x1, x2, dx / dy);
            y = stepTowards(y, y1, y2, 1);
            queueTouch(&GLView::handleTouchesMove, id, x, y);
            dy -= 1;
        }
    }
    // The end touch is sent at the exact end point, whatever the stepping reached.
    queueTouch(&GLView::handleTouchesEnd, id, x2, y2);
}

void Console::commandUpload(int fd, const std::string&) {
    std::string fileName;
    // The name ends at the first blank, the end of the stream or a read error. After 511 reads the
    // name is taken as it stands and the following bytes count as data; interrupted reads also use
    // up attempts.
    for (int attempt = 0; attempt < kMaxFileNameReads; ++attempt) {
        char c = 0;
        const ssize_t got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0 || c == ' ') {
            break;
        }
        if (std::memchr(kForbiddenNameCharacters, c, sizeof kForbiddenNameCharacters) != nullptr) {
            // Refused before any file is created.
            socketPrintf(fd, "upload: invalid file name!\n");
            return;
        }
        fileName += c;
    }

    // The name holds no separator, so the file lands directly in the writable folder.
    const std::string path = writablePath_ + fileName;
    // "wb" creates the file or empties an existing file of the same name.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        socketPrintf(fd, "can't create file!\n");
        return;
    }
    for (;;) {
        char group[kUploadGroupSize];
        std::memset(group, '=', sizeof group);
        bool more = false;
        // The data must be unbroken groups of four base64 symbols: a newline, the end of the
        // stream or a short group ends the upload, and that partial group is dropped.
        if (readLineFromSocket(fd, group, sizeof group, &more) != static_cast<ssize_t>(sizeof group)) {
            break;
        }
        unsigned char* decoded = nullptr;
        const int length =
            base64DecodeAlloc(reinterpret_cast<const unsigned char*>(group), sizeof group, &decoded);
        // A group that decodes to nothing leaves decoded null, and nothing is written for it.
        if (decoded != nullptr) {
            std::fwrite(decoded, 1, static_cast<size_t>(length), file);
            std::free(decoded);
        }
    }
    // The file is closed however the loop ended, and no reply is sent on success.
    std::fclose(file);
}

void Console::commandVersion(int fd, const std::string&) {
    socketPrintf(fd, "%s\n", getEngineVersion());
}

} // namespace engine
