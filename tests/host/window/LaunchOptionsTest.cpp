/*
 * Checks the command-line reader, which fills a LaunchOptions, and the step that applies those
 * options to the process-wide device settings and clock. Also checks the runner-script reader,
 * which turns one line per event into ScriptEvents. The tests cover every accepted option, a list
 * of refused forms, --help found anywhere on the line, and script errors that name their line.
 */
#include "host/window/LaunchOptions.h"

#include "host/clock/WallClock.h"
#include "host/window/DeviceSettings.h"
#include "host/window/RunnerScript.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The list holds options only, with no program name. Its first entry is read as an option, as the
// lone "--fullscreen" and "--help" cases show.
bool parse(std::vector<const char*> arguments, host::LaunchOptions& options, std::string& error) {
    return host::parseLaunchOptions(static_cast<int>(arguments.size()), arguments.data(), options, error);
}

TEST(LaunchOptionsTest, ReadsTheWindowDeviceAndRunnerOptions) {
    host::LaunchOptions options;
    std::string error;
    // 4294967295 is the largest 32-bit unsigned value, and one more is refused further down.
    ASSERT_TRUE(parse({"--window", "960x540", "--lang", "ko", "--idiom", "phone", "--scale", "2", "--headless",
                       "--frames", "300", "--script", "run.txt", "--capture", "1,60,120", "--output", "shots",
                       "--no-vao", "--start", "match", "--seed", "4294967295", "--now", "1700000000"},
                      options, error))
        << error;
    EXPECT_EQ(options.windowWidthPixels, 960);
    EXPECT_EQ(options.windowHeightPixels, 540);
    EXPECT_EQ(options.language, "ko");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 300);
    EXPECT_EQ(options.scriptPath, "run.txt");
    EXPECT_EQ(options.captureFrames, (std::vector<int>{1, 60, 120}));
    EXPECT_EQ(options.outputFolder, "shots");
    EXPECT_TRUE(options.noVertexArrayObjects);
    EXPECT_EQ(options.startScreen, "match");
    EXPECT_TRUE(options.hasSeed);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_TRUE(options.hasNow);
    EXPECT_EQ(options.nowSeconds, 1700000000);

    // applyLaunchOptions changes settings shared by the whole process and fixes the clock. The
    // settings are saved here and restored at the end, and the clock is freed, so later tests see
    // neither "ko" nor a frozen time.
    const host::DeviceSettings saved = host::deviceSettings();
    host::applyLaunchOptions(options);
    EXPECT_EQ(host::deviceSettings().preferredLanguage, "ko");
    EXPECT_EQ(host::deviceSettings().idiom, host::DeviceIdiom::PHONE);
    EXPECT_EQ(host::deviceSettings().screenScale, 2.0f);
    EXPECT_EQ(host::deviceSettings().windowWidthPixels, 960);
    // --now freezes nowSeconds at the given value rather than setting a start point.
    EXPECT_EQ(host::nowSeconds(), 1700000000) << "the clock stands still for the run";
    host::deviceSettings() = saved;
    host::setNowSeconds(std::nullopt);
}

TEST(LaunchOptionsTest, RefusesUnknownOptionsAndMalformedValues) {
    // Values that look numeric are still refused when out of range or not plain digits. A
    // fractional scale, zero frames, empty items in a capture list and empty strings are all
    // refused, as is a language such as "fr" while "ko" is accepted above.
    const std::vector<std::vector<const char*>> refused = {
        {"--fullscreen"}, {"--window"},          {"--window", "960"},    {"--window", "0x540"},
        {"--lang", "fr"}, {"--idiom", "watch"},  {"--scale", "1.5"},     {"--frames", "0"},
        {"--capture", "1,,2"}, {"--capture", "x"},           {"--capture", "1,"},    {"--capture", ",1"},
        {"--output", ""}, {"--start", ""}, {"--seed", "-1"}, {"--seed", "4294967296"}, {"--seed", "+7"},
        {"--seed", "7x"}, {"--seed", ""}, {"--now", "-1"}, {"--now", "+5"}, {"--now", "12h"}, {"--now", ""},
        {"--now", "253402300800"},
        // Whole numbers are digits only, as --seed and --now take them.
        {"--frames", " 5"}, {"--frames", "+5"}, {"--frames", "5 "}, {"--window", " 640x480"},
        {"--window", "640x+480"}, {"--scale", " 2"}, {"--capture", "1, 2"}, {"--capture", "+1"},
    };
    for (const auto& arguments : refused) {
        host::LaunchOptions options;
        std::string error;
        // Each refusal must also leave a message in error, not just return false.
        EXPECT_FALSE(parse(arguments, options, error)) << arguments[0];
        EXPECT_FALSE(error.empty()) << arguments[0];
    }
}

TEST(LaunchOptionsTest, HelpAnywhereOnTheLineAsksOnlyForTheUsage) {
    const std::vector<std::vector<const char*>> lines = {
        {"--help"}, {"--frames", "3", "--help"}, {"--bogus", "-h"}, {"--window", "1x1", "--help", "--frames"},
    };
    for (const auto& arguments : lines) {
        host::LaunchOptions options;
        std::string error;
        EXPECT_TRUE(parse(arguments, options, error)) << arguments[0] << ": " << error;
        EXPECT_TRUE(options.showUsage) << arguments[0];
        // Options placed before --help are not applied: frames keeps its default even after
        // "--frames 3". --help also wins over an unknown option or a --frames that lacks its
        // value.
        EXPECT_EQ(options.frames, host::LaunchOptions().frames) << arguments[0];
    }
}

TEST(RunnerScriptTest, ReadsOneEventALineWithItsFrame) {
    // Lines starting with '#' and blank lines give no event, so these twelve lines give ten
    // events. A trailing "\r" is accepted, and "text" takes the rest of its line, spaces included.
    const std::string script =
        "# a tap and a word\n"
        "\n"
        "10 down 512 384\n"
        "11 move 520 390\r\n"
        "12 up 520 390\n"
        "20 text 한국어 text\n"
        "21 return\n"
        "30 back\n"
        "40 background\n"
        "50 foreground\n"
        "60 capture\n"
        "70 close\n";
    std::vector<host::ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(host::parseRunnerScript(script, events, error)) << error;
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events[0].frame, 10);
    EXPECT_EQ(events[0].kind, host::ScriptEvent::Kind::DOWN);
    EXPECT_EQ(events[0].x, 512);
    EXPECT_EQ(events[0].y, 384);
    EXPECT_EQ(events[1].kind, host::ScriptEvent::Kind::MOVE);
    EXPECT_EQ(events[3].text, "한국어 text");
    EXPECT_EQ(events[4].kind, host::ScriptEvent::Kind::RETURN);
    EXPECT_EQ(events[5].kind, host::ScriptEvent::Kind::BACK);
    EXPECT_EQ(events[8].kind, host::ScriptEvent::Kind::CAPTURE);
    EXPECT_EQ(events[9].kind, host::ScriptEvent::Kind::CLOSE);
}

TEST(RunnerScriptTest, NamesTheLineItCannotRead) {
    struct Case {
        std::string script;
        const char* error;
    };
    // Line numbers count every line, blank and comment lines too. The out-of-range cases sit just
    // past what an int holds: -2147483649 is one below its minimum.
    const Case cases[] = {
        {"1 down 5 5\nx up 5 5\n", "line 2: a frame number from 1 expected"},
        {"0 back\n", "line 1: a frame number from 1 expected"},
        {"3 jump\n", "line 1: unknown event \"jump\""},
        {"3 down 5\n", "line 1: \"down\" needs x and y in pixels"},
        {"3 back now\n", "line 1: unexpected \"now\" after \"back\""},
        {"3 text\n", "line 1: \"text\" needs the text to type"},
        {"3 down 99999999999 5\n", "line 1: x out of range (99999999999)"},
        {"3 move 5 -2147483649\n", "line 1: y out of range (-2147483649)"},
        {"3 up 5 five\n", "line 1: \"up\" needs x and y in pixels"},
        {"99999999999 back\n", "line 1: frame out of range (99999999999)"},
        {std::string("3 text a\0b\n", 11), "line 1: \"text\" cannot type a NUL byte"},
    };
    for (const Case& c : cases) {
        // The vector starts with one element, so the size check shows that a failed read leaves
        // the caller's events as they were.
        std::vector<host::ScriptEvent> events(1);
        std::string error;
        EXPECT_FALSE(host::parseRunnerScript(c.script, events, error)) << c.script;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(events.size(), 1u);  // untouched
    }
}

} // namespace
