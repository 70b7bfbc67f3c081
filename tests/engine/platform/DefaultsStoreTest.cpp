/*
 * Tests FileDefaultsStore, a file-backed store of typed values kept in the XML property-list
 * layout. Values set through setObjectForKey are held in memory and reach the disk together on
 * synchronize or when the store is destroyed. A reopen must give back their exact bits and kinds.
 * Other tests cover conversions between kinds on read, writes skipped when nothing changed, and
 * entries the store cannot represent being kept. They also cover size limits, NUL refusal, kills
 * during a write, unreadable files moved aside, stale temporaries removed, unwritable folders and
 * where the standard store lives. fileId compares inode numbers because every real write leaves a
 * new file at the path.
 */
#include "engine/platform/DefaultsStore.h"
#include "engine/platform/FileDefaultsStore.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::FileDefaultsStore;
using engine::Value;

std::string readFile(const std::string& path) {
    // Binary mode keeps CR and NUL bytes as they are on disk; a missing file yields an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path) { return std::filesystem::exists(path); }

// How long ago an earlier run left its files: well past the age at which an unfinished write's
// temporary counts as cut off.
constexpr std::chrono::minutes kLongAgo{2};

// Which file lies at the path: every write of the store puts a new one there.
ino_t fileId(const std::string& path) {
    // Zero-initialized; a failed stat returns 0, so a missing file reads as id 0.
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The names in the folder, sorted.
std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    // directory_iterator gives no fixed order and skips "." and "..", hence the sort before
    // comparing lists.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Compares object bytes rather than values: -0.0 differs from 0.0, and a NaN matches only the same
// bit pattern.
template <typename Number>
bool sameBits(Number a, Number b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Nothing here calls synchronize, so everything the reopen sees was written when the first store
// was destroyed at the end of its block.
TEST(DefaultsStoreTest, ValuesSurviveAReopenWithoutSynchronizeExactlyAndWithTheirKeys) {
    testsupport::TempDir folder;
    const std::string path = folder.file("UserDefaults.plist");
    // The smallest subnormal, FLT_MAX, negative zero and infinity come back bit for bit only if
    // the written text keeps every digit and the sign.
    const std::vector<float> floats = {0.1f, -1.0f / 3.0f, FLT_MAX, FLT_TRUE_MIN, -0.0f,
                                       std::numeric_limits<float>::infinity()};
    const std::vector<double> doubles = {0.1, 1.0 / 3.0, DBL_MAX, DBL_TRUE_MIN, -0.0, 6.02214076e23};
    // Keys and values carrying markup characters, quotes, non-ASCII text, edge spaces, empty text,
    // newlines and tabs must be escaped on write and restored exactly on read.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"naïve <&> \"key\" 'x'", "한국어 & <b>bold</b> ]]>"},
        {" spaced key ", "  leading and trailing  "},
        {"empty", ""},
        {"lines", "one\ntwo\tthree"},
    };
    {
        FileDefaultsStore store(path);
        store.setObjectForKey("flag.on", Value(true));
        store.setObjectForKey("flag.off", Value(false));
        store.setObjectForKey("int.min", Value(std::numeric_limits<int>::min()));
        store.setObjectForKey("int.max", Value(std::numeric_limits<int>::max()));
        for (std::size_t i = 0; i < floats.size(); ++i) store.setObjectForKey("f" + std::to_string(i), Value(floats[i]));
        for (std::size_t i = 0; i < doubles.size(); ++i) store.setObjectForKey("d" + std::to_string(i), Value(doubles[i]));
        for (const auto& [key, text] : strings) store.setObjectForKey(key, Value(text));
        // The second set replaces both the value and its kind: the integer becomes a string.
        store.setObjectForKey("replaced", Value(1));
        store.setObjectForKey("replaced", Value("now a string"));
    }
    FileDefaultsStore reopened(path);
    EXPECT_EQ(reopened.objectForKey("flag.on").getType(), Value::Type::BOOLEAN);
    EXPECT_TRUE(reopened.objectForKey("flag.on").asBool());
    EXPECT_FALSE(reopened.objectForKey("flag.off").asBool());
    EXPECT_EQ(reopened.objectForKey("int.min").asInt(), std::numeric_limits<int>::min());
    EXPECT_EQ(reopened.objectForKey("int.max").asInt(), std::numeric_limits<int>::max());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_TRUE(sameBits(reopened.objectForKey("f" + std::to_string(i)).asFloat(), floats[i])) << floats[i];
    }
    for (std::size_t i = 0; i < doubles.size(); ++i) {
        EXPECT_TRUE(sameBits(reopened.objectForKey("d" + std::to_string(i)).asDouble(), doubles[i])) << doubles[i];
    }
    for (const auto& [key, text] : strings) EXPECT_EQ(reopened.objectForKey(key).asString(), text) << key;
    EXPECT_EQ(reopened.objectForKey("replaced").asString(), "now a string");
    // A key that was never set reads as NONE, not as zero or an empty string.
    EXPECT_EQ(reopened.objectForKey("never set").getType(), Value::Type::NONE);
}

TEST(DefaultsStoreTest, ReadsConvertBetweenKindsBeforeAndAfterAReopen) {
    testsupport::TempDir folder;
    const std::string path = folder.file("UserDefaults.plist");
    struct Case {
        const char* key;
        Value stored;
        int asInt;
        double asDouble;
        bool asBool;
    };
    // Conversions truncate toward zero, so 2.9f gives 2 and -2.9 gives -2. Text such as "12"
    // parses as a number, and any nonzero value is true. The float's asDouble is 2.9f widened, not
    // the double 2.9.
    const std::vector<Case> cases = {
        {"true", Value(true), 1, 1.0, true},
        {"false", Value(false), 0, 0.0, false},
        {"float", Value(2.9f), 2, static_cast<double>(2.9f), true},
        {"negative", Value(-2.9), -2, -2.9, true},
        {"int", Value(7), 7, 7.0, true},
        {"zero", Value(0), 0, 0.0, false},
        {"text", Value("12"), 12, 12.0, true},
    };
    FileDefaultsStore store(path);
    for (const Case& c : cases) store.setObjectForKey(c.key, c.stored);
    store.synchronize();
    FileDefaultsStore reopened(path);
    // The same expectations run against the store that set the values and a fresh one reading the
    // file, so the file has to keep each value's kind.
    for (const FileDefaultsStore* s : {&store, &reopened}) {
        for (const Case& c : cases) {
            const Value value = s->objectForKey(c.key);
            EXPECT_EQ(value.asInt(), c.asInt) << c.key;
            EXPECT_EQ(value.asDouble(), c.asDouble) << c.key;
            EXPECT_EQ(value.asBool(), c.asBool) << c.key;
        }
        // A float keeps its exact value and its text through the reopen.
        EXPECT_EQ(s->objectForKey("float").asFloat(), 2.9f);
        EXPECT_EQ(s->objectForKey("float").asString(), store.objectForKey("float").asString());
    }
}

TEST(DefaultsStoreTest, SetsReachTheDiskTogetherOnSynchronizeOrWhenTheStoreCloses) {
    testsupport::TempDir folder;
    const std::string path = folder.file("UserDefaults.plist");
    {
        FileDefaultsStore store(path);
        // 247 sets with no file yet: sets alone never write.
        for (int i = 0; i < 247; ++i) store.setObjectForKey("key" + std::to_string(i), Value(i));
        EXPECT_FALSE(exists(path));
        EXPECT_TRUE(store.synchronize());
        // A second store on the same path reads what synchronize just put there.
        EXPECT_EQ(FileDefaultsStore(path).objectForKey("key246").asInt(), 246);

        // Nothing changed, nothing written: the file is the same one.
        const auto written = fileId(path);
        EXPECT_TRUE(store.synchronize());
        EXPECT_EQ(fileId(path), written);

        store.setObjectForKey("key0", Value("changed"));
        // A set after synchronize stays in memory only; the file still holds the integer.
        EXPECT_EQ(FileDefaultsStore(path).objectForKey("key0").getType(), Value::Type::INTEGER);
    }
    // Destroying the store at the end of the block wrote the pending change.
    EXPECT_EQ(FileDefaultsStore(path).objectForKey("key0").asString(), "changed");
}

// A screen that writes its values again costs no write to the disk (each one waits for it).
TEST(DefaultsStoreTest, SettingTheValueAlreadyStoredWritesNothingAndAnyDifferenceIsWritten) {
    testsupport::TempDir folder;
    const std::string path = folder.file("UserDefaults.plist");
    // NaN is unequal to itself under ==, yet setting it again must count as no change, so sameness
    // is not a plain numeric comparison.
    const std::vector<std::pair<std::string, Value>> values = {
        {"flag", Value(true)},      {"gold", Value(300)},       {"volume", Value(0.3f)},
        {"best", Value(0.1)},       {"zero", Value(0.0)},       {"name", Value("서울 FC")},
        {"empty", Value("")},       {"nan", Value(std::nan(""))},
    };
    {
        FileDefaultsStore store(path);
        for (const auto& [key, value] : values) store.setObjectForKey(key, value);
        ASSERT_TRUE(store.synchronize());
    }
    FileDefaultsStore store(path);
    // Taken after the reopen, so the id is that of the file the store opened.
    const ino_t written = fileId(path);
    // The values read from the file count as the same as the ones set before.
    for (const auto& [key, value] : values) store.setObjectForKey(key, value);
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(fileId(path), written);

    const std::vector<std::pair<std::string, Value>> changes = {
        {"zero", Value(-0.0)},          // prints as -0
        {"flag", Value(1)},             // the same number of another kind
        {"gold", Value("300")},
        {"volume", Value(0.3)},         // the double nearest 0.3, not the float
        {"name", Value("서울 FC ")},
        {"new", Value(false)},
    };
    ino_t before = written;
    // Each change alone has to produce a new file. Comparison therefore tells apart the sign of
    // zero, a boolean from an integer, a number from its text, a float from a double and a
    // trailing space.
    for (const auto& [key, value] : changes) {
        store.setObjectForKey(key, value);
        EXPECT_TRUE(store.synchronize());
        EXPECT_NE(fileId(path), before) << key;
        before = fileId(path);
    }
}

// Another writer of the format may leave dates, data and integers of any width in the save.
TEST(DefaultsStoreTest, EntriesTheGameDoesNotSetGoBackIntoTheFileAsTheyWere) {
    testsupport::TempDir folder;
    // The save holds dates, data, arrays, integers wider than int and beyond 64 bits, and a real
    // too large for a double.
    const std::string path = folder.write("UserDefaults.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
        "<key>Gold</key><integer>300</integer>\n"
        "<key>when</key><date>2024-05-01T12:00:00Z</date>\n"
        "<key>blob</key><data>AAEC/w==</data>\n"
        "<key>wide</key><integer>1099511627776</integer>\n"
        "<key>top</key><integer>18446744073709551615</integer>\n"
        "<key>list</key><array><integer>1</integer><date>2001-01-01T00:00:00Z</date></array>\n"
        "<key>beyond</key><integer>99999999999999999999</integer>\n"
        "<key>huge</key><real>1e400</real>\n"
        "</dict></plist>\n");
    {
        FileDefaultsStore store(path);
        EXPECT_EQ(store.objectForKey("Gold").asInt(), 300);
        // 2^40 does not fit an int but still reads as a double.
        EXPECT_EQ(store.objectForKey("wide").asDouble(), 1099511627776.0);
        // The largest unsigned 64-bit value clamps to INT_MAX when read as an int.
        EXPECT_EQ(store.objectForKey("top").asInt(), std::numeric_limits<int>::max());
        // A value past 64 bits reads as NONE.
        EXPECT_EQ(store.objectForKey("beyond").getType(), Value::Type::NONE);
        // 1e400 overflows a double and reads as DBL_MAX.
        EXPECT_EQ(store.objectForKey("huge").asDouble(), DBL_MAX);
        EXPECT_EQ(store.objectForKey("when").getType(), Value::Type::NONE);
        store.setObjectForKey("Gold", Value(301));
        EXPECT_TRUE(store.synchronize());
    }
    // Entries the store cannot model do not make the file unreadable, so nothing is moved aside.
    EXPECT_FALSE(exists(path + ".broken"));
    const std::string text = readFile(path);
    // Each entry comes back as its original text, including the ones read as NONE and the array
    // with its date, while only Gold carries the new value.
    for (const char* entry : {"<integer>301</integer>", "<date>2024-05-01T12:00:00Z</date>", "<data>AAEC/w==</data>",
                              "<integer>1099511627776</integer>", "<integer>18446744073709551615</integer>",
                              "<date>2001-01-01T00:00:00Z</date>", "<integer>99999999999999999999</integer>",
                              "<real>1e400</real>"}) {
        EXPECT_NE(text.find(entry), std::string::npos) << entry << " in\n" << text;
    }

    // A value the game sets takes the place of the one it could not read.
    {
        // No synchronize: the destructor writes both sets.
        FileDefaultsStore store(path);
        store.setObjectForKey("when", Value("now"));
        store.setObjectForKey("top", Value(5));
    }
    const FileDefaultsStore reopened(path);
    EXPECT_EQ(reopened.objectForKey("when").asString(), "now");
    EXPECT_EQ(reopened.objectForKey("top").asInt(), 5);
    const std::string replaced = readFile(path);
    // The date and the 64-bit text that were replaced are gone from the file, and untouched
    // entries such as the data remain.
    EXPECT_EQ(replaced.find("2024-05-01"), std::string::npos) << replaced;
    EXPECT_EQ(replaced.find("18446744073709551615"), std::string::npos) << replaced;
    EXPECT_NE(replaced.find("<data>AAEC/w==</data>"), std::string::npos) << replaced;
}

// A save of at most `size` bytes in another writer's compact layout, holding the entries k0 = 0,
// k1 = 1 and so on; the store's own layout (an entry a line, indented) is larger.
std::string compactSave(std::size_t size, int& entries) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>";
    const std::string end = "</dict></plist>";
    // Appends the next entry only while it and the closing tags still fit. The result is at most
    // size bytes, and entries ends as the number of entries written, named k0 to k(entries-1).
    for (entries = 0;; ++entries) {
        const std::string entry =
            "<key>k" + std::to_string(entries) + "</key><integer>" + std::to_string(entries) + "</integer>";
        if (text.size() + entry.size() + end.size() > size) break;
        text += entry;
    }
    return text + end;
}

TEST(DefaultsStoreTest, AFourMegabyteSaveInACompactLayoutIsRewrittenAndReadWholeAtTheNextStart) {
    testsupport::TempDir folder;
    int entries = 0;
    // 4u << 20 is 4,194,304 bytes.
    const std::string path = folder.write("UserDefaults.plist", compactSave(4u << 20, entries));
    {
        FileDefaultsStore store(path);
        ASSERT_EQ(store.objectForKey("k0").asInt(), 0);
        store.setObjectForKey("Zell", Value(5));
        EXPECT_TRUE(store.synchronize());
    }
    // In the store's own layout the same values grow past 5 MiB (5u << 20). A start still has to
    // read that file whole, since it came from a save the store accepted.
    EXPECT_GT(std::filesystem::file_size(path), 5u << 20);

    const FileDefaultsStore reopened(path);
    EXPECT_FALSE(exists(path + ".broken"));
    EXPECT_EQ(reopened.objectForKey("Zell").asInt(), 5);
    int missing = 0;
    // Counts each entry whose value did not come back, so a single expectation reports them all.
    for (int i = 0; i < entries; ++i) missing += (reopened.objectForKey("k" + std::to_string(i)).asInt() != i);
    EXPECT_EQ(missing, 0) << "of " << entries;
}

TEST(DefaultsStoreTest, AWriteLargerThanAStartReadsIsRefusedOnceAndTheFileStaysAsItWas) {
    testsupport::TempDir folder;
    const std::string path = folder.file("UserDefaults.plist");
    {
        FileDefaultsStore store(path);
        store.setObjectForKey("Gold", Value(300));
    }
    const std::string written = readFile(path);
    const ino_t writtenId = fileId(path);
    // One value of exactly kLargestSavedValuesFileBytes characters makes the written file larger
    // than that limit once the surrounding markup is added.
    const std::string huge(engine::kLargestSavedValuesFileBytes, 'x');
    testsupport::CapturedLog log;
    {
        FileDefaultsStore store(path);
        store.setObjectForKey("Gold", Value(301));
        store.setObjectForKey("Huge", Value(huge));
        // The refusal repeats on every synchronize, including after a further set, while the
        // values stay too large.
        EXPECT_FALSE(store.synchronize());
        EXPECT_FALSE(store.synchronize());
        store.setObjectForKey("Win", Value(2));
        EXPECT_FALSE(store.synchronize());
        // The file keeps its bytes and its inode: no partial or replacing write happened.
        EXPECT_TRUE(readFile(path) == written) << "the file changed";
        EXPECT_EQ(fileId(path), writtenId);
        // One log line for the whole run of refusals, not one per call.
        EXPECT_EQ(log.linesContaining(path), 1u) << log.text();
        // Memory still holds the full value that could not be written.
        EXPECT_EQ(store.objectForKey("Huge").asString().size(), huge.size());

        // A set that brings the values back under the limit writes them all.
        store.setObjectForKey("Huge", Value("small"));
        // Back under the limit, every pending change is written together, including Gold and Win
        // from the refused rounds.
        EXPECT_TRUE(store.synchronize());
    }
    const FileDefaultsStore reopened(path);
    EXPECT_EQ(reopened.objectForKey("Gold").asInt(), 301);
    EXPECT_EQ(reopened.objectForKey("Win").asInt(), 2);
    EXPECT_EQ(reopened.objectForKey("Huge").asString(), "small");
}

TEST(DefaultsStoreTest, StringsComeBackByteForByteAndANulByteIsRefused) {
    testsupport::TempDir folder;
    const std::string path = folder.file("UserDefaults.plist");
    // CR and CRLF are normally turned into LF by XML readers, and "&#13; &amp;" would otherwise
    // decode. Control bytes and invalid UTF-8 must also round-trip byte for byte, in values and in
    // a key.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"crlf", "a\r\nb"},
        {"cr", "\r"},
        {"crs", "\r\r\n\n\r"},
        {"lfcr", "x\n\ry"},
        {"reference", "&#13; &amp;"},
        {"controls", "\x01\x1f\x7f\t"},
        {"not utf-8", "\xff\xfe\xc3"},
        {"key with\r\nbreak", "v"},
    };
    {
        FileDefaultsStore store(path);
        for (const auto& [key, text] : strings) store.setObjectForKey(key, Value(text));
        store.setObjectForKey("name", Value("kept"));
        testsupport::CapturedLog log;
        // A value holding NUL is refused and logged, and the earlier value stays.
        store.setObjectForKey("name", Value(std::string("a\0b", 3)));
        // A key holding NUL is refused and logged, and no entry appears under it.
        store.setObjectForKey(std::string("nul\0key", 7), Value("v"));
        EXPECT_EQ(log.linesContaining("NUL"), 2u) << log.text();
        EXPECT_EQ(store.objectForKey("name").asString(), "kept");
        EXPECT_EQ(store.objectForKey(std::string("nul\0key", 7)).getType(), Value::Type::NONE);
    }
    FileDefaultsStore reopened(path);
    for (const auto& [key, text] : strings) EXPECT_EQ(reopened.objectForKey(key).asString(), text) << key;
    EXPECT_EQ(reopened.objectForKey("name").asString(), "kept");

    // A file as earlier versions wrote it reads as it always did.
    folder.write("earlier.plist",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                 "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                 "<plist version=\"1.0\">\n<dict>\n    <key>name</key>\n    <string>one &amp; two\nthree</string>\n"
                 "    <key>gold</key>\n    <integer>300</integer>\n</dict>\n</plist>\n");
    FileDefaultsStore earlier(folder.file("earlier.plist"));
    EXPECT_EQ(earlier.objectForKey("name").asString(), "one & two\nthree");
    EXPECT_EQ(earlier.objectForKey("gold").asInt(), 300);
}

// The child writes values whose parts must agree with each other, and says after each write
// that it has finished one; the parent kills it at once, usually in the middle of the next.
[[noreturn]] void writeUntilKilled(const std::string& path, int doneSignal) {
    FileDefaultsStore store(path);
    for (int round = 1;; ++round) {
        // 20000 copies of one letter chosen by the round number let the reader see both whether
        // the payload is whole and which round wrote it.
        store.setObjectForKey("payload", Value(std::string(20000, static_cast<char>('a' + round % 26))));
        store.setObjectForKey("round", Value(round));
        // The end of a frame: what was set in it goes to the disk together.
        store.synchronize();
        const char done = 1;
        // The byte tells the parent one write is finished. If the pipe fails, _exit ends the child
        // without running destructors or exit handlers.
        if (write(doneSignal, &done, 1) != 1) _exit(1);
    }
}

TEST(DefaultsStoreTest, KillingAWriterLeavesTheOldOrTheNewFileNeverABrokenOne) {
    testsupport::TempDir folder;
    const std::string path = folder.file("UserDefaults.plist");
    {
        FileDefaultsStore store(path);
        store.setObjectForKey("kept", Value("written before any crash"));
    }
    // Twelve kills, each after 1 to 4 finished writes (kill % 4 + 1); kill 5, for example, waits
    // for 2.
    for (int kill = 0; kill < 12; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(path, fds[1]);
        }
        close(fds[1]);
        // Let the writer finish a varying number of writes before the kill.
        char done;
        for (int finished = 0; finished <= kill % 4; ++finished) ASSERT_EQ(read(fds[0], &done, 1), 1);
        // SIGKILL cannot be caught, so the store gets no chance to finish or tidy up its write.
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        close(fds[0]);
        // The next start comes well after the crash: what the writer left is as old as it finds it.
        for (const std::string& name : folderEntries(folder.path())) {
            testsupport::backdate(folder.file(name), kLongAgo);
        }

        FileDefaultsStore survivor(path);
        EXPECT_FALSE(exists(path + ".broken")) << "after kill " << kill;
        // Opening removed the leftover temporary and left only the save.
        EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"UserDefaults.plist"}) << "after kill " << kill;
        EXPECT_EQ(survivor.objectForKey("kept").asString(), "written before any crash");
        const std::string payload = survivor.objectForKey("payload").asString();
        ASSERT_EQ(payload.size(), 20000u);
        EXPECT_EQ(payload.find_first_not_of(payload[0]), std::string::npos);
        // Both values of a round reach the disk in one write.
        const int round = survivor.objectForKey("round").asInt();
        // At least as many rounds reached the disk as the parent waited for.
        EXPECT_GE(round, kill % 4 + 1);
        // The payload letter matches the round, so both values came from the same write.
        EXPECT_EQ(payload[0], 'a' + round % 26) << round;
    }
}

TEST(DefaultsStoreTest, AnUnreadableFileIsMovedAsideUntouchedAndTheStoreStartsEmpty) {
    testsupport::TempDir folder;
    const std::string path = folder.file("UserDefaults.plist");
    {
        FileDefaultsStore store(path);
        store.setObjectForKey("gold", Value(300));
        store.setObjectForKey("name", Value("Turnkick"));
    }
    const std::string valid = readFile(path);
    // Half a valid file, binary junk, an empty file, and a property list whose top level is an
    // array rather than a dict.
    const std::vector<std::string> broken = {
        valid.substr(0, valid.size() / 2),
        std::string("\x00\x01 not xml at all", 17),
        "",
        "<plist version=\"1.0\"><array><integer>1</integer></array></plist>",
    };
    for (std::size_t i = 0; i < broken.size(); ++i) {
        folder.write("UserDefaults.plist", broken[i]);
        FileDefaultsStore store(path);
        EXPECT_EQ(store.objectForKey("gold").getType(), Value::Type::NONE) << "case " << i;
        // Each broken file gets a name of its own, so that none overwrites an earlier one.
        const std::string aside = path + (i == 0 ? ".broken" : ".broken-" + std::to_string(i + 1));
        EXPECT_EQ(readFile(aside), broken[i]) << "case " << i;
        // The file was moved, not copied: nothing is left at the path.
        EXPECT_FALSE(exists(path));

        store.setObjectForKey("fresh", Value(static_cast<int>(i)));
        store.synchronize();
        // After the move, writing at the path works as usual.
        EXPECT_EQ(FileDefaultsStore(path).objectForKey("fresh").asInt(), static_cast<int>(i));
    }
}

TEST(DefaultsStoreTest, APipeADeviceOrAnOversizedFileIsSetAsideAtOnceAndTheStoreStarts) {
    struct Case {
        const char* name;
        const char* reason;  // as the log line gives it
        std::function<void(const std::string& path)> make;
    };
    // The FIFO and the link to /dev/zero are not regular files. The oversized file is 64 MiB (64u
    // << 20), its tail filled with zero bytes by resize_file.
    const Case cases[] = {
        // Opening a FIFO for reading waits for a writer; reading /dev/zero never ends.
        {"a FIFO", "not a regular file", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to /dev/zero", "not a regular file",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"an oversized file", "larger than",
         [](const std::string& path) {
             std::ofstream(path) << "<plist><dict><key>name</key><string>";
             std::filesystem::resize_file(path, 64u << 20);
         }},
    };
    for (const Case& c : cases) {
        testsupport::TempDir folder;
        const std::string path = folder.file("UserDefaults.plist");
        c.make(path);
        testsupport::CapturedLog log;
        {
            // The constructor must return without blocking on the FIFO or reading /dev/zero
            // forever.
            FileDefaultsStore store(path);
            EXPECT_EQ(store.objectForKey("name").getType(), Value::Type::NONE) << c.name;
            store.setObjectForKey("gold", Value(300));
            EXPECT_TRUE(store.synchronize()) << c.name;
        }
        // Whatever lay at the path, FIFO, link or file, was renamed aside, and the new save took
        // its place.
        EXPECT_TRUE(exists(path + ".broken")) << c.name;
        EXPECT_EQ(FileDefaultsStore(path).objectForKey("gold").asInt(), 300) << c.name;
        EXPECT_NE(log.text().find(c.reason), std::string::npos) << c.name << ": " << log.text();
    }
}

TEST(DefaultsStoreTest, OpeningRemovesOnlyTheStoresOwnStaleTemporaryFiles) {
    testsupport::TempDir folder;
    const std::string path = folder.file("UserDefaults.plist");
    // The temporary store is destroyed at the end of this statement, which writes gold.
    FileDefaultsStore(path).setObjectForKey("gold", Value(300));
    // Every file an earlier run left is as old as such files are, except the one being written.
    const std::vector<std::string> stale = {"UserDefaults.plist.tmp-Ab3xYz", "UserDefaults.plist.tmp-000000"};
    std::vector<std::string> others = {
        "UserDefaults.plist.tmp-abc",      // not a name the store makes: too short,
        "UserDefaults.plist.tmp-abcdefg",  // too long,
        "UserDefaults.plist.tmp-ab_cde",   // a character it never uses,
        "Other.plist.tmp-Ab3xYz",          // another file's
        "UserDefaults.plist.broken",
    };
    for (const std::string& name : stale) testsupport::backdate(folder.write(name, "half a write"), kLongAgo);
    for (const std::string& name : others) testsupport::backdate(folder.write(name, "someone else's"), kLongAgo);
    // A folder with the store's temporary name is not something the store made either.
    testsupport::backdate(folder.write("UserDefaults.plist.tmp-Dir123/inside", "x"), kLongAgo);
    testsupport::backdate(folder.file("UserDefaults.plist.tmp-Dir123"), kLongAgo);
    // A temporary written a moment ago stays too: another copy of the game's write under way.
    folder.write("UserDefaults.plist.tmp-Fr35hX", "a write under w");
    // Every entry except the two stale temporaries must survive the open.
    others.insert(others.end(), {"UserDefaults.plist", "UserDefaults.plist.tmp-Dir123", "UserDefaults.plist.tmp-Fr35hX"});
    std::sort(others.begin(), others.end());

    FileDefaultsStore store(path);
    EXPECT_EQ(folderEntries(folder.path()), others);
    EXPECT_EQ(store.objectForKey("gold").asInt(), 300);
}

TEST(DefaultsStoreTest, AFileThatCannotBeReadStaysInPlaceAndNothingIsWrittenOverIt) {
    // What lies at the path, without following links.
    const auto describe = [](const std::string& path) {
        // symlink_status does not follow links, so a self-link or a link to /proc/self/mem is
        // described rather than opened.
        const auto status = std::filesystem::symlink_status(path);
        if (std::filesystem::is_symlink(status)) return "a link to " + std::filesystem::read_symlink(path).string();
        if (std::filesystem::is_directory(status)) return "a folder holding " + folderEntries(path).front();
        return readFile(path);
    };
    struct Case {
        const char* name;
        const char* reason;  // as the log line gives it
        std::function<void(const std::string& path)> make;
    };
    std::vector<Case> cases = {
        {"a folder", "Is a directory",
         [](const std::string& path) { std::filesystem::create_directories(path + "/inside"); }},
        {"a link to itself", "Too many levels of symbolic links",
         [](const std::string& path) { std::filesystem::create_symlink(path, path); }},
        // Reading this file from its start fails in the kernel, as a bad disk block would.
        {"a failing read", "Input/output error",
         [](const std::string& path) { std::filesystem::create_symlink("/proc/self/mem", path); }},
    };
    // Root ignores permission bits, so the unreadable-file case runs only for other users.
    if (geteuid() != 0) {
        cases.push_back({"a file without read permission", "Permission denied", [](const std::string& path) {
                             std::ofstream(path) << "<plist><dict/></plist>";
                             std::filesystem::permissions(path, std::filesystem::perms::owner_write);
                         }});
    }
    for (const Case& c : cases) {
        testsupport::TempDir folder;
        const std::string path = folder.file("UserDefaults.plist");
        c.make(path);
        const auto before = folderEntries(folder.path());
        const std::string described = describe(path);
        testsupport::CapturedLog log;
        // Captured inside the block so the checks run after the destructor has made its last
        // attempt to write.
        Value opened;
        Value held;
        bool synchronized = true;
        {
            FileDefaultsStore store(path);
            opened = store.objectForKey("gold");
            store.setObjectForKey("gold", Value(300));
            synchronized = store.synchronize();
            held = store.objectForKey("gold");
        }
        log.text();
        EXPECT_EQ(opened.getType(), Value::Type::NONE) << c.name;
        EXPECT_EQ(held.asInt(), 300) << c.name;
        // A store that could not read its file refuses to write over it, yet it still holds the
        // set value in memory.
        EXPECT_FALSE(synchronized) << c.name;
        // Nothing was moved aside or created, and what lies at the path is unchanged.
        EXPECT_EQ(folderEntries(folder.path()), before) << c.name;
        EXPECT_EQ(describe(path), described) << c.name;
        EXPECT_NE(log.text().find(c.reason), std::string::npos) << c.name << ": " << log.text();
    }
}

TEST(DefaultsStoreTest, AFolderThatCannotBeWrittenIsReportedOncePerFailureStreak) {
    testsupport::TempDir folder;
    // A plain file named "data" stands where the folder of the save should be.
    const std::string blocker = folder.write("data", "in the way");
    FileDefaultsStore store(folder.file("data/UserDefaults.plist"));
    std::vector<bool> written;
    testsupport::CapturedLog log;
    // A hundred frames that each set a value and fail to write it.
    for (int i = 0; i < 100; ++i) {
        store.setObjectForKey("gold", Value(i));
        written.push_back(store.synchronize());
    }
    // Once the blocker is gone, the next synchronize creates the folder and writes.
    std::filesystem::remove(blocker);
    written.push_back(store.synchronize());
    // Removes the new folder together with the save, then blocks the path again for a second
    // failure streak.
    std::filesystem::remove_all(blocker);
    folder.write("data", "in the way again");
    store.setObjectForKey("gold", Value(100));
    written.push_back(store.synchronize());
    // Synchronize fails again with nothing newly set: the failed change stays pending.
    written.push_back(store.synchronize());

    // 100 failures, one success, then two failures.
    std::vector<bool> expected(100, false);
    expected.insert(expected.end(), {true, false, false});
    EXPECT_EQ(written, expected);
    // One log line for each streak: the success in between ends the first streak.
    EXPECT_EQ(log.linesContaining(store.path()), 2u) << log.text();
    EXPECT_EQ(log.linesContaining("Not a directory"), 2u) << log.text();
}

TEST(DefaultsStoreTest, AnUnwritableFolderKeepsValuesInMemoryAndSynchronizeSaysSo) {
    testsupport::TempDir folder;
    // A plain file where the folder should be: no one, not even root, can make files under it.
    folder.write("not-a-folder", "x");
    FileDefaultsStore store(folder.file("not-a-folder/UserDefaults.plist"));
    store.setObjectForKey("gold", Value(300));
    store.setObjectForKey("gold", Value(301));
    // Memory keeps the latest value even though nothing can reach the disk.
    EXPECT_EQ(store.objectForKey("gold").asInt(), 301);
    EXPECT_FALSE(store.synchronize());
}

TEST(DefaultsStoreTest, SynchronizeWritesWhatAnEarlierFailedSetCouldNot) {
    testsupport::TempDir folder;
    const std::string blocker = folder.write("data", "in the way");
    FileDefaultsStore store(folder.file("data/UserDefaults.plist"));
    // Set while the folder is blocked; the value waits in memory.
    store.setObjectForKey("gold", Value(300));
    std::filesystem::remove(blocker);
    // The later synchronize creates the missing folder and writes the value that was set before.
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(FileDefaultsStore(store.path()).objectForKey("gold").asInt(), 300);
}

TEST(DefaultsStoreTest, TheStandardStoreLivesInTheDataFolderAndCreatesIt) {
    testsupport::TempDir folder;
    const std::string dataFolder = folder.file("nested/turnkick");
    // ScopedEnv sets the data-folder variable for the rest of this test.
    testsupport::ScopedEnv env("TURNKICK_DATA_DIR", dataFolder);
    // Dropping the standard store makes the next standard() build one under the variable's folder.
    engine::DefaultsStore::setStandard(nullptr);
    engine::DefaultsStore::standard()->setObjectForKey("volume", Value(0.75f));
    // Dropping it again destroys that store, which writes the value without any synchronize, into
    // the nested folder it created.
    engine::DefaultsStore::setStandard(nullptr);
    EXPECT_EQ(FileDefaultsStore(dataFolder + "/UserDefaults.plist").objectForKey("volume").asFloat(), 0.75f);
    EXPECT_EQ(engine::DefaultsStore::standard()->objectForKey("volume").asFloat(), 0.75f);
    // Leaves no standard store behind for later tests.
    engine::DefaultsStore::setStandard(nullptr);
}

} // namespace
