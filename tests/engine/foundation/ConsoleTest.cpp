/*
 * Tests the director's console by calling its registered command callbacks directly with one end
 * of a Unix socket pair and reading what they write from the other end. SetUp gives the director a
 * 1280 x 960 recording view so that touch and resolution commands can be checked, and TearDown
 * ends the director and runs one main loop pass to purge it, so the next test gets a new director.
 * Some commands reply at once and others queue work for the main thread, which a test drains with
 * runSchedulerPass before reading again. ConsoleUploadTest adds a temporary writable folder and a
 * second console of its own for the upload command.
 */
#include "engine/foundation/Console.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Console;
using engine::Director;
using engine::ResolutionPolicy;

// A GL view that records the touches it is handed.
class RecordingGLView : public engine::GLView {
public:
    // One touch as a handler received it, in call order.
    struct Touch {
        char phase;  // 'b'egin, 'm'ove, 'e'nd
        // Whatever identifier the console passed, which the tap and swipe tests compare across
        // phases to show that they belong to one touch.
        std::intptr_t id;
        float x;
        float y;
    };

    // The director's purge ends the view; the view then lets go of itself.
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    // The three handlers share record, so touches holds begins, moves and ends interleaved in the
    // order they arrived.
    void handleTouchesBegin(int count, std::intptr_t ids[], float xs[], float ys[]) override {
        record('b', count, ids, xs, ys);
    }
    void handleTouchesMove(int count, std::intptr_t ids[], float xs[], float ys[]) override {
        record('m', count, ids, xs, ys);
    }
    void handleTouchesEnd(int count, std::intptr_t ids[], float xs[], float ys[]) override {
        record('e', count, ids, xs, ys);
    }

    // Tests read this directly and clear it between cases, because nothing else empties it.
    std::vector<Touch> touches;

private:
    // Appends one entry per index, all with the same phase, so a count of zero adds nothing.
    void record(char phase, int count, std::intptr_t ids[], float xs[], float ys[]) {
        for (int i = 0; i < count; ++i) {
            touches.push_back({phase, ids[i], xs[i], ys[i]});
        }
    }
};

// The director's console on a 1280 x 960 view, talking to the test over a socket pair: the
// console is handed `consoleSide`, the test reads replies from (and writes uploads to) `testSide`.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        int fds[2];
        // Failing here aborts SetUp before any member is set, and the test body does not run.
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        consoleSide = fds[0];
        testSide = fds[1];
        // Replies are complete when a command returns, so the test takes what is there.
        fcntl(testSide, F_SETFL, O_NONBLOCK);

        // The previous test's TearDown purged the director, so this yields a fresh one.
        director = Director::getInstance();
        view = new RecordingGLView();
        view->setFrameSize(1280, 960);
        // The director takes its own reference to the view here, so dropping the test's reference
        // on the next line leaves the director's as the only one, and the view's end releases it.
        director->setOpenGLView(view);
        view->release();
        // With the design size equal to the frame size, the resolution reply expects 1280 x 960 as
        // points, pixels and design size.
        view->setDesignResolutionSize(1280, 960, ResolutionPolicy::FIXED_WIDTH);
        // The console belongs to the director, so the fixture never releases it.
        console = director->getConsole();
    }

    void TearDown() override {
        // The exit test closes this descriptor itself and sets it to -1, so it is not closed
        // twice.
        if (consoleSide >= 0) {
            close(consoleSide);
        }
        close(testSide);
        // The director-end test has already purged the director, and ending it again would
        // recreate it through getInstance.
        if (Director::getInstanceIfCreated() != nullptr) {
            director->end();
            director->mainLoop();
        }
    }

    // Looks the command up by name in that console's table, so an unknown name throws
    // std::out_of_range and fails the test. The callback writes to consoleSide, and reply then
    // collects it from testSide.
    std::string run(Console* target, const std::string& name, const std::string& args) {
        target->getCommands().at(name).callback(consoleSide, args);
        return reply();
    }
    std::string run(const std::string& name, const std::string& args = "") { return run(console, name, args); }

    // Because testSide is non-blocking, read returns -1 once the buffer is empty, or 0 after the
    // peer closes. Either ends the loop, so the result is whatever was already written, possibly
    // empty.
    std::string reply() {
        std::string text;
        char buffer[4096];
        ssize_t got;
        while ((got = read(testSide, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<size_t>(got));
        }
        return text;
    }

    // Work handed to the main thread runs at the end of the next scheduler pass.
    void runSchedulerPass() { director->getScheduler()->update(0.0f); }

    // Bytes written here wait on consoleSide, where a later upload callback reads them.
    void send(const std::string& bytes) {
        ASSERT_EQ(write(testSide, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // -1 marks a descriptor that is already closed.
    int consoleSide = -1;
    int testSide = -1;
    Director* director = nullptr;
    RecordingGLView* view = nullptr;
    Console* console = nullptr;
};

TEST_F(ConsoleTest, HelpListsTheFifteenCommandsInNameOrderWithAlignedHelp) {
    const std::string text = run("help");
    // rfind at position 0 only matches a prefix, so this is a starts-with check.
    ASSERT_EQ(text.rfind("\nAvailable commands:\n", 0), 0u);

    std::istringstream lines(text.substr(std::string("\nAvailable commands:\n").size()));
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
        // Each entry starts with a tab, so the name runs from index 1 to the next tab. For
        // "\tconfig\t\t\t..." the tab is found at 7, and substr(1, 6) gives "config".
        const size_t nameEnd = line.find('\t', 1);
        names.push_back(line.substr(1, nameEnd - 1));
    }
    const std::vector<std::string> expected = {"allocator", "config",     "debugmsg",   "director", "exit",
                                               "fileutils", "fps",        "help",       "projection",
                                               "resolution", "scenegraph", "texture",   "touch",    "upload",
                                               "version"};
    // Matching the whole vector checks both that there are exactly fifteen entries and that they
    // are in alphabetical order.
    EXPECT_EQ(names, expected);
    // Names of 8 characters or more take two tabs, shorter ones three.
    EXPECT_NE(text.find("\tallocator\t\tDisplay allocator diagnostics for all allocators\n"), std::string::npos);
    EXPECT_NE(text.find("\tconfig\t\t\tPrint the Configuration object\n"), std::string::npos);
    EXPECT_NE(text.find("\tfileutils\t\tFlush or print the FileUtils info. Args: [flush | ] \n"), std::string::npos);
    const std::string lastLine = "\tversion\t\t\tprint version string \n";
    // Comparing the tail shows that nothing follows the version line.
    EXPECT_EQ(text.substr(text.size() - lastLine.size()), lastLine);
}

TEST_F(ConsoleTest, CommandsAnsweredAtOnceReplyWithTheirTexts) {
    const std::string directorHelp =
        "available director directives:\n"
        "\tpause, pause all scheduled timers, the draw rate will be 4 FPS to reduce CPU consumption\n"
        "\tend, exit this app.\n"
        "\tresume, resume all scheduled timers\n"
        "\tstop, Stops the animation. Nothing will be drawn.\n"
        "\tstart, Restart the animation again, Call this function only if [director stop] was called earlier\n";
    const std::string touchHelp = "available touch directives:\n"
                                  "\ttap x y: simulate touch tap at (x,y)\n"
                                  "\tswipe x1 y1 x2 y2: simulate touch swipe from (x1,y1) to (x2,y2).\n";
    struct Case {
        const char* name;
        const char* args;
        std::string reply;
    };
    const Case cases[] = {
        {"version", "", "engine 3.5\n"},
        {"allocator", "",
         "allocator diagnostics not available. ENGINE_ENABLE_ALLOCATOR_DIAGNOSTICS must be set to 1 in the engine "
         "configuration header"},
        {"debugmsg", "", "Debug message is: off\n"},
        {"debugmsg", "maybe", "Debug message is: off\n"},
        {"fps", "", "FPS is: off\n"},
        {"projection", "", "Current projection: 3d\n"},
        {"projection", "4d", "Unsupported argument: '4d'. Supported arguments: '2d' or '3d'\n"},
        {"fileutils", "all", "Unsupported argument: 'all'. Supported arguments: 'flush' or nothing"},
        {"texture", "all", "Unsupported argument: 'all'. Supported arguments: 'flush' or nothing"},
        {"director", "help", directorHelp},
        {"director", "-h", directorHelp},
        {"director", "rewind", ""},
        {"touch", "help", touchHelp},
        {"touch", "-h", touchHelp},
        {"touch", "tap 10", "touch: invalid arguments.\n"},
        {"touch", "tap 10 twenty", "touch: invalid arguments.\n"},
        {"touch", "tap  10 20", "touch: invalid arguments.\n"},  // two blanks make an empty word
        {"touch", "tap 10 20 30", "touch: invalid arguments.\n"},
        {"touch", "tap 10 inf", "touch: invalid arguments.\n"},
        {"touch", "swipe 0 0 10", "touch: invalid arguments.\n"},
        {"touch", "pinch 1 2", ""},
        {"touch", "", ""},
        {"resolution", "",
         "Window Size:\n\t1280 x 960 (points)\n\t1280 x 960 (pixels)\n\t1280 x 960 (design resolution)\n"
         "Resolution Policy: 4\nVisible Rect:\n\torigin: 0 x 0\n\tsize: 1280 x 960\n"},
    };
    // Every case uses the same connection. Because reply drains everything, one case's text cannot
    // spill into the next case's comparison.
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.name, c.args), c.reply) << c.name << " " << c.args;
    }
    // None of them left work for the main thread.
    runSchedulerPass();
    // An empty reply means no report was queued. An empty touch list means none of the rejected
    // tap or swipe inputs queued a touch.
    EXPECT_EQ(reply(), "");
    EXPECT_TRUE(view->touches.empty());
}

TEST_F(ConsoleTest, ReportsAreSentFromTheMainThreadAtTheNextSchedulerPass) {
    struct Case {
        const char* name;
        std::string start;
    };
    const Case cases[] = {
        {"config", "\n{\n"},
        {"texture", ""},
        {"fileutils", "\nSearch Paths:\n"},
        {"scenegraph", "\nTotal Nodes: 0\n"},
    };
    for (const Case& c : cases) {
        // The immediate reply is empty, which shows that the report is built only once the main
        // thread runs the queued work.
        EXPECT_EQ(run(c.name), "") << c.name;
        runSchedulerPass();
        const std::string text = reply();
        // A starts-with check. The empty start given for texture matches any text, so only the
        // prompt check below applies to it.
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << c.name << ": " << text;
        // Each report ends with the "> " prompt. substr relies on the report having at least two
        // characters.
        EXPECT_EQ(text.substr(text.size() - 2), "> ") << c.name;
    }
}

TEST_F(ConsoleTest, ConfigAndFileUtilsReportsCarryTheirContents) {
    run("config");
    runSchedulerPass();
    EXPECT_NE(reply().find("\tengine.version: engine 3.5\n"), std::string::npos);

    run("fileutils");
    runSchedulerPass();
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    // The writable path reported by FileUtils must appear between the two headings exactly as the
    // console prints them.
    EXPECT_NE(reply().find("\nWriteble Path:\n" + writable + "\n\nFull Path Cache:\n"), std::string::npos);
}

TEST_F(ConsoleTest, SceneGraphPrintsTheRunningSceneAndCountsItsNodes) {
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    // One main loop pass makes the scene the running scene, so scenegraph has something to print.
    director->mainLoop();
    run("scenegraph");
    runSchedulerPass();
    // A scene always holds its default camera, one level below it.
    std::string expected = "\n " + scene->getDescription() + "\n";
    // Each direct child is printed one level down with a "- " prefix.
    for (engine::Node* child : scene->getChildren()) expected += "- " + child->getDescription() + "\n";
    // The count covers the scene plus its children. For example, a lone camera child gives "Total
    // Nodes: 2".
    expected += "Total Nodes: " + std::to_string(1 + scene->getChildren().size()) + "\n> ";
    EXPECT_EQ(reply(), expected);
}

TEST_F(ConsoleTest, StateChangesWaitForTheMainThreadExceptThoseMadeAtOnce) {
    // All three commands only queue their change, so the director keeps its old state until a
    // scheduler pass.
    run("projection", "2d");
    run("fps", "on");
    run("director", "pause");
    EXPECT_EQ(director->getProjection(), Director::Projection::PROJECTION_3D);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_FALSE(director->isPaused());

    runSchedulerPass();
    EXPECT_EQ(director->getProjection(), Director::Projection::PROJECTION_2D);
    EXPECT_TRUE(director->isDisplayStats());
    EXPECT_TRUE(director->isPaused());
    EXPECT_EQ(run("projection"), "Current projection: 2d\n");
    // "?" is answered at once with the current state and queues nothing.
    EXPECT_EQ(run("fps", "?"), "FPS is: on\n");

    // A paused director runs no scheduler pass, so resume cannot wait for one.
    run("director", "resume");
    EXPECT_FALSE(director->isPaused());

    // The cast relies on the director singleton being a DisplayLinkDirector, which is where
    // isAnimationStopped lives.
    auto* displayLink = static_cast<engine::DisplayLinkDirector*>(director);
    run("director", "stop");
    // Stop is queued like pause, but start below takes effect at once, just as resume does.
    EXPECT_FALSE(displayLink->isAnimationStopped());
    runSchedulerPass();
    EXPECT_TRUE(displayLink->isAnimationStopped());
    run("director", "start");
    EXPECT_FALSE(displayLink->isAnimationStopped());
}

TEST_F(ConsoleTest, DirectorEndPurgesAtTheNextMainLoopPass) {
    run("director", "end");
    // End only queues the purge, so the same director is still there until the main loop runs.
    ASSERT_EQ(Director::getInstanceIfCreated(), director);
    director->mainLoop();
    // Once the director is purged, TearDown sees no instance and skips ending it.
    EXPECT_EQ(Director::getInstanceIfCreated(), nullptr);
}

TEST_F(ConsoleTest, ResolutionWithArgumentsRefitsTheViewOnTheMainThread) {
    // The arguments are width, height and a policy number. The assertions below show that 2
    // selects SHOW_ALL.
    run("resolution", "640 480 2");
    // The view is untouched until the queued refit runs.
    EXPECT_EQ(view->getDesignResolutionSize().width, 1280);
    runSchedulerPass();
    EXPECT_EQ(view->getDesignResolutionSize().width, 640);
    EXPECT_EQ(view->getDesignResolutionSize().height, 480);
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::SHOW_ALL);

    // Beyond the 32-bit range a number reads as the nearest limit.
    run("resolution", "99999999999 480 2");
    runSchedulerPass();
    // Both INT_MAX converted to float and this literal round to 2^31, so the check holds once the
    // width clamps to INT_MAX.
    EXPECT_EQ(view->getDesignResolutionSize().width, 2147483647.0f);
}

TEST_F(ConsoleTest, TapGivesOneBeginAndOneEndWithTheSameIdentifier) {
    // Tap replies nothing and queues both phases for the main thread.
    EXPECT_EQ(run("touch", "tap 10 20"), "");
    EXPECT_TRUE(view->touches.empty());
    runSchedulerPass();
    ASSERT_EQ(view->touches.size(), 2u);
    EXPECT_EQ(view->touches[0].phase, 'b');
    EXPECT_EQ(view->touches[1].phase, 'e');
    // A shared identifier makes the begin and end one touch rather than two.
    EXPECT_EQ(view->touches[0].id, view->touches[1].id);
    for (const auto& touch : view->touches) {
        EXPECT_EQ(touch.x, 10.0f);
        EXPECT_EQ(touch.y, 20.0f);
    }
}

TEST_F(ConsoleTest, SwipeMovesOnePointAtATimeAlongTheLongerAxis) {
    struct Case {
        const char* args;
        std::vector<std::pair<float, float>> moves;
    };
    const Case cases[] = {
        {"swipe 0 0 10 0", {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
        {"swipe 5 10 5 6", {{5, 9}, {5, 8}, {5, 7}}},
        // The shorter axis steps by its whole distance over the longer axis's remaining one.
        {"swipe 0 0 4 2", {{1, 0.5f}, {2, 0.5f + 2.0f / 3}, {3, 0.5f + 2.0f / 3 + 1}}},
    };
    for (const Case& c : cases) {
        view->touches.clear();
        // Each case uses fresh touches because of the clear above, so the first and last entries
        // are this swipe's begin and end.
        run("touch", c.args);
        runSchedulerPass();
        std::istringstream words(c.args);
        std::string verb;
        float x1, y1, x2, y2;
        // Reads the start and end points back out of the arguments so the begin and end touches
        // can be compared with them.
        words >> verb >> x1 >> y1 >> x2 >> y2;

        // One begin, the intermediate moves, then one end. The endpoints themselves are never sent
        // as moves.
        ASSERT_EQ(view->touches.size(), c.moves.size() + 2) << c.args;
        EXPECT_EQ(view->touches.front().phase, 'b');
        EXPECT_EQ(view->touches.front().x, x1);
        EXPECT_EQ(view->touches.front().y, y1);
        for (size_t i = 0; i < c.moves.size(); ++i) {
            const auto& move = view->touches[i + 1];
            EXPECT_EQ(move.phase, 'm') << c.args;
            // For "swipe 0 0 4 2", x steps by 1 while y steps 2/4, 2/3 and then 2/2 as x's
            // remaining distance falls from 4 to 2. This gives y values of 0.5, about 1.17 and
            // about 2.17 before the end lands on (4, 2). EXPECT_FLOAT_EQ tolerates the rounding of
            // these sums.
            EXPECT_FLOAT_EQ(move.x, c.moves[i].first) << c.args << " move " << i;
            EXPECT_FLOAT_EQ(move.y, c.moves[i].second) << c.args << " move " << i;
        }
        EXPECT_EQ(view->touches.back().phase, 'e');
        EXPECT_EQ(view->touches.back().x, x2);
        EXPECT_EQ(view->touches.back().y, y2);
        for (const auto& touch : view->touches) {
            EXPECT_EQ(touch.id, view->touches.front().id) << c.args;
        }
    }
}

TEST_F(ConsoleTest, ExitClosesTheConnection) {
    run("exit");
    // F_GETFD fails with -1 only when the descriptor is no longer open, which shows the console
    // closed it.
    EXPECT_EQ(fcntl(consoleSide, F_GETFD), -1);
    // Marked closed so that TearDown does not close a number that may since have been reused.
    consoleSide = -1;
    char byte;
    // A read of 0 is end of stream: the peer end is gone.
    EXPECT_EQ(read(testSide, &byte, 1), 0);
}

// A console whose writable folder is a fresh temporary one, for uploads.
class ConsoleUploadTest : public ConsoleTest {
protected:
    // The trailing "/" lets a file name be appended straight onto the path. A separate console
    // runs the uploads; it is released before the base TearDown ends the director.
    void SetUp() override {
        ConsoleTest::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(folder.path() + "/");
        uploader = new Console();
    }
    void TearDown() override {
        uploader->release();
        ConsoleTest::TearDown();
    }

    // The line is written first, so it is already waiting on consoleSide when the upload callback
    // reads from there.
    std::string upload(const std::string& line) {
        send(line);
        return run(uploader, "upload", "");
    }

    // What the upload left unread on its connection.
    std::string unread() {
        // The connection is non-blocking only while it is drained. Setting the flags to 0
        // afterwards clears every status flag, so later upload callbacks read in blocking mode
        // again.
        fcntl(consoleSide, F_SETFL, O_NONBLOCK);
        std::string text;
        char buffer[256];
        ssize_t got;
        while ((got = read(consoleSide, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<size_t>(got));
        }
        fcntl(consoleSide, F_SETFL, 0);
        return text;
    }

    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        // closedir runs when dir goes out of scope, on every return path.
        std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.path().c_str()), closedir);
        while (dirent* entry = readdir(dir.get())) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        return names;
    }

    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file as raw bytes. A file that does not exist yields an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    testsupport::TempDir folder;
    Console* uploader = nullptr;
};

TEST_F(ConsoleUploadTest, WritesTheDecodedCompleteGroupsIntoTheWritableFolder) {
    // "SGVsbG8h" is "Hello!"; the trailing "IQ" does not fill a group and is dropped.
    EXPECT_EQ(upload("greeting.bin SGVsbG8hIQ\n"), "");
    // Only the complete group's bytes are written.
    EXPECT_EQ(contents(folder.file("greeting.bin")), "Hello!");

    // An existing file is replaced.
    EXPECT_EQ(upload("greeting.bin T2s=\n"), "");
    // The new contents replace the file rather than being appended to it.
    EXPECT_EQ(contents(folder.file("greeting.bin")), "Ok");
}

TEST_F(ConsoleUploadTest, EndOfStreamEndsTheUpload) {
    // No newline follows, so only the closed write side tells the console that the data is over.
    send("partial.bin SGVsbG8hIQ");
    // Shutting down only the write half lets the console see end of stream while the test can
    // still read its reply.
    shutdown(testSide, SHUT_WR);
    EXPECT_EQ(run(uploader, "upload", ""), "");
    // The complete group is kept, and the unfinished one is dropped as it is on a line with a
    // newline.
    EXPECT_EQ(contents(folder.file("partial.bin")), "Hello!");
}

TEST_F(ConsoleUploadTest, RefusesEveryForbiddenCharacterAsSoonAsItArrives) {
    // Line breaks and tabs count as forbidden in names, alongside the path and wildcard
    // characters.
    const char forbidden[] = {':', '/', '\\', '?', '%', '*', '<', '>', '"', '|', '\r', '\n', '\t'};
    for (char c : forbidden) {
        EXPECT_EQ(upload(std::string("bad") + c + "name SGVs\n"), "upload: invalid file name!\n")
            << static_cast<int>(c);
        // The rest of the line was not read.
        EXPECT_EQ(unread(), "name SGVs\n") << static_cast<int>(c);
    }
    // No case left a file behind, not even a partial one.
    EXPECT_TRUE(filesInFolder().empty());
}

TEST_F(ConsoleUploadTest, ReportsAFileThatCannotBeCreated) {
    // A directory already holds the name, so creating a file there fails.
    ASSERT_EQ(mkdir(folder.file("taken").c_str(), 0700), 0);
    EXPECT_EQ(upload("taken SGVs\n"), "can't create file!\n");
    // The name and the blank after it were consumed, but the data was not read.
    EXPECT_EQ(unread(), "SGVs\n");
    // With no name at all the target is the folder itself.
    EXPECT_EQ(upload(" SGVs\n"), "can't create file!\n");
}

} // namespace
