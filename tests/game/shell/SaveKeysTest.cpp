/*
 * Tests the save-key schema and the saved-values store behind it. Helper lookups scan
 * SaveKeys::allEntries. The schema tests count entries by type and backup flag, check spellings,
 * and check where the indexes go. The round-trip tests give every key a distinct non-default value
 * of its type, reopen the store and read each value back. A last test plants a truncated property
 * list and expects it to be logged and moved aside, with defaults read in its place.
 */
#include "game/shell/GameDataManager.h"
#include "game/shell/SaveKeys.h"
#include "tests/game/shell/SaveStoreFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

using engine::UserDefault;

// A set drops duplicates, so a size below the entry count means some name is declared twice.
std::set<std::string> allNames() {
    std::set<std::string> names;
    for (const SaveEntry& entry : SaveKeys::allEntries()) names.insert(entry.name);
    return names;
}

const SaveEntry* findEntry(const std::string& name) {
    for (const SaveEntry& entry : SaveKeys::allEntries()) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// Counts non-overlapping "%d" places by resuming the search two characters past each hit, so a
// pattern holding "%d" twice gives 2.
int countPlaces(const char* pattern) {
    int places = 0;
    for (const char* at = std::strstr(pattern, "%d"); at != nullptr; at = std::strstr(at + 2, "%d")) ++places;
    return places;
}

// Reads the whole file in binary mode so the bytes compare exactly. A missing file yields an empty
// string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The backed-up counts 192 + 40 + 4 + 11 make the 247 in the test's name, and the 48 other entries
// bring the total to 295.
TEST(SaveSchema, Holds295NamesOfWhich247AreBackedUpByType) {
    const std::vector<SaveEntry>& entries = SaveKeys::allEntries();
    EXPECT_EQ(entries.size(), 295u);
    EXPECT_EQ(allNames().size(), entries.size()) << "a name is declared twice";

    std::map<std::pair<bool, SaveType>, int> counts;
    for (const SaveEntry& entry : entries) ++counts[{entry.backedUp, entry.type}];
    EXPECT_EQ((counts[{true, SaveType::INT}]), 192);
    EXPECT_EQ((counts[{true, SaveType::FLOAT}]), 40);
    EXPECT_EQ((counts[{true, SaveType::STRING}]), 4);
    EXPECT_EQ((counts[{true, SaveType::BOOL}]), 11);
    EXPECT_EQ((counts[{false, SaveType::INT}] + counts[{false, SaveType::FLOAT}] +
               counts[{false, SaveType::STRING}] + counts[{false, SaveType::BOOL}]),
              48);

    // Each pattern's declared ranges match its "%d" places.
    for (const SaveKey* key : SaveKeys::kSchema) EXPECT_EQ(countPlaces(key->pattern), key->indexCount()) << key->pattern;
}

TEST(SaveSchema, NamesAreSpelledAsStoredWithTheirTypeAndBackupFlag) {
    struct Case {
        const char* name;
        SaveType type;
        bool backedUp;
    };
    const Case cases[] = {
        {"STEMINA", SaveType::INT, true},           {"Hair2ColorR1", SaveType::INT, false},
        {"ExHair2Color_G1", SaveType::INT, false},  {"ExMAXTier", SaveType::INT, true},
        {"MatchEnemyFormation28", SaveType::INT, true}, {"PVPSkinColor_B10", SaveType::FLOAT, true},
        {"MatchEnemyType1", SaveType::INT, true},   {"MyColor22", SaveType::FLOAT, true},
        {"isReview", SaveType::BOOL, true},         {"isMoreReward", SaveType::BOOL, false},
        {"MoreRewardTime", SaveType::STRING, false}, {"PVPName", SaveType::STRING, true},
        {"PVPIndex", SaveType::INT, false},         {"1pFormation", SaveType::INT, false},
        {"PVPHairColor_B10", SaveType::INT, true},  {"selectLeague", SaveType::INT, true},
        {"CreditedTransactions", SaveType::STRING, false},
    };
    for (const Case& c : cases) {
        const SaveEntry* entry = findEntry(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->type, c.type) << c.name;
        EXPECT_EQ(entry->backedUp, c.backedUp) << c.name;
    }
    // Near misses of the same keys, and indexes just past a range, do not exist.
    const std::set<std::string> names = allNames();
    // Each absent name differs from a present one by spelling, case or an underscore, or by an
    // index just outside its range, such as MatchEnemyFormation29 or MatchEnemyType0.
    for (const char* absent : {"STAMINA", "Hair2Color_R1", "ExHair2ColorG1", "ExMaxTier", "MatchEnemyFormation29",
                               "MatchEnemyType0", "PVPSkinColor_B11", "Hair2Type0", "ExHair3Type0", "MyColor30"}) {
        EXPECT_EQ(names.count(absent), 0u) << absent;
    }
    // The formatters put the indexes where the stored names have them.
    EXPECT_EQ(SaveKeys::kMyColor.name(1, 2), "MyColor12");
    EXPECT_EQ(SaveKeys::kExHairColorG.name(2, 1), "ExHair2Color_G1");
    EXPECT_EQ(SaveKeys::kHair2ColorR.name(1), "Hair2ColorR1");
}

// The value a test writes to the n-th key of a type: never the getter's default, different for
// every key, and the hard cases first (the int limits, floats that decimal text cannot hold,
// Korean and Japanese text with XML's special characters).
int intValue(int n) {
    if (n == 0) return std::numeric_limits<int>::min();
    if (n == 1) return std::numeric_limits<int>::max();
    // The sign alternates with n's parity in steps of 1009: n = 2 gives 2018 and n = 3 gives
    // -3027. Since n is at least 2 here, the value is never 0 and never repeats.
    return n % 2 == 0 ? n * 1009 : -n * 1009;
}
float floatValue(int n) {
    if (n == 0) return 137.5f;
    if (n == 1) return 1.0f / 3.0f;
    // Later floats are n + 0.1, for example 2.1 for n = 2, so none equals 0 or another.
    return static_cast<float>(n) + 0.1f;
}
std::string stringValue(int n) {
    static const char* const texts[] = {"서울 <FC> & \"팀\" 'A'", "東京 ]]> &amp; <b>チーム</b>", "  spaced  ",
                                        "line\nbreak\ttab"};
    // From n = 4 on, the ordinal is appended to the text, so n = 5 gives texts[1] followed by "5".
    // This keeps every value distinct.
    return texts[n % 4] + std::string(n < 4 ? "" : std::to_string(n));
}

using Ordinals = std::map<SaveType, int>;

// Every BOOL key is written true, the one value unlike the getter's false default, so bools ignore
// n.
void writeValue(UserDefault* store, const SaveEntry& entry, int n) {
    const char* key = entry.name.c_str();
    switch (entry.type) {
    case SaveType::BOOL:
        store->setBoolForKey(key, true);
        break;
    case SaveType::INT:
        store->setIntegerForKey(key, intValue(n));
        break;
    case SaveType::FLOAT:
        store->setFloatForKey(key, floatValue(n));
        break;
    case SaveType::STRING:
        store->setStringForKey(key, stringValue(n));
        break;
    }
}

void expectValue(UserDefault* store, const SaveEntry& entry, int n) {
    const char* key = entry.name.c_str();
    switch (entry.type) {
    case SaveType::BOOL:
        EXPECT_TRUE(store->getBoolForKey(key)) << key;
        break;
    case SaveType::INT:
        EXPECT_EQ(store->getIntegerForKey(key), intValue(n)) << key;
        break;
    case SaveType::FLOAT: {
        const float read = store->getFloatForKey(key);
        const float written = floatValue(n);
        // Floats are compared bit for bit, so a value that comes back as a neighbouring float
        // fails even if it prints the same.
        EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0) << key << ": " << read << " vs " << written;
        break;
    }
    case SaveType::STRING:
        EXPECT_EQ(store->getStringForKey(key), stringValue(n)) << key;
        break;
    }
}

using SaveRoundTrip = SaveStoreTest;

TEST_F(SaveRoundTrip, AFreshStoreReadsEveryKeyAsItsGettersDefault) {
    UserDefault* store = UserDefault::getInstance();
    for (const SaveEntry& entry : SaveKeys::allEntries()) {
        const char* key = entry.name.c_str();
        switch (entry.type) {
        case SaveType::BOOL:
            EXPECT_FALSE(store->getBoolForKey(key)) << key;
            break;
        case SaveType::INT:
            EXPECT_EQ(store->getIntegerForKey(key), 0) << key;
            break;
        case SaveType::FLOAT:
            EXPECT_EQ(store->getFloatForKey(key), 0.0f) << key;
            break;
        case SaveType::STRING:
            EXPECT_EQ(store->getStringForKey(key), "") << key;
            break;
        }
    }
}

TEST_F(SaveRoundTrip, EveryKeyReadsBackExactlyAfterTheStoreIsClosedAndReopened) {
    // Each type keeps its own ordinal, so the n-th INT key gets intValue(n) whatever other keys
    // lie between. Reading walks the same list in the same order, so the ordinals line up.
    Ordinals written;
    for (const SaveEntry& entry : SaveKeys::allEntries()) writeValue(UserDefault::getInstance(), entry, written[entry.type]++);

    UserDefault* reopened = reopenStore();
    Ordinals read;
    for (const SaveEntry& entry : SaveKeys::allEntries()) expectValue(reopened, entry, read[entry.type]++);
}

TEST_F(SaveRoundTrip, IsReviewWrittenAsABoolReadsBackAsTheInteger1Or0) {
    // The bool is written and then read as an integer only after a reopen, so it is the stored
    // form that reads as 1 or 0.
    const char* key = SaveKeys::kIsReview.name();
    UserDefault::getInstance()->setBoolForKey(key, true);
    EXPECT_EQ(reopenStore()->getIntegerForKey(key), 1);
    UserDefault::getInstance()->setBoolForKey(key, false);
    EXPECT_EQ(reopenStore()->getIntegerForKey(key), 0);
}

TEST_F(SaveRoundTrip, ACorruptStoreFileIsLoggedKeptAsideAndTheDefaultsRead) {
    // The property list breaks off inside an integer element, so it is not well formed.
    const std::string broken = "<?xml version=\"1.0\"?><plist><dict><key>Gold</key><integer>12";
    // The store is closed before the file is planted, so the next access has to load it from disk.
    closeStore();
    std::filesystem::create_directories(data_.path());
    std::ofstream(storeFile(), std::ios::binary) << broken;

    // stderr is captured around the manager's creation and its first read, where the bad file is
    // met.
    testing::internal::CaptureStderr();
    GameDataManager* data = GameDataManager::getInstance();
    const int gold = data->getGold();
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(gold, 0);
    EXPECT_FALSE(data->isSoundOn());
    const std::string aside = storeFile() + ".broken";
    EXPECT_NE(log.find(storeFile() + " is not a property list"), std::string::npos) << log;
    EXPECT_NE(log.find("aside to " + aside), std::string::npos) << log;
    // The broken file is kept byte for byte, neither repaired nor deleted.
    EXPECT_EQ(readFile(aside), broken);

    // The game saves again from here on, and the kept file is left alone.
    data->setGold(40);
    // The new gold reads back after a reopen, so saving works again, and the .broken copy stays as
    // it was.
    reopenStore();
    EXPECT_EQ(data->getGold(), 40);
    EXPECT_EQ(readFile(aside), broken);
}

} // namespace
