#pragma once
// A fresh data folder for each test, with the saved-values store opened on it, and a way to close
// and reopen the store as a new run of the program would.

#include "engine/foundation/UserDefault.h"
#include "engine/platform/DefaultsStore.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

class SaveStoreTest : public ::testing::Test {
protected:
    SaveStoreTest() { reopenStore(); }
    ~SaveStoreTest() override { closeStore(); }

    static void closeStore() {
        engine::UserDefault::destroyInstance();
        engine::DefaultsStore::setStandard(nullptr);
    }

    /// Nothing kept in memory: the next read comes from the file.
    static engine::UserDefault* reopenStore() {
        closeStore();
        return engine::UserDefault::getInstance();
    }

    std::string storeFile() const { return data_.file("UserDefaults.plist"); }

    testsupport::TempDir data_;
    testsupport::TempDir caches_;
    testsupport::ScopedEnv dataEnv_{"TURNKICK_DATA_DIR", data_.path()};
    testsupport::ScopedEnv cachesEnv_{"TURNKICK_CACHE_DIR", caches_.path()};
};
