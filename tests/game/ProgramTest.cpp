// The program as a person runs it: its exit status and what it says for each way a start can go
// wrong, and what its start shows and saves, run as a separate process (built beside the tests)
// with its own environment.
#include "engine/foundation/Color.h"
#include "engine/foundation/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/rendering/Image.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// The POSIX process environment, copied as the base for each child's environment.
extern char** environ;

namespace {

// What one run leaves behind. out and err hold the whole files that the child's stdout and stderr
// were written to, read after it ended.
struct Outcome {
    bool exited = false;   // false: ended by a signal
    int status = -1;       // the exit status, or the signal
    std::string out;
    std::string err;
};

// Reads the file as raw bytes. A file that cannot be opened gives an empty string.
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
    // Holds the two stream files, and lives until they have been read at the end of the call.
    const testsupport::TempDir streams;
    const std::string outPath = streams.file("out");
    const std::string errPath = streams.file("err");

    std::vector<std::string> environment;
    for (char** setting = environ; *setting != nullptr; ++setting) {
        const std::string text = *setting;
        // A setting is kept only if its name, the text before the first '=', is not a key of
        // changes. A change therefore both replaces a setting and, with nullopt, drops it:
        // DISPLAY=:0 with {DISPLAY, nullopt} is left out and never added back.
        if (changes.count(text.substr(0, text.find('='))) == 0) {
            environment.push_back(text);
        }
    }
    // Only the set values are appended; nullopt entries were already dropped above.
    for (const auto& [name, value] : changes) {
        if (value) {
            environment.push_back(name + "=" + *value);
        }
    }
    // TURNKICK_PROGRAM is the program's path. It is both argv[0] and the file posix_spawn runs,
    // which does no PATH search.
    std::vector<std::string> words = {TURNKICK_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings in words, so words must stay alive and unchanged until the
    // spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& setting : environment) envp.push_back(setting.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's fds 1 and 2 are opened on the truncated files, so the tests' own streams are
    // left alone.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    Outcome outcome;
    // envp is the child's whole environment and replaces the inherited one.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number. On failure, a test failure is recorded and the default
    // Outcome (not exited, status -1) is returned, so every check on it fails too.
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return outcome;
    }
    int status = 0;
    // Blocks until the child ends, with no time limit.
    waitpid(child, &status, 0);
    outcome.exited = WIFEXITED(status);
    // status holds the exit code after a normal exit, and the signal number otherwise.
    outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    outcome.out = contents(outPath);
    outcome.err = contents(errPath);
    return outcome;
}

::testing::AssertionResult endsWith(const Outcome& outcome, int status, const std::string& stream,
                                    const std::string& text) {
    // Any stream name other than "stdout" selects stderr.
    const std::string& said = stream == "stdout" ? outcome.out : outcome.err;
    // The text may appear anywhere in the stream, not only at its end. A run ended by a signal
    // never passes.
    if (outcome.exited && outcome.status == status && said.find(text) != std::string::npos) {
        return ::testing::AssertionSuccess();
    }
    // The message shows both whole streams so a wrong case can be read from the log.
    return ::testing::AssertionFailure() << (outcome.exited ? "exit status " : "signal ") << outcome.status
                                         << ", expected exit status " << status << " with \"" << text << "\" on "
                                         << stream << "\nstdout: " << outcome.out << "\nstderr: " << outcome.err;
}

TEST(ProgramTest, WithoutADisplaySaysSoInOneLineAndExitsOneWithoutASignal) {
    // What a desktop session would give SDL to find a display with.
    const Outcome outcome =
        runProgram({}, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"WAYLAND_SOCKET", std::nullopt},
                        {"XDG_RUNTIME_DIR", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}});
    // endsWith checks status 1 with no signal, and the next line pins the exact single stderr
    // line.
    EXPECT_TRUE(endsWith(outcome, 1, "stderr", "--headless"));
    EXPECT_EQ(outcome.err, "turnkick: no display found; run it with --headless\n");
    EXPECT_EQ(outcome.out, "");
}

// The folder is both the data folder and home to an empty ALSA configuration, so no device can be
// found.
TEST(ProgramTest, WithoutASoundDeviceItSaysSoInOneLineAndPlaysOn) {
    const testsupport::TempDir folder;
    // OpenAL's ALSA output, with an ALSA that knows no device at all.
    const Outcome outcome =
        runProgram({"--headless", "--frames", "30"},
                   {{"TURNKICK_DATA_DIR", folder.path()}, {"ALSOFT_DRIVERS", "alsa"},
                    {"ALSA_CONFIG_PATH", folder.write("alsa.conf", "")}, {"ALSOFT_LOGLEVEL", std::nullopt}});
    // Exit 0 after 30 headless frames shows the run carried on. The stderr check also requires
    // that line to be all it wrote.
    EXPECT_TRUE(outcome.exited && outcome.status == 0) << outcome.err;
    EXPECT_EQ(outcome.err, "Audio: no sound device could be opened; the game plays on without sound\n");
}

TEST(ProgramTest, TheHelpNamesEveryScriptEventStartScreenAndSetting) {
    const Outcome outcome = runProgram({"--help"});
    // ASSERT stops here if no usage text was printed, since the searches below would then only add
    // noise.
    ASSERT_TRUE(endsWith(outcome, 0, "stdout", "Usage: turnkick"));
    for (const char* word : {"down", "move", "up", "back", "backspace", "return", "text", "background", "foreground",
                             "focus-lost", "focus-gained", "close", "capture",
                             "logo, intro, title, hub, match, league, matches, formation, ceremony, ending",
                             "TURNKICK_RESOURCES", "TURNKICK_DATA_DIR", "TURNKICK_CACHE_DIR", "TURNKICK_STORE",
                             "TURNKICK_GAMECENTER", "TURNKICK_WEB_SERVER", "TURNKICK_AUDIO_LOG"}) {
        // Each word is a substring search. The start-screen list is one string, so its order and
        // separators must match exactly.
        EXPECT_NE(outcome.out.find(word), std::string::npos) << word;
    }
}

// Each screen gets a fresh data folder and audio log, so nothing carries over between the two
// runs.
TEST(ProgramTest, AStartPastTheIntroSetsUpGameCenterAndTheMenuMusicAsTheUsualRoadDoes) {
    for (const char* screen : {"title", "hub"}) {
        SCOPED_TRACE(screen);
        const testsupport::TempDir data;
        const std::string plays = data.file("plays.txt");
        const Outcome outcome = runProgram({"--headless", "--frames", "30", "--start", screen},
                                           {{"TURNKICK_DATA_DIR", data.path()}, {"TURNKICK_AUDIO_LOG", plays},
                                            {"ALSOFT_DRIVERS", "null"}});
        ASSERT_TRUE(outcome.exited && outcome.status == 0) << outcome.err;
        // Game Center's stand-in keeps its players from its first use on.
        EXPECT_TRUE(std::ifstream(data.file("GameCenter.txt")).good());
        // The leading space and the trailing newline make this match a whole entry in the audio
        // log, not a longer name.
        EXPECT_NE(contents(plays).find(" music sound/bgm1.mp3\n"), std::string::npos) << contents(plays);
    }
}

// Each case gives its arguments, the expected exit status, the stream, and text that must appear
// there.
TEST(ProgramTest, RefusesWhatItCannotRunWithOneLineAndAStatus) {
    const testsupport::TempDir folder;
    // aFile is a regular file given to --output, farCoordinate has an x far out of range, and
    // lateEvent has an event at frame 5, after a 2-frame run ends.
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
        {{"--headless", "--frames", " 5"}, 2, "stderr", "--frames takes a number of frames from 1"},
        {{"--headless", "--now", "-3"}, 2, "stderr", "--now takes whole seconds since 1970"},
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
        // The quoted arguments go into the trace, so a failure names its case; empty words such as
        // --output "" stay visible.
        for (const std::string& word : c.arguments) line += "'" + word + "' ";
        SCOPED_TRACE(line);
        EXPECT_TRUE(endsWith(runProgram(c.arguments), c.status, c.stream, c.text));
    }
}

// Both an existing empty folder and a path that does not exist must stop the start.
TEST(ProgramTest, AFolderWithoutTheGeneratedResourcesStopsItAtStartUp) {
    const testsupport::TempDir empty;
    for (const std::string& folder : {empty.path(), empty.file("missing")}) {
        SCOPED_TRACE(folder);
        const Outcome outcome = runProgram({"--headless", "--frames", "1"}, {{"TURNKICK_RESOURCES", folder}});
        EXPECT_TRUE(endsWith(outcome, 1, "stderr", "no resources in " + folder));
        EXPECT_NE(outcome.err.find("TURNKICK_RESOURCES"), std::string::npos) << outcome.err;
        // Exactly one newline means the refusal is a single line.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

// The start of the program: the logo screen's frames and the first-run values it writes.

constexpr int kRunWidth = 640;
// These must match the --window 640x480 used below, since centreOf ignores frames of any other
// size.
constexpr int kRunHeight = 480;

/// What a frame of a 640 x 480 run shows around the design centre: the centre pixel, and the
/// brightest channel and the count of bright pixels within 200 x 100 design points of it.
struct CentreOfFrame {
    // When the file cannot be read or has another size, loaded stays false and the other fields
    // stay zero.
    bool loaded = false;
    engine::Color3B centre;
    int brightest = 0;
    int brightPixels = 0;
};

CentreOfFrame centreOf(const std::string& path) {
    CentreOfFrame seen;
    // The image is given up with release() on every path, whether or not it loaded.
    auto* image = new engine::Image();
    if (image->initWithImageFile(path) && image->getWidth() == kRunWidth && image->getHeight() == kRunHeight) {
        seen.loaded = true;
        // This assumes 4 bytes per pixel in rows of kRunWidth, with RGB first. The centre (320,
        // 240) is at byte (240 × 640 + 320) × 4 = 615680.
        const auto pixel = [image](int x, int y) { return image->getData() + (y * kRunWidth + x) * 4; };
        const std::uint8_t* centre = pixel(kRunWidth / 2, kRunHeight / 2);
        seen.centre = engine::Color3B(centre[0], centre[1], centre[2]);
        // The region is y from 190 to 289 and x from 220 to 419, which is 200 × 100 pixels around
        // the centre.
        for (int y = kRunHeight / 2 - 50; y < kRunHeight / 2 + 50; ++y) {
            for (int x = kRunWidth / 2 - 100; x < kRunWidth / 2 + 100; ++x) {
                const std::uint8_t* p = pixel(x, y);
                const int brightest = std::max({p[0], p[1], p[2]});
                seen.brightest = std::max(seen.brightest, brightest);
                // A pixel counts as bright when its brightest channel is over 200.
                seen.brightPixels += brightest > 200 ? 1 : 0;
            }
        }
    }
    image->release();
    return seen;
}

std::string framePath(const std::string& folder, int frame) {
    char name[32];
    // Frame 30 in a folder gives folder + "/frame-0030.png", the name the captures are written
    // under.
    std::snprintf(name, sizeof name, "/frame-%04d.png", frame);
    return folder + name;
}

/// The saved values as the next start would read them.
engine::ValueMap savedValues(const std::string& dataFolder) {
    return engine::FileUtils::getInstance()->getValueMapFromFile(dataFolder + "/UserDefaults.plist");
}

/// The values the first run draws from a random source seeded with `seed`, in the order it
/// must draw them: for figure 0, then 1, the hair type, the skin, then the hair's red, green
/// and blue.
engine::ValueMap firstRunLooks(std::uint32_t seed) {
    // The draws must come in the program's order, or every later value shifts. Ranges are
    // inclusive. The skin value is stored as a float, and GoalCount is a fixed 99 that is not
    // drawn.
    std::mt19937 source(seed);
    const auto draw = [&source](int low, int high) { return std::uniform_int_distribution<int>(low, high)(source); };
    engine::ValueMap looks;
    for (int figure = 0; figure < 2; ++figure) {
        const std::string n = std::to_string(figure);
        looks["HairType" + n] = engine::Value(draw(1, 70));
        looks["SkinColor_B" + n] = engine::Value(static_cast<float>(draw(10, 190)));
        looks["HairColor_R" + n] = engine::Value(draw(1, 255));
        looks["HairColor_G" + n] = engine::Value(draw(1, 255));
        looks["HairColor_B" + n] = engine::Value(draw(1, 255));
        looks["GoalCount" + n] = engine::Value(99);
    }
    return looks;
}

/// The same keys, each with the same truth or number (a float read back may come as a double).
::testing::AssertionResult sameValues(const engine::ValueMap& actual, const engine::ValueMap& expected) {
    // Every difference is collected so one failure lists them all.
    std::ostringstream differences;
    for (const auto& [key, value] : expected) {
        const auto found = actual.find(key);
        if (found == actual.end()) {
            differences << " " << key << " missing;";
        } else if (found->second.asDouble() != value.asDouble() ||
                   (found->second.getType() == engine::Value::Type::BOOLEAN) !=
                       (value.getType() == engine::Value::Type::BOOLEAN)) {
            differences << " " << key << " is " << found->second.asString() << ", not " << value.asString() << ";";
        }
    }
    // Keys written beyond the expected ones also count as differences.
    for (const auto& [key, value] : actual) {
        if (expected.count(key) == 0) {
            differences << " " << key << " written;";
        }
    }
    if (differences.str().empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << differences.str();
}

TEST(ProgramTest, TheFirstStartShowsTheLogoSequenceAndWritesTheFirstRunValuesOnce) {
    const testsupport::TempDir data;
    const testsupport::TempDir frames;
    // A tap on the logo, which takes no input.
    const std::string tap = frames.write("tap.txt", "20 down 320 240\n22 up 320 240\n");
    const Outcome first = runProgram({"--headless", "--window", "640x480", "--seed", "7", "--frames", "330",
                                      "--script", tap, "--capture", "30,150,210,270,330", "--output", frames.path()},
                                     {{"TURNKICK_DATA_DIR", data.path()}});
    ASSERT_TRUE(first.exited && first.status == 0) << first.err;

    // These are the frames named in --capture, read from the output folder.
    const CentreOfFrame logo = centreOf(framePath(frames.path(), 30));
    const CentreOfFrame halfIn = centreOf(framePath(frames.path(), 150));
    const CentreOfFrame secondPicture = centreOf(framePath(frames.path(), 210));
    const CentreOfFrame fading = centreOf(framePath(frames.path(), 270));
    const CentreOfFrame intro = centreOf(framePath(frames.path(), 330));
    ASSERT_TRUE(logo.loaded && halfIn.loaded && secondPicture.loaded && fading.loaded && intro.loaded);
    EXPECT_EQ(logo.centre, engine::Color3B(255, 255, 255)) << "the logo's white ball";
    EXPECT_EQ(halfIn.brightPixels, 0) << "the logo is gone";
    EXPECT_GT(halfIn.brightest, 90) << "the second picture is half in";
    EXPECT_LT(halfIn.brightest, 160);
    EXPECT_GT(secondPicture.brightest, 220);
    EXPECT_LT(fading.brightest, 60) << "near black in the middle of the fade";
    // The intro's title picture lies over the centre.
    EXPECT_NEAR(intro.centre.r, 239, 4);
    EXPECT_NEAR(intro.centre.g, 230, 4);
    EXPECT_NEAR(intro.centre.b, 185, 4);

    // The looks come from seed 7, as passed by --seed, plus fixed flags and counters.
    engine::ValueMap expected = firstRunLooks(7);
    for (const char* name : {"isStart", "SOUND", "FX", "EFFECT"}) expected[name] = engine::Value(true);
    for (const char* name : {"isContinue", "isLeague", "isFirst"}) expected[name] = engine::Value(false);
    expected["Victory"] = engine::Value(0);
    expected["Tier"] = engine::Value(1);
    const engine::ValueMap written = savedValues(data.path());
    EXPECT_TRUE(sameValues(written, expected));

    // A later start writes nothing, whatever the seed, and shows the same sequence.
    const Outcome second = runProgram({"--headless", "--window", "640x480", "--seed", "8", "--frames", "210",
                                       "--capture", "30,210", "--output", frames.path()},
                                      {{"TURNKICK_DATA_DIR", data.path()}});
    // Seed 8 would draw different looks, so unchanged values show the first-run values were not
    // written again.
    ASSERT_TRUE(second.exited && second.status == 0) << second.err;
    EXPECT_TRUE(sameValues(savedValues(data.path()), written));
    EXPECT_EQ(centreOf(framePath(frames.path(), 30)).centre, engine::Color3B(255, 255, 255));
    EXPECT_GT(centreOf(framePath(frames.path(), 210)).brightest, 220);
}

// The store at the start.

TEST(ProgramTest, PurchasesAnEarlierRunLeftWaitingAreCreditedAtTheNextStartWithTheShopNeverOpened) {
    const testsupport::TempDir data;
    // An earlier run's end: pack 1 paid for but not yet credited, pack 2 deferred.
    data.write("StorePending.txt",
               "1700000000000001\tcom.tolvenark.pellquist.zell1\tpurchased\t2024-01-01 00:00:00 +0000\t0\t\n"
               "1700000000000002\tcom.tolvenark.pellquist.zell2\tdeferred\t2024-01-01 00:00:00 +0000\t0\t\n");
    // Both starts use the same data folder, so the second shows what is left after the first.
    for (const int start : {1, 2}) {
        SCOPED_TRACE("start " + std::to_string(start));
        const Outcome outcome = runProgram({"--headless", "--frames", "120", "--start", "hub"},
                                           {{"TURNKICK_DATA_DIR", data.path()}, {"TURNKICK_STORE", "approve"},
                                            {"ALSOFT_DRIVERS", "null"}});
        ASSERT_TRUE(outcome.exited && outcome.status == 0) << outcome.err;
        // 15 + 80 after both starts means the waiting purchase is credited once and not again at
        // the next start.
        EXPECT_EQ(savedValues(data.path())["Zell"].asInt(), 15 + 80);
        const std::string ledger = contents(data.file("StoreLedger.txt"));
        // The ledger holds two lines after each start, so the second start adds none.
        EXPECT_EQ(std::count(ledger.begin(), ledger.end(), '\n'), 2) << ledger;
    }
}

} // namespace
