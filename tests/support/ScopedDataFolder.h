#pragma once
// A fresh data folder for saved values, for the length of a test.

#include "engine/foundation/UserDefault.h"
#include "engine/platform/DefaultsStore.h"
#include "engine/platform/FileDefaultsStore.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <string>

namespace testsupport {

/// Points TURNKICK_DATA_DIR at a new folder, and closes UserDefault and the shared store on
/// entry and on exit, so that a test starts from nothing in memory and leaves nothing behind.
class ScopedDataFolder {
public:
    ScopedDataFolder() { closeStore(); }
    ~ScopedDataFolder() { closeStore(); }
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    /// The value as the next run of the program would read it from the disk.
    engine::Value onDisk(const std::string& key) const {
        return engine::FileDefaultsStore(folder_.file("UserDefaults.plist")).objectForKey(key);
    }

private:
    static void closeStore() {
        engine::UserDefault::destroyInstance();
        engine::DefaultsStore::setStandard(nullptr);
    }

    TempDir folder_;
    ScopedEnv env_{"TURNKICK_DATA_DIR", folder_.path()};
};

} // namespace testsupport
