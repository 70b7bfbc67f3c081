// The cloud backup over the cloud store stand-in, on the virtual clock: what a save puts in the
// cloud file and says, what a load restores and leaves alone, its alerts and the done flag with
// their times, a cloud without a backup, and the two mended cases: a backup missing keys and a
// save that cannot reach the cloud.

#include "game/shell/CloudDataManager.h"

#include "engine/foundation/UserDefault.h"
#include "game/shell/CloudKeyTable.h"
#include "game/shell/GameSharing.h"
#include "game/shell/SaveKeys.h"
#include "host/services/CloudKeyValueStore.h"
#include "host/services/StoreFile.h"
#include "tests/game/shell/ShellServicesFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::UserDefault;
using Lines = std::vector<std::string>;

/// One value as the cloud file holds it: its type name and text.
struct CloudRecord {
    // Holds "string", "bool" or "double"; ints and floats are stored as double.
    std::string type;
    std::string value;
};

// The shell services fixture supplies the data folder data_, the virtual clock clock_ and the
// alert timeline alerts_ used below.
class CloudDataManagerTest : public shelltest::ShellServicesTest {
protected:
    static UserDefault* store() { return UserDefault::getInstance(); }

    // Returns the path of the cloud store's file, named by CloudKeyValueStore::kFileName, inside
    // the test's data folder.
    std::string cloudFile() const { return data_.file(host::CloudKeyValueStore::kFileName); }

    /// The cloud file's records by key.
    std::map<std::string, CloudRecord> cloudRecords() const {
        std::string contents;
        std::string error;
        EXPECT_TRUE(host::readWholeFile(cloudFile(), contents, error)) << error;
        std::map<std::string, CloudRecord> records;
        for (const std::string& line : host::splitLines(contents)) {
            // Blank lines and lines starting with '#' are not records. Every record holds key,
            // type and value, and at() throws on a shorter one.
            if (line.empty() || line[0] == '#') continue;
            const std::vector<std::string> fields = host::splitRecord(line);
            records[fields.at(0)] = {fields.at(1), fields.at(2)};
        }
        return records;
    }

    /// Another device's backup: every backed-up key with this device's current values, the
    /// marker as given (none when `marker` is 0), and the keys of `missing` left out.
    void writeOtherDevicesBackup(double marker, const std::vector<std::string>& missing = {}) const {
        // A second store over the same file stands for the other device; synchronize() puts its
        // values in the file for this device's load to read.
        host::CloudKeyValueStore other(cloudFile());
        for (const CloudKeyName& key : CloudKeyTable::backupKeys()) {
            if (std::find(missing.begin(), missing.end(), key.key) != missing.end()) continue;
            switch (key.type) {
            case CloudValueType::STRING:
                other.setString(key.key, store()->getStringForKey(key.key.c_str()));
                break;
            case CloudValueType::BOOL:
                other.setBool(key.key, store()->getBoolForKey(key.key.c_str()));
                break;
            // INT and FLOAT keys are written as doubles, the form the cloud file gives them.
            default:
                other.setDouble(key.key, store()->getDoubleForKey(key.key.c_str()));
                break;
            }
        }
        // A marker of 0 leaves the marker out, so the cloud holds no recognised backup.
        if (marker != 0) other.setDouble(CloudDataManager::kMarkerKey, marker);
        ASSERT_TRUE(other.synchronize());
    }

    /// Saves, then runs the clock past the result.
    void saveAndWait() {
        GameSharing::cloudSave();
        // The save's result appears one second after it starts, so waiting 1.5 s starts the next
        // save at 1.50.
        alerts_.runSeconds(1.5);
    }
};

// Every SaveKeys entry must be in the table exactly when it is marked backedUp. Its SaveType maps
// to the cloud type, and anything other than BOOL, FLOAT or STRING counts as INT. The counts 192 +
// 40 + 4 + 11 make 247 keys, none of them DOUBLE.
TEST(CloudKeyTableTest, HoldsTheSchemasBackedUpKeysOnceEachWithTheirTypesInUploadOrder) {
    const std::vector<CloudKeyName>& keys = CloudKeyTable::backupKeys();
    ASSERT_EQ(keys.size(), 247u);
    std::map<std::string, CloudValueType> byName;
    for (const CloudKeyName& key : keys) byName[key.key] = key.type;
    EXPECT_EQ(byName.size(), 247u) << "no key twice";
    std::map<CloudValueType, int> counts;
    for (const SaveEntry& entry : SaveKeys::allEntries()) {
        const auto found = byName.find(entry.name);
        ASSERT_EQ(found != byName.end(), entry.backedUp) << entry.name;
        if (!entry.backedUp) continue;
        const CloudValueType expected = entry.type == SaveType::BOOL     ? CloudValueType::BOOL
                                        : entry.type == SaveType::FLOAT  ? CloudValueType::FLOAT
                                        : entry.type == SaveType::STRING ? CloudValueType::STRING
                                                                         : CloudValueType::INT;
        EXPECT_EQ(found->second, expected) << entry.name;
        ++counts[found->second];
    }
    EXPECT_EQ(counts[CloudValueType::INT], 192);
    EXPECT_EQ(counts[CloudValueType::FLOAT], 40);
    EXPECT_EQ(counts[CloudValueType::STRING], 4);
    EXPECT_EQ(counts[CloudValueType::BOOL], 11);
    EXPECT_EQ(counts[CloudValueType::DOUBLE], 0);
    // Landmarks of the upload order.
    const std::map<std::size_t, std::string> landmarks = {
        {0, "BuyCount"},         {2, "Zell"},           {12, "GoalCount0"},   {22, "GoalCount10"},
        {23, "Gold"},            {24, "HairColor_B0"},  {70, "MatchEnemyFormation1"}, {128, "MyColor00"},
        {131, "MyColor10"},      {136, "MyColor22"},    {137, "Name"},        {140, "PVPColor00"},
        {219, "SkinColor_B0"},   {238, "YearEnd"},      {243, "isTitleTuto"}, {245, "isReview"},
        {246, "selectLeague"},
    };
    // Each index must hold the named key, which fixes the upload order at these points.
    for (const auto& [index, name] : landmarks) EXPECT_EQ(keys[index].key, name) << index;
}

TEST_F(CloudDataManagerTest, EachSaveWritesThe247KeysAndTheMarkerInTheCloudsFormsAndSaysSo) {
    store()->setIntegerForKey("Gold", 1234);
    store()->setFloatForKey("SkinColor_B3", 137.5f);
    store()->setStringForKey("Name", "김 \"Kim\"\tFC");
    // The name holds non-ASCII text, a quote and a tab, to show the file keeps them verbatim.
    store()->setBoolForKey("SOUND", true);
    testsupport::CapturedLog log;
    saveAndWait();
    saveAndWait();
    const std::string logged = log.text();
    // The first save logs its opening line twice before the key count; the second save logs it
    // once.
    EXPECT_EQ(logged, "iCloud 활성화\niCloud 활성화\nCloud Key Number : 247\n"
                      "iCloud 활성화\nCloud Key Number : 247\n");

    const std::map<std::string, CloudRecord> records = cloudRecords();
    // The file holds 247 keys plus the marker.
    EXPECT_EQ(records.size(), 248u);
    for (const CloudKeyName& key : CloudKeyTable::backupKeys()) {
        const char* type = key.type == CloudValueType::STRING ? "string" : key.type == CloudValueType::BOOL ? "bool"
                                                                                                              : "double";
        ASSERT_EQ(records.count(key.key), 1u) << key.key;
        EXPECT_EQ(records.at(key.key).type, type) << key.key;
    }
    EXPECT_EQ(records.at("Gold").value, "1234");
    EXPECT_EQ(records.at("SkinColor_B3").value, "137.5");
    EXPECT_EQ(records.at("Name").value, "김 \"Kim\"\tFC");
    EXPECT_EQ(records.at("SOUND").value, "true");
    // FX was never set and still gets a record, holding its default of false.
    EXPECT_EQ(records.at("FX").value, "false");
    EXPECT_EQ(records.at(CloudDataManager::kMarkerKey).type, "double");
    // The marker is written as the double 1.
    EXPECT_EQ(records.at(CloudDataManager::kMarkerKey).value, "1");

    // Each save shows the spinner, then the result one second later, which replaces the spinner.
    // The second save starts at 1.50.
    EXPECT_EQ(alerts_.lines(), (Lines{
                                   "0.00 shown Saving GameData.. (spinner)",
                                   "1.00 shown Save Complete! [OK]",
                                   "1.00 dismissed Saving GameData..",
                                   "1.50 shown Saving GameData.. (spinner)",
                                   "2.50 shown Save Complete! [OK]",
                                   "2.50 dismissed Saving GameData..",
                               }));
}

TEST_F(CloudDataManagerTest, ALoadRestoresTheBackupExactlyAndLeavesTheOtherKeysAlone) {
    // Each key has the value written before the save and the one written after it. The first eight
    // keys are backed up and the last five are not, and INT_MAX, INT_MIN and non-ASCII text test
    // for an exact restore.
    struct Value {
        const char* key;
        SaveType type;
        const char* saved;
        const char* changed;
    };
    // Backed up first; then keys outside the backup.
    const Value values[] = {
        {"Gold", SaveType::INT, "2147483647", "5"},
        {"Zell", SaveType::INT, "-2147483648", "6"},
        {"Win", SaveType::INT, "37", "38"},
        {"SkinColor_B3", SaveType::FLOAT, "137.5", "20"},
        {"PVPColor12", SaveType::FLOAT, "0.3333333432674408", "0.5"},
        {"Name", SaveType::STRING, "야채가게 김씨", "Nobody"},
        {"isStart", SaveType::BOOL, "1", "0"},
        {"SOUND", SaveType::BOOL, "0", "1"},
        {"SelectType", SaveType::INT, "1", "3"},
        {"HomeButton", SaveType::INT, "0", "1"},
        {"1pType", SaveType::INT, "4", "9"},
        {"ExHair2Color_G1", SaveType::INT, "120", "7"},
        {"MoreRewardTime", SaveType::STRING, "1700000000.000000", "1800000000.000000"},
    };
    // Writes either the saved or the changed text in the key's type. Parsing with stoll before the
    // cast lets "-2147483648" parse.
    const auto write = [](const Value& value, bool saved) {
        const std::string text = saved ? value.saved : value.changed;
        switch (value.type) {
        case SaveType::INT:
            store()->setIntegerForKey(value.key, static_cast<int>(std::stoll(text)));
            break;
        case SaveType::FLOAT:
            store()->setFloatForKey(value.key, std::stof(text));
            break;
        case SaveType::STRING:
            store()->setStringForKey(value.key, text);
            break;
        case SaveType::BOOL:
            store()->setBoolForKey(value.key, text == "1");
            break;
        }
    };
    const auto read = [](const Value& value) -> std::string {
        switch (value.type) {
        case SaveType::INT:
            return std::to_string(store()->getIntegerForKey(value.key));
        case SaveType::FLOAT: {
            char text[32];
            // Printing 17 significant digits shows the stored float without rounding, so a float
            // that comes back even slightly changed fails.
            std::snprintf(text, sizeof text, "%.17g", static_cast<double>(store()->getFloatForKey(value.key)));
            return text;
        }
        case SaveType::STRING:
            return store()->getStringForKey(value.key);
        case SaveType::BOOL:
            return store()->getBoolForKey(value.key) ? "1" : "0";
        }
        return "";
    };
    for (const Value& value : values) write(value, true);
    saveAndWait();
    // Every key is changed after the save, so only a restore can bring a saved value back.
    for (const Value& value : values) write(value, false);

    GameSharing::cloudLoad();
    // The load starts at 1.50, and its result replaces the spinner at 2.50.
    alerts_.runPasses(60);
    EXPECT_EQ(alerts_.lines().back(), "2.50 dismissed Loading GameData..") << "Load Complete! a second on";
    // The keys are already restored while the done flag is still 0.
    EXPECT_EQ(CloudKeyTable::getInstance()->getDone(), 0);
    for (const Value& value : values) {
        const bool backedUp = std::string(value.key) != "SelectType" && std::string(value.key) != "HomeButton" &&
                              std::string(value.key) != "1pType" && std::string(value.key) != "ExHair2Color_G1" &&
                              std::string(value.key) != "MoreRewardTime";
        EXPECT_EQ(read(value), backedUp ? value.saved : value.changed) << value.key;
    }
    // The flag turns to 1 on the 120th pass after the load, not the 119th.
    alerts_.runPasses(59);
    EXPECT_EQ(CloudKeyTable::getInstance()->getDone(), 0) << "not before two seconds";
    alerts_.runPasses(1);
    EXPECT_EQ(CloudKeyTable::getInstance()->getDone(), 1);
    EXPECT_EQ(alerts_.lines(), (Lines{
                                   "0.00 shown Saving GameData.. (spinner)",
                                   "1.00 shown Save Complete! [OK]",
                                   "1.00 dismissed Saving GameData..",
                                   "1.50 shown Loading GameData.. (spinner)",
                                   "2.50 shown Load Complete! [OK]",
                                   "2.50 dismissed Loading GameData..",
                               }));
}

// Markers of 0 (none), 2 and 0.999999 all make the load fail, since only the exact marker value
// counts as a backup.
TEST_F(CloudDataManagerTest, WithoutTheMarkerALoadFailsAndChangesNothing) {
    for (double marker : {0.0, 2.0, 0.999999}) {
        SCOPED_TRACE(marker);
        // Each marker starts over with fresh services and its own alert timeline on the shared
        // clock.
        dropServices();
        shelltest::AlertTimeline alerts(clock_);
        // The backup holds Gold 300, then Gold and Name are changed locally, so any restore would
        // show.
        store()->setIntegerForKey("Gold", 300);
        writeOtherDevicesBackup(marker);
        // What the backup holds differs from what is here now.
        store()->setIntegerForKey("Gold", 777);
        store()->setStringForKey("Name", "Here");
        GameSharing::cloudLoad();
        alerts.runSeconds(3);
        EXPECT_EQ(store()->getIntegerForKey("Gold"), 777);
        EXPECT_EQ(store()->getStringForKey("Name"), "Here");
        EXPECT_EQ(CloudKeyTable::getInstance()->getDone(), 0);
        const Lines lines = alerts.lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_NE(lines[0].find("shown Loading GameData.. (spinner)"), std::string::npos);
        EXPECT_NE(lines[1].find("shown Load Fail. Not Find SaveData [OK]"), std::string::npos);
        EXPECT_NE(lines[2].find("dismissed Loading GameData.."), std::string::npos);
        // Removes the cloud file so the next marker starts without a backup.
        std::remove(cloudFile().c_str());
    }
}

// The backup lacks Gold, Zell, isStart and Name. A load restores Win to 12, keeps the local values
// of those four keys, and still sets the done flag.
TEST_F(CloudDataManagerTest, KeysADamagedBackupLacksKeepTheirLocalValues) {
    store()->setIntegerForKey("Win", 12);
    store()->setIntegerForKey("Gold", 4000);
    writeOtherDevicesBackup(CloudDataManager::kMarkerValue, {"Gold", "Zell", "isStart", "Name"});
    store()->setIntegerForKey("Win", 0);
    store()->setIntegerForKey("Gold", 900);
    store()->setIntegerForKey("Zell", 33);
    store()->setBoolForKey("isStart", true);
    store()->setStringForKey("Name", "Kept");
    GameSharing::cloudLoad();
    alerts_.runSeconds(2.5);
    EXPECT_EQ(store()->getIntegerForKey("Win"), 12) << "restored";
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 900);
    EXPECT_EQ(store()->getIntegerForKey("Zell"), 33);
    EXPECT_TRUE(store()->getBoolForKey("isStart"));
    EXPECT_EQ(store()->getStringForKey("Name"), "Kept");
    EXPECT_EQ(CloudKeyTable::getInstance()->getDone(), 1);
}

TEST_F(CloudDataManagerTest, ASaveThatCannotReachTheCloudSaysSaveFailAfterTheSameSecond) {
    // A plain file stands where the data folder's parent should be, so the cloud store's path
    // cannot be written. Closing the services makes the save meet that path.
    const std::string blocker = data_.write("blocked", "a file where the data folder should be");
    testsupport::ScopedEnv blockedFolder("TURNKICK_DATA_DIR", blocker + "/data");
    PlatformServices::close();
    testsupport::CapturedLog log;
    saveAndWait();
    log.text();
    // The failure is logged once, and the alerts keep the one-second timing with Save Fail as the
    // result.
    EXPECT_EQ(log.linesContaining("Cloud store: cannot write"), 1u) << log.text();
    EXPECT_EQ(alerts_.lines(), (Lines{
                                   "0.00 shown Saving GameData.. (spinner)",
                                   "1.00 shown Save Fail [OK]",
                                   "1.00 dismissed Saving GameData..",
                               }));
}

} // namespace
