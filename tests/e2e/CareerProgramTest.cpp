// The career script run by the program itself, as a person runs it with --script: two runs with
// one seed write the same save file and the same checkpoint frames, and the three languages
// differ in the words of a screen while its layout matches.
#include "tests/e2e/CareerRun.h"

#include "host/services/StoreSettings.h"
#include "host/window/HeadlessRunner.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

// posix_spawn passes this environment to the child, including the variables that ScopedEnv sets
// below.
extern char** environ;

namespace {

using careertest::Checkpoint;
using careertest::Region;

/// A headless run of the career script up to `frames` in a fresh data folder, its checkpoint
/// frames written to the output folder.
class ProgramRun {
public:
    // Builds the --capture list from the checkpoints up to `frames`; with checkpoints at 120, 300
    // and 900 and frames 400, it is "120,300".
    ProgramRun(const std::string& language, int frames) {
        const std::string script = careertest::careerScript();
        std::string captures;
        for (const Checkpoint& checkpoint : careertest::checkpointsOf(script)) {
            if (checkpoint.frame <= frames) {
                captures += (captures.empty() ? "" : ",") + std::to_string(checkpoint.frame);
            }
        }
        // These variables are in place while the child below is spawned, so the child gets fresh
        // data and cache folders and approved payments.
        const testsupport::ScopedEnv dataFolder("TURNKICK_DATA_DIR", data_.path());
        const testsupport::ScopedEnv cacheFolder("TURNKICK_CACHE_DIR", caches_.path());
        const testsupport::ScopedEnv payments(host::kStoreSettingVariable, std::string("approve"));
        // The same options a person uses for a --script run; the fixed seed and start time are
        // what let two runs match.
        std::vector<std::string> words = {TURNKICK_PROGRAM, "--headless", "--window", "640x480", "--lang",
                                          language, "--seed", std::to_string(careertest::kSeed), "--now",
                                          std::to_string(careertest::kNow), "--frames",
                                          std::to_string(frames), "--script", TURNKICK_CAREER_SCRIPT,
                                          "--capture", captures, "--output", output_.path()};
        std::vector<char*> argv;
        // argv points into `words`, which stays alive until after the spawn.
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's stdout is discarded; stderr goes to a file that errors() reads back for the
        // assertion messages.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, output_.file("stderr").c_str(), O_WRONLY | O_CREAT, 0644);
        pid_t child = 0;
        // If the spawn fails, ended_ stays false and the test fails showing whatever errors()
        // holds.
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(child, &status, 0);
            // A run killed by a signal, or one exiting with a non-zero status, counts as not
            // ended.
            ended_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        posix_spawn_file_actions_destroy(&actions);
    }

    bool ended() const { return ended_; }
    std::string errors() const { return careertest::fileContents(output_.file("stderr")); }
    std::string save() const { return careertest::fileContents(data_.file("UserDefaults.plist")); }
    std::string framePath(const Checkpoint& checkpoint) const {
        return host::capturedFramePath(output_.path(), checkpoint.frame);
    }
    careertest::Frame frame(const Checkpoint& checkpoint) const {
        return careertest::readFrame(framePath(checkpoint));
    }

private:
    testsupport::TempDir data_;
    testsupport::TempDir caches_;
    testsupport::TempDir output_;
    bool ended_ = false;
};

// When no checkpoint has that name, a failure is recorded and an empty Checkpoint comes back, so
// the test goes on.
Checkpoint checkpointNamed(const std::string& name) {
    for (const Checkpoint& checkpoint : careertest::checkpointsOf(careertest::careerScript())) {
        if (checkpoint.name == name) return checkpoint;
    }
    ADD_FAILURE() << "the script marks no checkpoint " << name;
    return {};
}

TEST(CareerProgramTest, TwoRunsWithOneSeedWriteTheSameSaveAndTheSameCheckpointFrames) {
    // lastFrameOf is one past the highest event frame, so every event of the script is handled.
    const int end = careertest::lastFrameOf(careertest::careerScript());
    const ProgramRun first("en", end);
    const ProgramRun second("en", end);
    ASSERT_TRUE(first.ended()) << first.errors();
    ASSERT_TRUE(second.ended()) << second.errors();
    // Guards against two runs that both wrote nothing and would therefore compare equal.
    EXPECT_FALSE(first.save().empty());
    EXPECT_EQ(first.save(), second.save());
    for (const Checkpoint& checkpoint : careertest::checkpointsOf(careertest::careerScript())) {
        SCOPED_TRACE("checkpoint " + checkpoint.name);
        const std::string frame = careertest::fileContents(first.framePath(checkpoint));
        EXPECT_FALSE(frame.empty());
        // Compares the PNG files byte for byte, so the frames must be exactly identical.
        EXPECT_TRUE(frame == careertest::fileContents(second.framePath(checkpoint)));
    }
}

TEST(CareerProgramTest, TheLanguagesChangeTheWordsOfAScreenButNotItsLayout) {
    // All three runs stop at the formation frame; the hub frame exists only if "trained" falls at
    // or before it.
    const Checkpoint hub = checkpointNamed("trained");
    const Checkpoint formation = checkpointNamed("formation");
    const ProgramRun korean("ko", formation.frame);
    const ProgramRun japanese("ja", formation.frame);
    const ProgramRun english("en", formation.frame);
    for (const ProgramRun* run : {&korean, &japanese, &english}) ASSERT_TRUE(run->ended()) << run->errors();

    struct Part {
        const char* what;
        Checkpoint checkpoint;
        Region region;
        bool localised;
    };
    // Regions are {x, y, width, height} in the 640x480 window's pixels.
    const Part parts[] = {
        {"the hub's heading", hub, {0, 30, 190, 16}, true},
        {"the hub's start button", hub, {434, 436, 188, 32}, true},
        // The amounts themselves are drawn in each language's font.
        {"the main bar's gold button", hub, {456, 0, 44, 28}, false},
        {"the main bar's premium button", hub, {592, 0, 44, 28}, false},
        {"the training table's pictures", hub, {212, 248, 416, 36}, false},
        {"the formation's back and next buttons", formation, {40, 436, 592, 32}, true},
        {"the formation's pitch", formation, {150, 140, 340, 200}, false},
    };
    // Words drawn differently change many of the region's pixels; the same layout hardly any.
    constexpr double kWordsChanged = 0.05;
    // For the 190x16 heading, that is 3040 pixels: more than 152 differing pixels counts as
    // changed words, while a kept layout needs at most 30.
    constexpr double kLayoutKept = 0.01;
    for (const Part& part : parts) {
        SCOPED_TRACE(part.what);
        const careertest::Frame ko = korean.frame(part.checkpoint);
        const careertest::Frame ja = japanese.frame(part.checkpoint);
        const careertest::Frame en = english.frame(part.checkpoint);
        // All three pairs are checked, so two languages drawing a localised region alike also
        // fail.
        for (const auto& [a, b] : {std::pair{&ko, &ja}, std::pair{&ja, &en}, std::pair{&ko, &en}}) {
            const double share = careertest::differingShare(*a, *b, part.region);
            if (part.localised) {
                EXPECT_GT(share, kWordsChanged);
            } else {
                EXPECT_LT(share, kLayoutKept);
            }
        }
    }
}

} // namespace
