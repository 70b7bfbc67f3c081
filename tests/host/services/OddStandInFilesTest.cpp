// Every file the stand-ins read, found as a FIFO, a link to /dev/zero or larger than any file of
// theirs (but the ledger, which may be of any length): the services open at once, say so in one
// log line, write nothing over it (Game Center sets its file aside, as it does one it cannot
// read), and a purchase, a score report, a cloud synchronise and the web address all go on.

#include "host/files/RegularFile.h"
#include "host/services/CloudKeyValueStore.h"
#include "host/services/GameCenter.h"
#include "host/services/StoreFile.h"
#include "host/services/StorePaymentQueue.h"
#include "host/services/WebServerSettings.h"
#include "tests/host/services/VirtualRunLoop.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kOversizedBytes = host::kLargestKeptFileBytes + 1;

/// Finishes every transaction that reaches an outcome, and counts the purchases.
class FinishingObserver : public host::StoreObserver {
public:
    explicit FinishingObserver(host::StorePaymentQueue& queue) : queue_(queue) {}
    void paymentQueueUpdatedTransactions(const std::vector<host::StoreTransaction>& transactions) override {
        for (const host::StoreTransaction& transaction : transactions) {
            if (transaction.state != host::TransactionState::PURCHASED) continue;
            ++purchased;
            queue_.finishTransaction(transaction.identifier);
        }
    }
    int purchased = 0;

private:
    host::StorePaymentQueue& queue_;
};

struct OddKind {
    const char* name;
    const char* reason;  // as the log line gives it
    std::function<void(const std::string& path)> make;
    /// Whether the path still holds what `make` put there (appending to it would be no harm).
    std::function<bool(const std::string& path)> holdsIt;
};

const OddKind kKinds[] = {
    {"a FIFO", "not a regular file", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
     [](const std::string& path) { return fs::is_fifo(fs::symlink_status(path)); }},
    {"a link to /dev/zero", "not a regular file",
     [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
     [](const std::string& path) {
         return fs::is_symlink(fs::symlink_status(path)) && fs::read_symlink(path) == "/dev/zero";
     }},
    {"an oversized file", "larger than",
     [](const std::string& path) {
         { std::ofstream(path) << "outcome = approve\n"; }
         fs::resize_file(path, kOversizedBytes);
     },
     [](const std::string& path) {
         return fs::is_regular_file(fs::symlink_status(path)) && fs::file_size(path) >= kOversizedBytes;
     }},
};

const char* const kStandInFiles[] = {
    host::StorePaymentQueue::kPendingFileName, host::StorePaymentQueue::kLedgerFileName,
    host::StorePaymentQueue::kSettingsFileName, host::GameCenter::kFileName,
    host::GameCenter::kSettingsFileName,       host::CloudKeyValueStore::kFileName,
    host::kWebServerSettingsFileName,
};

/// What one run of the services on a data folder came to: a purchase, a score report, two cloud
/// synchronises and the web address.
struct RunOutcome {
    int purchased = 0;
    bool allFinished = false;
    bool reported = false;
    bool synchronised = false;
    bool synchronisedAgain = false;
    std::string webAddress;
};

RunOutcome runServices(const std::string& folder) {
    RunOutcome outcome;
    host::RunLoop loop;
    servicestest::VirtualRunLoop clock(loop);
    host::StorePaymentQueue queue({folder, {{"pack", "Pack", "", "$0.99"}}, &loop});
    FinishingObserver observer(queue);
    queue.addObserver(&observer);
    queue.queueOutcome(host::StoreOutcome::approve());
    queue.addPayment("pack");

    host::GameCenter gameCenter({folder, {}, &loop});
    host::GameCenterScore score;
    score.leaderboardID = "board";
    score.value = 5;
    gameCenter.reportScores({score}, [&](const auto& error) { outcome.reported = !error; });

    host::CloudKeyValueStore cloud(host::joinPath(folder, host::CloudKeyValueStore::kFileName));
    cloud.setDouble("Gold", 5);
    outcome.synchronised = cloud.synchronize();
    outcome.synchronisedAgain = cloud.synchronize();

    outcome.webAddress = host::readWebServerAddress(host::joinPath(folder, host::kWebServerSettingsFileName));

    clock.runSeconds(2);
    outcome.purchased = observer.purchased;
    outcome.allFinished = queue.getTransactions().empty();
    return outcome;
}

TEST(OddStandInFilesTest, EachOpensAtOnceIsSaidOnceIsNeverWrittenOverAndTheGameGoesOn) {
    testsupport::ScopedEnv noStoreOverride(host::kStoreSettingVariable, std::nullopt);
    testsupport::ScopedEnv noGameCenterOverride(host::kGameCenterSettingVariable, std::nullopt);
    testsupport::ScopedEnv noWebOverride(host::kWebServerSettingVariable, std::nullopt);
    for (const char* file : kStandInFiles) {
        for (const OddKind& kind : kKinds) {
            SCOPED_TRACE(std::string(file) + " as " + kind.name);
            testsupport::TempDir folder;
            const std::string path = folder.file(file);
            kind.make(path);
            testsupport::CapturedLog log;
            const RunOutcome outcome = runServices(folder.path());
            log.text();
            EXPECT_EQ(outcome.purchased, 1);
            EXPECT_TRUE(outcome.allFinished);
            EXPECT_TRUE(outcome.reported);
            EXPECT_EQ(outcome.synchronised, std::string(file) != host::CloudKeyValueStore::kFileName);
            EXPECT_EQ(outcome.synchronisedAgain, outcome.synchronised);
            EXPECT_EQ(outcome.webAddress, host::kDefaultWebServerAddress);
            // The ledger is read a line at a time, so no length makes it odd.
            const std::size_t said = std::string(file) == host::StorePaymentQueue::kLedgerFileName &&
                                             std::string(kind.reason) == "larger than"
                                         ? 0u
                                         : 1u;
            EXPECT_EQ(log.linesContaining(path + " (" + kind.reason), said) << log.text();
            EXPECT_EQ(log.linesContaining(path), said) << log.text();
            if (std::string(file) == host::GameCenter::kFileName) {
                EXPECT_TRUE(kind.holdsIt(path + host::GameCenter::kUnreadableSuffix)) << "set aside";
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << "a new one started";
            } else {
                EXPECT_TRUE(kind.holdsIt(path));
            }
        }
    }
}

} // namespace
