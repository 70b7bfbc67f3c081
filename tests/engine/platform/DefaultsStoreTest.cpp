#include "engine/platform/DefaultsStore.h"
#include "engine/platform/FileDefaultsStore.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::FileDefaultsStore;
using engine::Value;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path) { return std::filesystem::exists(path); }

template <typename Number>
bool sameBits(Number a, Number b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(DefaultsStoreTest, ValuesSurviveAReopenWithoutSynchronizeExactlyAndWithTheirKeys) {
    testsupport::TempDir folder;
    const std::string path = folder.file("UserDefaults.plist");
    const std::vector<float> floats = {0.1f, -1.0f / 3.0f, FLT_MAX, FLT_TRUE_MIN, -0.0f,
                                       std::numeric_limits<float>::infinity()};
    const std::vector<double> doubles = {0.1, 1.0 / 3.0, DBL_MAX, DBL_TRUE_MIN, -0.0, 6.02214076e23};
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
    FileDefaultsStore reopened(path);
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

// The child writes values whose parts must agree with each other, and says after each write
// that it has finished one; the parent kills it at once, usually in the middle of the next.
[[noreturn]] void writeUntilKilled(const std::string& path, int doneSignal) {
    FileDefaultsStore store(path);
    for (int round = 1;; ++round) {
        store.setObjectForKey("payload", Value(std::string(20000, static_cast<char>('a' + round % 26))));
        store.setObjectForKey("round", Value(round));
        const char done = 1;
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
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        close(fds[0]);

        FileDefaultsStore survivor(path);
        EXPECT_FALSE(exists(path + ".broken")) << "after kill " << kill;
        EXPECT_EQ(survivor.objectForKey("kept").asString(), "written before any crash");
        const std::string payload = survivor.objectForKey("payload").asString();
        ASSERT_EQ(payload.size(), 20000u);
        EXPECT_EQ(payload.find_first_not_of(payload[0]), std::string::npos);
        // The kill may fall between the two sets: the payload may be one round ahead.
        const int round = survivor.objectForKey("round").asInt();
        EXPECT_GE(round, 1);
        EXPECT_TRUE(payload[0] == 'a' + round % 26 || payload[0] == 'a' + (round + 1) % 26) << round;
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
        EXPECT_FALSE(exists(path));

        store.setObjectForKey("fresh", Value(static_cast<int>(i)));
        EXPECT_EQ(FileDefaultsStore(path).objectForKey("fresh").asInt(), static_cast<int>(i));
    }
}

TEST(DefaultsStoreTest, AnUnwritableFolderKeepsValuesInMemoryAndSynchronizeSaysSo) {
    testsupport::TempDir folder;
    // A plain file where the folder should be: no one, not even root, can make files under it.
    folder.write("not-a-folder", "x");
    FileDefaultsStore store(folder.file("not-a-folder/UserDefaults.plist"));
    store.setObjectForKey("gold", Value(300));
    store.setObjectForKey("gold", Value(301));
    EXPECT_EQ(store.objectForKey("gold").asInt(), 301);
    EXPECT_FALSE(store.synchronize());
}

TEST(DefaultsStoreTest, SynchronizeWritesWhatAnEarlierFailedSetCouldNot) {
    testsupport::TempDir folder;
    const std::string blocker = folder.write("data", "in the way");
    FileDefaultsStore store(folder.file("data/UserDefaults.plist"));
    store.setObjectForKey("gold", Value(300));
    std::filesystem::remove(blocker);
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(FileDefaultsStore(store.path()).objectForKey("gold").asInt(), 300);
}

TEST(DefaultsStoreTest, TheStandardStoreLivesInTheDataFolderAndCreatesIt) {
    testsupport::TempDir folder;
    const std::string dataFolder = folder.file("nested/turnkick");
    testsupport::ScopedEnv env("TURNKICK_DATA_DIR", dataFolder);
    engine::DefaultsStore::setStandard(nullptr);
    engine::DefaultsStore::standard()->setObjectForKey("volume", Value(0.75f));
    engine::DefaultsStore::setStandard(nullptr);
    EXPECT_EQ(FileDefaultsStore(dataFolder + "/UserDefaults.plist").objectForKey("volume").asFloat(), 0.75f);
    EXPECT_EQ(engine::DefaultsStore::standard()->objectForKey("volume").asFloat(), 0.75f);
    engine::DefaultsStore::setStandard(nullptr);
}

} // namespace
