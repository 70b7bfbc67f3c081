#pragma once
// CloudDataManager: the cloud backup. It copies the backed-up save keys to the platform's cloud
// key-value store and back, with a progress alert while it works and a result alert a second
// later; after a restore it raises the key table's done flag one more second on, and the title
// screen restarts the game from the logo so that every screen reads the restored values.
//
// In the cloud every number is a double, texts are texts and flags are flags, under the keys'
// own names; the double 1.0 under "IOSCloudSaveCheck" marks that a backup exists.

#include "host/window/RunLoop.h"

#include <vector>

namespace engine {
class AlertView;
}

/// One manager, created on first use and never freed by the game. Its delayed steps run on the
/// main run loop, whether or not the director is paused. Main thread only.
class CloudDataManager {
public:
    static constexpr const char* kMarkerKey = "IOSCloudSaveCheck";
    static constexpr double kMarkerValue = 1.0;
    /// Between the work and its result alert, and between "Load Complete!" and the done flag.
    static constexpr double kResultDelaySeconds = 1.0;

    static CloudDataManager* ShardInstance();
    /// Drops the manager, its alert and its steps not yet run. For tests; the game never calls it.
    static void purgeSharedInstance();

    /// Logs whether the cloud can be used ("iCloud 활성화"); the Game Center bridge calls it
    /// again before each save and load.
    void init();
    /// Always true: this device's copy of the cloud store is always there.
    bool iCloudIsAvailable() const { return true; }

    /// Shows the progress alert, then saves or restores at once.
    void SaveUI();
    void LoadUI();

    /// Builds the key table afresh with the current saved values.
    void KeyDataSetting();
    /// The upload: every key of the table, the marker, then a synchronise.
    void DataLoad_All();
    /// The download: when the marker is there, every key the cloud holds is written to the saved
    /// values; a key the cloud lacks keeps its local value.
    void DataCopy_All();

    // The result alerts; each closes the progress alert.

    void Save_TEST();
    /// A save whose synchronise failed.
    void Save_Fail();
    void Load_TEST();
    void Load_Fail();
    /// Raises the key table's done flag.
    void SettingEnd();

private:
    CloudDataManager() = default;
    ~CloudDataManager();

    void showProgressAlert(const char* message);
    void showResultAlert(const char* message);
    /// Runs the step after the delay on the main run loop.
    void after(double seconds, void (CloudDataManager::*step)());

    engine::AlertView* alert_ = nullptr;  // retained: the progress alert, with its spinner
    std::vector<host::CallHandle> steps_;  // delayed steps; stale once run
};
