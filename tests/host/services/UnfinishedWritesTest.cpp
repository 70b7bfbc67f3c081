// What a kill in the middle of a stand-in's write leaves beside its file (the temporary the
// write was to rename over it) is deleted when the stand-in next opens its files, with one log
// line; a temporary written a moment ago may be another program's write in progress and stays.

#include "host/services/CloudKeyValueStore.h"
#include "host/services/GameCenter.h"
#include "host/services/StoreFile.h"
#include "host/services/StorePaymentQueue.h"
#include "host/window/RunLoop.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

/// Opens one stand-in on the folder as the game's start does, and closes it again.
using OpenStandIn = std::function<void(const std::string& folder)>;

void openStore(const std::string& folder) {
    host::RunLoop loop;
    const host::StorePaymentQueue queue({folder, {}, &loop});
}

void openGameCenter(const std::string& folder) {
    host::RunLoop loop;
    const host::GameCenter gameCenter({folder, {}, &loop});
}

void openCloud(const std::string& folder) {
    const host::CloudKeyValueStore cloud(host::joinPath(folder, host::CloudKeyValueStore::kFileName));
}

TEST(UnfinishedWritesTest, EachStandInDeletesTheTemporariesLeftBesideItsFilesWhenItOpens) {
    testsupport::ScopedEnv noStoreOverride(host::kStoreSettingVariable, std::nullopt);
    testsupport::ScopedEnv noGameCenterOverride(host::kGameCenterSettingVariable, std::nullopt);
    struct Case {
        const char* file;
        OpenStandIn open;
    };
    const Case cases[] = {
        {host::StorePaymentQueue::kPendingFileName, openStore},
        {host::StorePaymentQueue::kPendingApartFileName, openStore},
        {host::GameCenter::kFileName, openGameCenter},
        {host::GameCenter::kSettingsFileName, openGameCenter},
        {host::CloudKeyValueStore::kFileName, openCloud},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const testsupport::TempDir folder;
        const std::string path = folder.file(c.file);
        const std::string left = folder.write(std::string(c.file) + ".tmp-q7Xk2P", "half of a wri");
        testsupport::backdate(left, std::chrono::minutes(2));  // as old as an earlier run's files are
        const std::string busy = folder.write(std::string(c.file) + ".tmp-Z3m9aR", "another program's wr");
        testsupport::CapturedLog log;
        c.open(folder.path());
        EXPECT_FALSE(std::filesystem::exists(left));
        EXPECT_TRUE(std::filesystem::exists(busy)) << "a write another program may still be making";
        EXPECT_EQ(log.linesContaining("removed 1 unfinished write of " + path), 1u) << log.text();
    }
}

} // namespace
