// The cloud key-value store stand-in: typed reads of what is there and what is not, exact values
// through the file, key-by-key merging with another device on the same file, and files it cannot
// read or write.

#include "host/services/CloudKeyValueStore.h"

#include "tests/support/CapturedLog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace {

using host::CloudKeyValueStore;

/// A clock the test sets: microseconds since 1970.
struct TestClock {
    std::int64_t now = 1000;
    // The returned function reads now each time it is called, so changing now between sets gives
    // each set its own time; it holds this, so the clock must outlive every store given it.
    CloudKeyValueStore::Clock function() {
        return [this] { return now; };
    }
};

TEST(CloudKeyValueStoreTest, ReadsMissingKeysAndOtherTypesAsTheirEmptyValues) {
    testsupport::TempDir folder;
    CloudKeyValueStore store(folder.file(CloudKeyValueStore::kFileName));
    store.setBool("on", true);
    store.setBool("off", false);
    store.setDouble("number", 2.5);
    store.setDouble("zero", 0.0);
    store.setString("text", "12");
    struct Case {
        const char* key;
        double asDouble;
        const char* asString;
        bool asBool;
    };
    // A read of another type gives the asked type's empty value, with bools and numbers crossing
    // over: true reads as 1.0, 2.5 reads as true and 0.0 as false, while the text "12" reads as
    // 0.0 and false.
    const Case cases[] = {
        {"missing", 0.0, "", false}, {"on", 1.0, "", true},  {"off", 0.0, "", false},
        {"number", 2.5, "", true},   {"zero", 0.0, "", false}, {"text", 0.0, "12", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.getDouble(c.key), c.asDouble) << c.key;
        EXPECT_EQ(store.getString(c.key), c.asString) << c.key;
        EXPECT_EQ(store.getBool(c.key), c.asBool) << c.key;
    }
    // A stored false and a missing key both read as false; only contains tells them apart.
    EXPECT_FALSE(store.contains("missing"));
    EXPECT_TRUE(store.contains("off"));
}

TEST(CloudKeyValueStoreTest, KeepsEveryValueExactlyThroughTheFile) {
    testsupport::TempDir folder;
    const std::string path = folder.file(CloudKeyValueStore::kFileName);
    // Values that need all their digits to come back: 1/3 and 0.1 are not exact in binary, -0.0
    // must keep its sign, and max and denorm_min sit at the ends of the range.
    const double doubles[] = {137.5,
                              1.0 / 3,
                              0.1,
                              -0.0,
                              2147483647.0,
                              -2147483648.0,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min(),
                              static_cast<double>(0.7f)};
    // Texts with tabs, line breaks, quotes, a backslash, a carriage return and non-ASCII letters,
    // in keys that also hold a tab, all of which must survive a file whose fields are split by
    // tabs and lines.
    const std::string texts[] = {"", "FC 서울", "青物屋\tthe \"Greens\"\nline two\\", "a\rb"};
    {
        CloudKeyValueStore store(path);
        for (std::size_t i = 0; i < std::size(doubles); ++i) store.setDouble("d" + std::to_string(i), doubles[i]);
        for (std::size_t i = 0; i < std::size(texts); ++i) store.setString("s\t" + std::to_string(i), texts[i]);
        store.setBool("flag", true);
        // The store goes out of scope after writing, so the reopened store can learn the values
        // only from the file.
        ASSERT_TRUE(store.synchronize());
    }
    CloudKeyValueStore reopened(path);
    for (std::size_t i = 0; i < std::size(doubles); ++i) {
        const double read = reopened.getDouble("d" + std::to_string(i));
        EXPECT_EQ(read, doubles[i]) << i;
        // EXPECT_EQ holds -0.0 and 0.0 equal, so the sign is compared on its own.
        EXPECT_EQ(std::signbit(read), std::signbit(doubles[i])) << i;
    }
    for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(reopened.getString("s\t" + std::to_string(i)), texts[i]);
    EXPECT_TRUE(reopened.getBool("flag"));
}

TEST(CloudKeyValueStoreTest, NothingReachesTheFileBeforeASynchronise) {
    testsupport::TempDir folder;
    const std::string path = folder.file(CloudKeyValueStore::kFileName);
    CloudKeyValueStore store(path);
    store.setDouble("Gold", 300);
    // A second store reads the file when made, so it sees 0.0 until the first one has
    // synchronised.
    EXPECT_EQ(CloudKeyValueStore(path).getDouble("Gold"), 0.0);
    ASSERT_TRUE(store.synchronize());
    EXPECT_EQ(CloudKeyValueStore(path).getDouble("Gold"), 300.0);
}

TEST(CloudKeyValueStoreTest, MergesAnotherDevicesValuesKeyByKeyTheLastSetWinning) {
    testsupport::TempDir folder;
    const std::string path = folder.file(CloudKeyValueStore::kFileName);
    TestClock clock;
    CloudKeyValueStore phone(path, clock.function());
    CloudKeyValueStore pad(path, clock.function());

    // Times per key: Gold at 10 on the phone and 20 on the pad, Zell at 30 on the phone and 25 on
    // the pad; the later time wins each key, so Gold is 200 and Zell is 7.
    clock.now = 10;
    phone.setDouble("Gold", 100);   // overtaken by the pad's later value
    phone.setString("Name", "Kim"); // the phone's alone
    clock.now = 20;
    pad.setDouble("Gold", 200);
    pad.setBool("FX", true);        // the pad's alone
    clock.now = 30;
    phone.setDouble("Zell", 7);     // newer than the pad's, though the pad synchronises last
    clock.now = 25;
    pad.setDouble("Zell", 9);

    // The phone writes its values, the pad merges them with its own and writes, then the phone
    // reads back what the pad added, so both devices end with the same four keys.
    ASSERT_TRUE(phone.synchronize());
    ASSERT_TRUE(pad.synchronize());
    ASSERT_TRUE(phone.synchronize());
    for (const CloudKeyValueStore* device : {&phone, &pad}) {
        EXPECT_EQ(device->getDouble("Gold"), 200.0);
        EXPECT_EQ(device->getString("Name"), "Kim");
        EXPECT_TRUE(device->getBool("FX"));
        EXPECT_EQ(device->getDouble("Zell"), 7.0);
    }
    // A store opened afresh finds the merged values in the file.
    CloudKeyValueStore third(path);
    EXPECT_EQ(third.getDouble("Gold"), 200.0);
    EXPECT_EQ(third.getDouble("Zell"), 7.0);
}

TEST(CloudKeyValueStoreTest, AFileItCannotWriteOrReadAnswersFalseAndKeepsThisDevicesValues) {
    testsupport::TempDir folder;
    const std::string blocker = folder.write("data", "a file where the folder should be");
    testsupport::CapturedLog log;
    // A path below a regular file cannot be made, so synchronize answers false while the value set
    // in memory stays.
    CloudKeyValueStore unwritable(blocker + "/" + CloudKeyValueStore::kFileName);
    unwritable.setDouble("Gold", 5);
    EXPECT_FALSE(unwritable.synchronize());
    EXPECT_EQ(unwritable.getDouble("Gold"), 5.0);

    const std::string folderInPlace = folder.file("folder");
    std::filesystem::create_directories(folderInPlace);
    // A folder stands where the file should be, so reading fails and synchronize must not replace
    // it.
    CloudKeyValueStore unreadable(folderInPlace);
    unreadable.setDouble("Gold", 6);
    EXPECT_FALSE(unreadable.synchronize());
    EXPECT_EQ(unreadable.getDouble("Gold"), 6.0);
    EXPECT_TRUE(std::filesystem::is_directory(folderInPlace)) << "nothing written over what cannot be read";
    // Only the first store fails to write, so one write failure is logged; the read failure may be
    // logged more than once.
    EXPECT_EQ(log.linesContaining("Cloud store: cannot write"), 1u) << log.text();
    EXPECT_GE(log.linesContaining("Cloud store: cannot read"), 1u) << log.text();
}

TEST(CloudKeyValueStoreTest, LeavesOutLinesThatAreNotValuesAndSaysWhere) {
    testsupport::TempDir folder;
    const std::string path = folder.write(CloudKeyValueStore::kFileName,
                                          "# header\n"
                                          "Gold\tdouble\t300\t5\n"
                                          "Zell\tdouble\tlots\t5\n"
                                          "FX\tbool\tyes\t5\n"
                                          "Win\tinteger\t3\t5\n"
                                          "short line\n"
                                          "Name\tstring\tKim\t5\n");
    testsupport::CapturedLog log;
    CloudKeyValueStore store(path);
    EXPECT_EQ(store.getDouble("Gold"), 300.0);
    EXPECT_EQ(store.getString("Name"), "Kim");
    EXPECT_FALSE(store.contains("Zell"));
    EXPECT_FALSE(store.contains("FX"));
    EXPECT_FALSE(store.contains("Win"));
    for (int line : {3, 4, 5, 6}) {
        EXPECT_EQ(log.linesContaining(" line " + std::to_string(line) + " is not a value; left out"), 1u) << line;
    }
}

} // namespace
