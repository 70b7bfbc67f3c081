// The program as a person runs it: its exit status and what it says for each way a start can go
// wrong, run as a separate process (built beside the tests) with its own environment.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    bool exited = false;   // false: ended by a signal
    int status = -1;       // the exit status, or the signal
    std::string out;
    std::string err;
};

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Runs the program with the arguments, in the tests' environment changed by `changes` (a
/// value sets the setting, nullopt removes it), and waits for it.
Outcome runProgram(const std::vector<std::string>& arguments,
                   const std::map<std::string, std::optional<std::string>>& changes = {}) {
    const testsupport::TempDir streams;
    const std::string outPath = streams.file("out");
    const std::string errPath = streams.file("err");

    std::vector<std::string> environment;
    for (char** setting = environ; *setting != nullptr; ++setting) {
        const std::string text = *setting;
        if (changes.count(text.substr(0, text.find('='))) == 0) {
            environment.push_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            environment.push_back(name + "=" + *value);
        }
    }
    std::vector<std::string> words = {TURNKICK_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& setting : environment) envp.push_back(setting.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    Outcome outcome;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return outcome;
    }
    int status = 0;
    waitpid(child, &status, 0);
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    outcome.out = contents(outPath);
    outcome.err = contents(errPath);
    return outcome;
}

::testing::AssertionResult endsWith(const Outcome& outcome, int status, const std::string& stream,
                                    const std::string& text) {
    const std::string& said = stream == "stdout" ? outcome.out : outcome.err;
    if (outcome.exited && outcome.status == status && said.find(text) != std::string::npos) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << (outcome.exited ? "exit status " : "signal ") << outcome.status
                                         << ", expected exit status " << status << " with \"" << text << "\" on "
                                         << stream << "\nstdout: " << outcome.out << "\nstderr: " << outcome.err;
}

TEST(ProgramTest, WithoutADisplaySaysSoAndExitsOneWithoutASignal) {
    // What a desktop session would give SDL to find a display with.
    const Outcome outcome =
        runProgram({}, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
                        {"SDL_VIDEODRIVER", std::nullopt}});
    EXPECT_TRUE(endsWith(outcome, 1, "stderr", "--headless"));
}

TEST(ProgramTest, RefusesWhatItCannotRunWithOneLineAndAStatus) {
    const testsupport::TempDir folder;
    const std::string aFile = folder.write("a-file", "not a folder\n");
    const std::string farCoordinate = folder.write("far.txt", "1 down 99999999999 5\n");
    const std::string lateEvent = folder.write("late.txt", "1 back\n5 back\n");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* stream;
        std::string text;
    };
    const Case cases[] = {
        {{"--headless", "--script", folder.path()}, 2, "stderr", "a folder, not a script"},
        {{"--headless", "--script", "/dev/zero"}, 2, "stderr", "longer than 64 MB"},
        {{"--headless", "--script", folder.file("missing.txt")}, 2, "stderr", "No such file or directory"},
        {{"--headless", "--script", farCoordinate}, 2, "stderr", "line 1: x out of range"},
        {{"--headless", "--output", ""}, 2, "stderr", "--output takes a folder name"},
        {{"--headless", "--capture", "1,"}, 2, "stderr", "--capture takes frame numbers"},
        {{"--headless", "--start", "nowhere"}, 2, "stderr", "--start takes one of: "},
        {{"--headless", "--seed", "-3"}, 2, "stderr", "--seed takes a whole number"},
        {{"--headless", "--frames", "2", "--capture", "1", "--output", aFile}, 1, "stderr",
         "frames cannot be written to " + aFile},
        {{"--headless", "--frames", "2", "--capture", "1", "--output", "/dev/full"}, 1, "stderr",
         "frames cannot be written to /dev/full"},
        {{"--headless", "--frames", "2", "--script", lateEvent}, 0, "stderr",
         "1 event and 0 captures after frame 2 were not replayed"},
        {{"--headless", "--frames", "2", "--bogus", "--help"}, 0, "stdout", "Usage: turnkick"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& word : c.arguments) line += "'" + word + "' ";
        SCOPED_TRACE(line);
        EXPECT_TRUE(endsWith(runProgram(c.arguments), c.status, c.stream, c.text));
    }
}

TEST(ProgramTest, AFolderWithoutTheGeneratedResourcesStopsItAtStartUp) {
    const testsupport::TempDir empty;
    for (const std::string& folder : {empty.path(), empty.file("missing")}) {
        SCOPED_TRACE(folder);
        const Outcome outcome = runProgram({"--headless", "--frames", "1"}, {{"TURNKICK_RESOURCES", folder}});
        EXPECT_TRUE(endsWith(outcome, 1, "stderr", "no resources in " + folder));
        EXPECT_NE(outcome.err.find("TURNKICK_RESOURCES"), std::string::npos) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

} // namespace
