/*
 * Backs the save keys up to the cloud key-value store and restores them, with a spinner alert
 * during the work and a result alert one second later. SaveUI and LoadUI start the two paths; each
 * rebuilds the key table from the saved values, copies in its direction, then schedules a result
 * step through after(), which keeps handles so the destructor can cancel them. A restore that
 * found the marker schedules the done flag one more second after its result alert. The one
 * retained progress alert serves both paths and is released when a result is shown.
 */
#include "game/shell/CloudDataManager.h"

#include "engine/foundation/Log.h"
#include "engine/platform/AlertView.h"
#include "game/shell/CloudKeyTable.h"
#include "game/shell/PlatformServices.h"
#include "host/services/CloudKeyValueStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr const char* kSavingMessage = "Saving GameData..";
constexpr const char* kLoadingMessage = "Loading GameData..";
constexpr const char* kSaveCompleteMessage = "Save Complete!";
constexpr const char* kSaveFailMessage = "Save Fail";
constexpr const char* kLoadCompleteMessage = "Load Complete!";
constexpr const char* kLoadFailMessage = "Load Fail. Not Find SaveData";
constexpr const char* kOkButton = "OK";

CloudDataManager* sharedManager = nullptr;

/// The cloud's double as an int, truncated toward zero; a value beyond the int's range (which
/// only a damaged backup holds) saturates, and NaN gives 0.
std::int32_t toInt(double value) {
    // NaN is handled first: clamp passes NaN through, and casting NaN to an int is undefined.
    if (std::isnan(value)) return 0;
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    // Truncation comes before the clamp, so 3.9 gives 3 and -2.7 gives -2, while 5e9 becomes
    // 2147483647.
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), kLowest, kHighest));
}

} // namespace

CloudDataManager* CloudDataManager::ShardInstance() {
    // Created on the first call and logged once by init; later calls return the same manager.
    if (sharedManager == nullptr) {
        sharedManager = new CloudDataManager();
        sharedManager->init();
    }
    return sharedManager;
}

void CloudDataManager::purgeSharedInstance() {
    // Nulling the pointer lets the next ShardInstance call build a fresh manager.
    delete sharedManager;
    sharedManager = nullptr;
}

CloudDataManager::~CloudDataManager() {
    // Each held step captures this, so every handle is cancelled before the manager goes.
    for (const host::CallHandle step : steps_) host::RunLoop::main().cancel(step);
    if (alert_ != nullptr) {
        // The progress alert, if still up, closes without animation and the retain taken when it
        // was made is given back.
        alert_->dismissWithButtonIndex(0, false);
        alert_->release();
    }
}

void CloudDataManager::init() { engine::log(iCloudIsAvailable() ? "iCloud 활성화" : "iCloud 비활성화"); }

// Progress and results.

void CloudDataManager::SaveUI() {
    showProgressAlert(kSavingMessage);
    DataLoad_All();
}

void CloudDataManager::LoadUI() {
    showProgressAlert(kLoadingMessage);
    DataCopy_All();
}

void CloudDataManager::showProgressAlert(const char* message) {
    // The progress alert is created and retained only when none is held; a held one is reused,
    // dismissed and shown again.
    if (alert_ == nullptr) {
        alert_ = engine::AlertView::create(message, {}, engine::AlertView::Spinner::LARGE_WHITE);
        // If creation fails no alert shows, and the caller's copy still runs.
        if (alert_ == nullptr) return;
        alert_->retain();
    }
    alert_->dismissWithButtonIndex(0, true);
    alert_->show();
}

void CloudDataManager::showResultAlert(const char* message) {
    // The result alert is not kept; the progress alert is closed and released, and alert_ is
    // cleared so the next progress call makes a new one.
    if (engine::AlertView* result = engine::AlertView::create(message, {kOkButton})) result->show();
    if (alert_ != nullptr) {
        alert_->dismissWithButtonIndex(0, false);
        alert_->release();
        alert_ = nullptr;
    }
}

void CloudDataManager::after(double seconds, void (CloudDataManager::*step)()) {
    // Steps that ran leave stale handles; drop them as new ones come.
    host::RunLoop& loop = host::RunLoop::main();
    // Handles whose steps are no longer pending are removed first, so steps_ holds only steps
    // still waiting plus the new one.
    steps_.erase(std::remove_if(steps_.begin(), steps_.end(),
                                [&loop](host::CallHandle handle) { return !loop.isPending(handle); }),
                 steps_.end());
    // The lambda calls the member step on this manager when the delay ends.
    steps_.push_back(loop.callAfter(seconds, [this, step] { (this->*step)(); }));
}

void CloudDataManager::Save_TEST() { showResultAlert(kSaveCompleteMessage); }
void CloudDataManager::Save_Fail() { showResultAlert(kSaveFailMessage); }
void CloudDataManager::Load_Fail() { showResultAlert(kLoadFailMessage); }

void CloudDataManager::Load_TEST() {
    showResultAlert(kLoadCompleteMessage);
    // The done flag follows the result alert by kResultDelaySeconds: a restore at 0 s shows its
    // alert at 1 s and raises the flag at 2 s.
    after(kResultDelaySeconds, &CloudDataManager::SettingEnd);
}

void CloudDataManager::SettingEnd() { CloudKeyTable::getInstance()->markDone(); }

// The copies.

void CloudDataManager::KeyDataSetting() {
    CloudKeyTable* table = CloudKeyTable::getInstance();
    // Clearing first keeps the previous run's entries out; addKey itself appends without checking
    // for duplicates.
    table->clear();
    for (const CloudKeyName& key : CloudKeyTable::backupKeys()) table->addKey(key.key, key.type);
}

void CloudDataManager::DataLoad_All() {
    KeyDataSetting();
    const std::vector<CloudKeyEntry>& entries = CloudKeyTable::getInstance()->getEntries();
    engine::log("Cloud Key Number : %d", static_cast<int>(entries.size()));
    host::CloudKeyValueStore& cloud = PlatformServices::cloudStore();
    for (const CloudKeyEntry& entry : entries) {
        switch (entry.type) {
        case CloudValueType::INT:
            // Ints and floats both go up as doubles, since the cloud keeps every number as a
            // double.
            cloud.setDouble(entry.key, entry.intValue);
            break;
        case CloudValueType::FLOAT:
            cloud.setDouble(entry.key, entry.floatValue);
            break;
        case CloudValueType::DOUBLE:
            cloud.setDouble(entry.key, entry.doubleValue);
            break;
        case CloudValueType::STRING:
            cloud.setString(entry.key, entry.stringValue);
            break;
        case CloudValueType::BOOL:
            cloud.setBool(entry.key, entry.boolValue);
            break;
        }
    }
    // The marker goes in after every key, in the same synchronise.
    cloud.setDouble(kMarkerKey, kMarkerValue);
    // A backup that did not reach the cloud is not reported as saved.
    const bool saved = cloud.synchronize();
    after(kResultDelaySeconds, saved ? &CloudDataManager::Save_TEST : &CloudDataManager::Save_Fail);
}

void CloudDataManager::DataCopy_All() {
    KeyDataSetting();
    CloudKeyTable* table = CloudKeyTable::getInstance();
    // Only the table's copies are zeroed; the saved values change only through the restore setters
    // below.
    table->clearValues();
    const host::CloudKeyValueStore& cloud = PlatformServices::cloudStore();
    // Without the marker nothing is restored and only the failure alert is scheduled; only exactly
    // 1.0 counts as present.
    if (cloud.getDouble(kMarkerKey) != kMarkerValue) {
        after(kResultDelaySeconds, &CloudDataManager::Load_Fail);
        return;
    }
    for (const CloudKeyEntry& entry : table->getEntries()) {
        // A key a damaged backup lacks would read as zero and wipe the local value.
        if (!cloud.contains(entry.key)) continue;
        switch (entry.type) {
        case CloudValueType::INT:
            // Numbers come back through the double, so an int passes through toInt and a float is
            // narrowed.
            table->restoreInt(entry.key, toInt(cloud.getDouble(entry.key)));
            break;
        case CloudValueType::FLOAT:
            table->restoreFloat(entry.key, static_cast<float>(cloud.getDouble(entry.key)));
            break;
        case CloudValueType::DOUBLE:
            table->restoreDouble(entry.key, cloud.getDouble(entry.key));
            break;
        case CloudValueType::STRING:
            table->restoreString(entry.key, cloud.getString(entry.key));
            break;
        case CloudValueType::BOOL:
            table->restoreBool(entry.key, cloud.getBool(entry.key));
            break;
        }
    }
    // Load_TEST is scheduled even when the cloud held none of the keys, as long as the marker was
    // there.
    after(kResultDelaySeconds, &CloudDataManager::Load_TEST);
}
