/*
 * Tests UserDefault, the singleton over the platform DefaultsStore, and its migration of values
 * out of the legacy XML file in the caches folder. Each test points the data and caches
 * environment variables at fresh temporary folders. restart destroys the singleton and clears the
 * standard store, so the next getInstance sees only the files; this is how a new run is simulated.
 * Legacy values move into the store key by key as they are read, and the legacy file is rewritten
 * without them. The cases cover numeric clamping, older text conversions, failed or oversized
 * rewrites, and legacy paths that are not regular files.
 */
#include "engine/foundation/UserDefault.h"
#include "engine/platform/DefaultsStore.h"
#include "engine/platform/FileDefaultsStore.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::UserDefault;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test gets its own data and caches folders, and a store and singleton opened on them.
class UserDefaultTest : public ::testing::Test {
protected:
    // Members, including the environment overrides, are initialised before this body runs, so the
    // first instance already uses the temporary folders.
    UserDefaultTest() { restart(); }
    ~UserDefaultTest() override {
        UserDefault::destroyInstance();
        // Clearing both after each test keeps a singleton bound to this test's folders from
        // reaching the next test.
        engine::DefaultsStore::setStandard(nullptr);
    }

    // What a new run of the program sees: nothing kept in memory, only the files.
    UserDefault* restart() {
        UserDefault::destroyInstance();
        // Resetting the standard store as well makes the next getInstance read the files instead
        // of an earlier in-memory store.
        engine::DefaultsStore::setStandard(nullptr);
        return UserDefault::getInstance();
    }

    std::string writeLegacy(const std::string& elements) {
        // Writes the legacy XML, with its userDefaultRoot root, into the caches folder and returns
        // the file's path.
        return caches_.write("UserDefault.xml",
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>" + elements +
                                 "</userDefaultRoot>\n");
    }

    // The names of the legacy file's elements, in order; none when the file is gone.
    std::vector<std::string> legacyKeys() {
        std::vector<std::string> keys;
        tinyxml2::XMLDocument document;
        // A missing or unparsable file yields no keys.
        if (document.LoadFile(UserDefault::getLegacyXMLFilePath().c_str()) != tinyxml2::XML_SUCCESS) return keys;
        for (auto* element = document.RootElement()->FirstChildElement(); element;
             element = element->NextSiblingElement()) {
            keys.push_back(element->Name());
        }
        return keys;
    }

    bool legacyExists() { return std::filesystem::exists(UserDefault::getLegacyXMLFilePath()); }

    // Opens a separate store on the same plist, so a test can check what reached the disk without
    // going through the singleton.
    engine::FileDefaultsStore storeOnDisk() { return engine::FileDefaultsStore(data_.file("UserDefaults.plist")); }

    testsupport::TempDir data_;
    testsupport::TempDir caches_;
    // These are declared after the TempDirs, and members initialise in declaration order, so both
    // folders exist before their paths are exported.
    testsupport::ScopedEnv dataEnv_{"TURNKICK_DATA_DIR", data_.path()};
    testsupport::ScopedEnv cachesEnv_{"TURNKICK_CACHE_DIR", caches_.path()};
};

TEST_F(UserDefaultTest, MissingKeysReadTheDefaultAndSetValuesSurviveARestartWithoutFlush) {
    UserDefault* defaults = UserDefault::getInstance();
    EXPECT_FALSE(defaults->getBoolForKey("music"));
    EXPECT_EQ(defaults->getIntegerForKey("gold"), 0);
    EXPECT_EQ(defaults->getIntegerForKey("gold", 42), 42);
    EXPECT_EQ(defaults->getFloatForKey("volume"), 0.0f);
    EXPECT_EQ(defaults->getDoubleForKey("best"), 0.0);
    EXPECT_EQ(defaults->getStringForKey("team"), "");
    EXPECT_EQ(defaults->getStringForKey("team", "Seoul"), "Seoul");

    defaults->setBoolForKey("music", true);
    defaults->setIntegerForKey("gold", 5);
    defaults->setFloatForKey("volume", 0.3f);
    defaults->setDoubleForKey("best", 0.1);
    defaults->setStringForKey("team", "서울 FC");

    // The values are read back after a restart without any flush, so each set must already have
    // been written to the plist.
    defaults = restart();
    EXPECT_TRUE(defaults->getBoolForKey("music"));
    EXPECT_EQ(defaults->getIntegerForKey("gold", 42), 5);
    EXPECT_EQ(defaults->getFloatForKey("volume"), 0.3f);
    EXPECT_EQ(defaults->getDoubleForKey("best"), 0.1);
    EXPECT_EQ(defaults->getStringForKey("team", "Seoul"), "서울 FC");
}

TEST_F(UserDefaultTest, ReadsConvertBetweenKindsAfterARestart) {
    UserDefault* defaults = UserDefault::getInstance();
    defaults->setBoolForKey("on", true);
    defaults->setBoolForKey("off", false);
    defaults->setFloatForKey("positive", 2.9f);
    defaults->setDoubleForKey("negative", -2.9);
    defaults->setIntegerForKey("count", 3);

    defaults = restart();
    // Stored bools read as 1 and 0, floats truncate toward zero (2.9 to 2, -2.9 to -2), and the
    // integer 3 reads as true.
    EXPECT_EQ(defaults->getIntegerForKey("on"), 1);
    EXPECT_EQ(defaults->getIntegerForKey("off", 7), 0);
    EXPECT_EQ(defaults->getIntegerForKey("positive"), 2);
    EXPECT_EQ(defaults->getIntegerForKey("negative"), -2);
    EXPECT_EQ(defaults->getFloatForKey("count"), 3.0f);
    EXPECT_TRUE(defaults->getBoolForKey("count"));
    // The value was stored as a float, so its double reading is the widened float, not 2.9.
    EXPECT_EQ(defaults->getDoubleForKey("positive"), static_cast<double>(2.9f));
}

// A save that another writer, an edit or a restore left with numbers an int cannot hold.
TEST_F(UserDefaultTest, NumbersBeyondTheIntsRangeReadAsItsLimitsAndStayInTheSave) {
    data_.write("UserDefaults.plist",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                "<key>Gold</key><real>1e10</real>"
                "<key>Debt</key><real>-1e10</real>"
                "<key>Lost</key><real>nan</real>"
                "<key>Part</key><real>2.9</real>"
                "<key>Wide</key><integer>1099511627776</integer>"
                "<key>Low</key><integer>-1099511627776</integer>"
                "<key>Top</key><integer>18446744073709551615</integer>"
                "<key>Typed</key><string>99999999999</string>"
                "<key>Huge</key><real>-1e400</real>"
                "<key>Tiny</key><real>1e-400</real>"
                "<key>Win</key><integer>2</integer>"
                "</dict></plist>");
    const struct {
        const char* key;
        int value;
    } cases[] = {
        {"Gold", INT_MAX}, {"Debt", INT_MIN}, {"Lost", 0},        {"Part", 2},     {"Wide", INT_MAX}, {"Low", INT_MIN},
        {"Top", INT_MAX},  {"Typed", INT_MAX}, {"Huge", INT_MIN}, {"Tiny", 0},     {"Win", 2},
    };
    UserDefault* defaults = restart();
    for (const auto& c : cases) EXPECT_EQ(defaults->getIntegerForKey(c.key), c.value) << c.key;
    // Reading as a double keeps the full value; clamping applies only to the int reading.
    EXPECT_EQ(defaults->getDoubleForKey("Wide"), 1099511627776.0);

    // The game writes another value; what it only read goes back into the save unchanged.
    defaults->setIntegerForKey("Win", 3);
    // After writing an unrelated key and restarting, the keys that were only read still hold their
    // original values. The one exception is -1e400, which reads back as -DBL_MAX.
    defaults = restart();
    EXPECT_EQ(defaults->getIntegerForKey("Win"), 3);
    EXPECT_EQ(defaults->getDoubleForKey("Wide"), 1099511627776.0);
    EXPECT_EQ(defaults->getDoubleForKey("Low"), -1099511627776.0);
    EXPECT_EQ(defaults->getIntegerForKey("Top"), INT_MAX);
    EXPECT_EQ(defaults->getDoubleForKey("Gold"), 1e10);
    EXPECT_EQ(defaults->getDoubleForKey("Huge"), -DBL_MAX);
}

TEST_F(UserDefaultTest, ALegacyIntegerTooLongForAnIntReadsAsItsLimit) {
    // Legacy integers too long for an int clamp the same way, yet the migrated value still reads
    // as the full double after a restart.
    writeLegacy("<Gold>99999999999</Gold><Debt>-99999999999</Debt>");
    UserDefault* defaults = restart();
    EXPECT_EQ(defaults->getIntegerForKey("Gold"), INT_MAX);
    EXPECT_EQ(defaults->getIntegerForKey("Debt"), INT_MIN);
    EXPECT_EQ(restart()->getDoubleForKey("Gold"), 99999999999.0);
}

TEST_F(UserDefaultTest, TheLegacyFileMigratesKeyByKeyAndIsDeletedAfterItsLast) {
    writeLegacy("<Gold>300</Gold><Win>2</Win>");
    UserDefault* defaults = restart();

    EXPECT_EQ(defaults->getIntegerForKey("Gold"), 300);
    // Reading Gold migrated it: the legacy file now holds only Win, and the plist already has
    // Gold.
    EXPECT_EQ(legacyKeys(), std::vector<std::string>{"Win"});
    EXPECT_EQ(storeOnDisk().objectForKey("Gold").asInt(), 300);

    defaults = restart();
    EXPECT_EQ(defaults->getIntegerForKey("Gold"), 300);
    EXPECT_EQ(defaults->getIntegerForKey("Win"), 2);
    // Once the last key has migrated, the file still exists but is empty. It is deleted only on a
    // later lookup, which falls back to the default.
    EXPECT_TRUE(legacyExists());
    EXPECT_TRUE(legacyKeys().empty());

    EXPECT_EQ(defaults->getStringForKey("anything", "x"), "x");
    EXPECT_FALSE(legacyExists());
    EXPECT_EQ(defaults->getIntegerForKey("Win"), 2);
}

TEST_F(UserDefaultTest, LegacyTextsConvertAsOlderVersionsWroteThem) {
    writeLegacy("<on>true</on><upper>TRUE</upper><one>1</one><count>42abc</count><ratio>2.5</ratio>"
                "<tenth>0.1</tenth><name> spaced &amp; escaped </name>");
    UserDefault* defaults = restart();
    EXPECT_TRUE(defaults->getBoolForKey("on"));
    // Only lowercase "true" reads as true; "TRUE" and "1" read false even with a true default.
    // "42abc" yields its leading digits, 42.
    EXPECT_FALSE(defaults->getBoolForKey("upper", true));
    EXPECT_FALSE(defaults->getBoolForKey("one", true));
    EXPECT_EQ(defaults->getIntegerForKey("count"), 42);
    EXPECT_EQ(defaults->getFloatForKey("ratio"), 2.5f);
    EXPECT_EQ(defaults->getDoubleForKey("tenth"), 0.1);
    EXPECT_EQ(defaults->getStringForKey("name"), " spaced & escaped ");

    // Each value now reads, in the kind it was taken as, from the store.
    EXPECT_TRUE(legacyKeys().empty());
    defaults = restart();
    // After a restart each value comes from the store in the kind it was first read as, so "upper"
    // stays false.
    EXPECT_FALSE(defaults->getBoolForKey("upper", true));
    EXPECT_EQ(defaults->getIntegerForKey("count"), 42);
    EXPECT_EQ(defaults->getStringForKey("name"), " spaced & escaped ");
}

TEST_F(UserDefaultTest, WritingAKeyStillInTheLegacyFileDropsItsLegacyValue) {
    writeLegacy("<Gold>300</Gold><Win>2</Win>");
    UserDefault* defaults = restart();
    // Setting a key that is still in the legacy file removes it there, so the old 300 cannot
    // return on a later read.
    defaults->setIntegerForKey("Gold", 5);
    EXPECT_EQ(legacyKeys(), std::vector<std::string>{"Win"});
    EXPECT_EQ(defaults->getIntegerForKey("Gold"), 5);
    EXPECT_EQ(restart()->getIntegerForKey("Gold"), 5);
}

TEST_F(UserDefaultTest, ALegacyElementWithoutTextIsDroppedAndTheStoreAnswers) {
    // This value is stored before the legacy file exists, so after the restart it is read from the
    // plist.
    engine::DefaultsStore::standard()->setObjectForKey("Stored", engine::Value(9));
    writeLegacy("<Stored/><Blank></Blank><Other>1</Other>");
    UserDefault* defaults = restart();
    // The empty elements are dropped from the legacy file without overriding the stored 9, and
    // Blank, which has no value, yields its default.
    EXPECT_EQ(defaults->getIntegerForKey("Stored"), 9);
    EXPECT_EQ(defaults->getIntegerForKey("Blank", 7), 7);
    EXPECT_EQ(legacyKeys(), std::vector<std::string>{"Other"});
}

TEST_F(UserDefaultTest, ALegacyValueLeavesTheFileOnlyOnceTheStoreHasItOnDisk) {
    writeLegacy("<Gold>300</Gold><Win>2</Win>");
    data_.write("blocked", "a file where the data folder should be");
    int gold = 0;
    int win = 0;
    int goldAgain = 0;
    std::vector<std::string> keysLeft;
    std::size_t linesAboutTheLegacyFile = 0;
    {
        // Pointing the data folder at a regular file leaves the store unable to write, while the
        // legacy file stays writable.
        testsupport::ScopedEnv unwritable("TURNKICK_DATA_DIR", data_.file("blocked"));
        UserDefault* defaults = restart();
        testsupport::CapturedLog log;
        gold = defaults->getIntegerForKey("Gold");
        defaults->setIntegerForKey("Win", 5);
        win = defaults->getIntegerForKey("Win");
        goldAgain = defaults->getIntegerForKey("Gold");
        keysLeft = legacyKeys();
        // Counted inside the scope so only this run's log is seen: exactly one line names the
        // legacy file.
        linesAboutTheLegacyFile = log.linesContaining(UserDefault::getLegacyXMLFilePath());
    }
    EXPECT_EQ(gold, 300);
    // The value set in this run answers, not the older one still in the file.
    EXPECT_EQ(win, 5);
    EXPECT_EQ(goldAgain, 300);
    // Nothing left the legacy file, because the store never got the values onto disk.
    EXPECT_EQ(keysLeft, (std::vector<std::string>{"Gold", "Win"}));
    EXPECT_EQ(linesAboutTheLegacyFile, 1u);

    // A later run whose store can write moves the value as usual.
    UserDefault* defaults = restart();
    EXPECT_EQ(defaults->getIntegerForKey("Gold"), 300);
    EXPECT_EQ(legacyKeys(), std::vector<std::string>{"Win"});
    EXPECT_EQ(storeOnDisk().objectForKey("Gold").asInt(), 300);
}

TEST_F(UserDefaultTest, ARewriteOfTheLegacyFileThatStopsHalfwayLosesNoValue) {
    const std::string padding(64 * 1024, 'x');
    // The 64 KB padding makes the legacy rewrite exceed the child's 32 KB limit, while the plist
    // holding one small value fits.
    writeLegacy("<Gold>300</Gold><Win>2</Win><Pad>" + padding + "</Pad>");
    // A child whose files may not grow past 32 KB: the store's small file is written, the
    // legacy file's rewrite runs out of room halfway, as on a full disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ turns writes past the limit into failed writes instead of killing the
        // child.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 32 * 1024;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        // The exit code carries the result: 0 only when Gold still read as 300 despite the failed
        // rewrite.
        _exit(UserDefault::getInstance()->getIntegerForKey("Gold") == 300 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    // The parent's fresh start must still find every value in one of the two files after the
    // interrupted rewrite.
    UserDefault* defaults = restart();
    EXPECT_EQ(defaults->getIntegerForKey("Win"), 2);
    EXPECT_EQ(defaults->getStringForKey("Pad"), padding);
    EXPECT_EQ(defaults->getIntegerForKey("Gold"), 300);
}

// Another writer's compact layout: rewritten one element a line, the file grows past 4 MiB.
TEST_F(UserDefaultTest, AFourMegabyteLegacyFileInACompactLayoutIsReadWholeAfterARewrite) {
    std::string elements;
    int entries = 0;
    // Elements are appended until the text is about 200 bytes short of 4 MiB, so the file stays
    // under 4 MiB.
    for (; elements.size() < (4u << 20) - 200; ++entries) {
        const std::string n = std::to_string(entries);
        elements += "<k" + n + ">" + n + "</k" + n + ">";
    }
    const std::string path = writeLegacy(elements);
    ASSERT_LE(std::filesystem::file_size(path), 4u << 20);

    UserDefault* defaults = restart();
    defaults->setIntegerForKey("k0", -7);
    defaults->flush();
    // The rewrite puts one element per line, pushing the file past 4 MiB; the next start must
    // still read all of it.
    EXPECT_GT(std::filesystem::file_size(path), 4u << 20);

    defaults = restart();
    EXPECT_EQ(defaults->getIntegerForKey("k0"), -7);
    EXPECT_EQ(defaults->getIntegerForKey("k1", -1), 1);
    EXPECT_EQ(defaults->getIntegerForKey(("k" + std::to_string(entries - 1)).c_str(), -1), entries - 1);
}

// Raw ">" in a text is written back as "&gt;": this file would grow four times.
TEST_F(UserDefaultTest, ALegacyRewriteLargerThanAStartReadsIsRefusedAndTheFileStaysAsItWas) {
    const std::string path =
        writeLegacy("<Gold>300</Gold><Pad>" + std::string(engine::kLargestSavedValuesFileBytes / 4, '>') + "</Pad>");
    const std::string before = readFile(path);
    ASSERT_LE(before.size(), engine::kLargestSavedValuesFileBytes);

    testsupport::CapturedLog log;
    UserDefault* defaults = restart();
    EXPECT_EQ(defaults->getIntegerForKey("Gold"), 300);
    defaults->setIntegerForKey("Gold", 301);
    EXPECT_EQ(defaults->getIntegerForKey("Gold"), 301);
    // The rewrite is refused, so the legacy file is unchanged byte for byte, and one log line
    // names it. The new value still reaches the store.
    EXPECT_TRUE(readFile(path) == before) << "the file changed";
    EXPECT_EQ(log.linesContaining(path), 1u) << log.text();
    // After the restart, 301 comes from the store; the 300 still in the legacy file does not
    // answer.
    EXPECT_EQ(restart()->getIntegerForKey("Gold"), 301);
}

TEST_F(UserDefaultTest, AnUnreadableLegacyFileIsKeptAndTheStoreAnswers) {
    // Neither an empty file nor non-XML text parses, so each is left in place and the store
    // answers.
    for (const std::string text : {"", "not xml at all"}) {
        const std::string path = caches_.write("UserDefault.xml", text);
        UserDefault* defaults = restart();
        defaults->setIntegerForKey("Gold", 5);
        EXPECT_EQ(defaults->getIntegerForKey("Gold"), 5) << '"' << text << '"';
        EXPECT_TRUE(std::filesystem::exists(path));
    }
}

// A legacy file that is a FIFO or a link to a device is refused without reading: opening the
// one waits for a writer, reading the other never ends.
TEST_F(UserDefaultTest, ALegacyFileThatIsNoRegularFileIsKeptAndNeverBlocks) {
    // mkfifo creates a named pipe; the symlink points at a device that never ends.
    const std::function<void(const std::string&)> makers[] = {
        [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
        [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
    };
    for (const auto& make : makers) {
        const std::string path = caches_.file("UserDefault.xml");
        std::filesystem::remove(path);
        make(path);
        testsupport::CapturedLog log;
        UserDefault* defaults = restart();
        EXPECT_EQ(defaults->getIntegerForKey("Gold", 7), 7);
        EXPECT_EQ(defaults->getIntegerForKey("Zell", 3), 3);
        // The path is still a FIFO or a symlink, so nothing replaced or removed it.
        EXPECT_TRUE(std::filesystem::is_fifo(path) || std::filesystem::is_symlink(path));
        EXPECT_NE(log.text().find("not a regular file"), std::string::npos) << log.text();
        // find and rfind agree only when the phrase appears at most once, so the read failure is
        // logged no more than once across two lookups.
        EXPECT_EQ(log.text().find("can not read xml file"), log.text().rfind("can not read xml file"))
            << "said once: " << log.text();
    }
}

} // namespace
