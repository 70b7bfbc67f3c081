/*
 * Checks that host::readRunnerScript, reading a script from a path, gives the same events as
 * host::parseRunnerScript gives for that text. It also checks that a folder, a missing file, an
 * endless file or a script with too many events is refused with a set message. On failure, the
 * caller's event vector is left as it was.
 */
#include "host/window/RunnerScript.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RunnerScriptFileTest, ReadsAFileAsTheSameTextWouldRead) {
    const testsupport::TempDir folder;
    // Lines cut across the reader's chunks, a carriage return, and no newline at the end.
    std::string text = "# padding " + std::string(70000, '-') + "\n10 down 5 6\r\n" + std::string(70000, ' ') +
                       "\n11 text a long " + std::string(100000, 'x') + "\n12 up 5 6";
    std::vector<host::ScriptEvent> fromFile;
    std::vector<host::ScriptEvent> fromText;
    std::string error;
    ASSERT_TRUE(host::readRunnerScript(folder.write("run.txt", text), fromFile, error)) << error;
    ASSERT_TRUE(host::parseRunnerScript(text, fromText, error)) << error;
    // The padding comment line and the line of spaces yield no events, so only the lines numbered
    // 10, 11 and 12 count.
    ASSERT_EQ(fromFile.size(), 3u);
    ASSERT_EQ(fromText.size(), 3u);
    for (std::size_t i = 0; i < fromFile.size(); ++i) {
        EXPECT_EQ(fromFile[i].frame, fromText[i].frame);
        EXPECT_EQ(fromFile[i].kind, fromText[i].kind);
        EXPECT_EQ(fromFile[i].x, fromText[i].x);
        EXPECT_EQ(fromFile[i].text, fromText[i].text);
    }
    // The text event keeps everything after its kind word: "a long " is 7 characters plus 100000
    // x's, which makes 100007.
    EXPECT_EQ(fromFile[1].text.size(), 100007u);
}

TEST(RunnerScriptFileTest, RefusesWhatIsNoScriptOrTooLargeSayingWhy) {
    const testsupport::TempDir folder;
    std::string manyEvents;
    // Runs kMaxScriptEvents + 1 times, one line past the limit, so the error names that first
    // excess line.
    for (std::size_t i = 0; i <= host::kMaxScriptEvents; ++i) {
        manyEvents += "1 back\n";
    }
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {folder.path(), "a folder, not a script"},
        {folder.file("missing.txt"), "No such file or directory"},
        // An endless file of zero bytes, with no line end.
        {"/dev/zero", "longer than 64 MB, the most a script may be"},
        {folder.write("many.txt", manyEvents), "line 1000001: more than 1000000 events, the most a script may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts with one element, so any clearing or appending on failure shows up in the size
        // check below.
        std::vector<host::ScriptEvent> events(1);
        std::string error;
        EXPECT_FALSE(host::readRunnerScript(c.path, events, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(events.size(), 1u);  // untouched
    }
}

} // namespace
