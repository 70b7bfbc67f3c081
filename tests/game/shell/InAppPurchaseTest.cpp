// The store client over the store stand-in, on the virtual clock: the alerts of every outcome
// with their times, the credit, the log lines, the ledger, payments that are off, products the
// store does not know, repeated registration, overlapping purchases, a purchase left by an
// earlier run, a deferred one, a restored one, a credit at the int's limit, a purchase cut off
// after each of its writes, and a credit the save cannot keep.

#include "game/shell/InAppPurchase.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerCustom.h"
#include "engine/foundation/EventCustom.h"
#include "engine/platform/FileDefaultsStore.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/GameSharing.h"
#include "game/shell/StorePaymentSheet.h"
#include "host/services/StorePaymentQueue.h"
#include "tests/game/shell/ShellServicesFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using host::StoreOutcome;
using Lines = std::vector<std::string>;

// Store identifiers of packs 1 to 3. buyProduct(n) buys pack n; the tests show packs of 15, 80 and
// 200 zell.
constexpr const char* kPack1 = "com.tolvenark.pellquist.zell1";
constexpr const char* kPack2 = "com.tolvenark.pellquist.zell2";
constexpr const char* kPack3 = "com.tolvenark.pellquist.zell3";

class InAppPurchaseTest : public shelltest::ShellServicesTest {
protected:
    // All three accessors are fetched on every call rather than held, since dropServices and
    // restarts run between uses in several tests.
    static GameDataManager* data() { return GameDataManager::getInstance(); }
    static host::StorePaymentQueue& queue() { return PlatformServices::paymentQueue(); }
    static InAppPurchase* client() { return InAppPurchase::sharedInAppPurchase(); }
};

/// The saved values' file store, calling back after each write.
class WatchedStore : public engine::DefaultsStore {
public:
    // Reads and sets pass straight through to a FileDefaultsStore at `path`. Only synchronize adds
    // behaviour.
    WatchedStore(const std::string& path, std::function<void()> afterWrite)
        : file_(path), afterWrite_(std::move(afterWrite)) {}

    engine::Value objectForKey(const std::string& key) const override { return file_.objectForKey(key); }
    void setObjectForKey(const std::string& key, const engine::Value& value) override {
        file_.setObjectForKey(key, value);
    }
    // The hook runs after the file write, whether or not the write worked, and before the result
    // goes back. It therefore sees the folder exactly as a kill right after that write would leave
    // it.
    bool synchronize() override {
        const bool saved = file_.synchronize();
        afterWrite_();
        return saved;
    }

private:
    engine::FileDefaultsStore file_;
    std::function<void()> afterWrite_;
};

TEST_F(InAppPurchaseTest, ApprovingPack2ShowsProgressThenThanksCreditsEightyAndFinishesIntoTheLedger) {
    // Pack 2 adds 80, so 7 becomes 87.
    data()->setZell(7);
    queue().queueOutcome(StoreOutcome::approve());
    testsupport::CapturedLog log;
    GameSharing::buyProduct(2);
    // Advances the virtual clock. Alert lines carry their time in seconds: the progress alert at
    // 0.03 and the store's answer at 1.02.
    alerts_.runSeconds(3);
    const std::string logged = log.text();
    EXPECT_EQ(alerts_.lines(), (Lines{
                                   "0.03 shown Purchase in progress.. (spinner)",
                                   "1.02 shown Thank you!\\n\\n80 zells Purchaged [OK]",
                                   "1.02 dismissed Purchase in progress..",
                               }));
    EXPECT_EQ(data()->getZell(), 87);
    const std::vector<host::StoreLedgerEntry> ledger = queue().readLedger();
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].transaction.productIdentifier, kPack2);
    EXPECT_EQ(ledger[0].transaction.state, host::TransactionState::PURCHASED);
    // An empty transaction list means the client finished the purchase. The ledger keeps it as
    // PURCHASED.
    EXPECT_TRUE(queue().getTransactions().empty());
    // The transaction's identifier and date come from the ledger because the store makes them. The
    // log is compared whole, so no extra line may appear.
    const std::string identifier = ledger[0].transaction.identifier;
    const std::string expected = "InAppPurchase init OK\n"
                                 "InAppPurchase didReceiveResponse\n"
                                 "InAppPurchase Product title: 80 Zell\n"
                                 "InAppPurchase Product description: A pack of 80 Zell, the premium currency.\n"
                                 "InAppPurchase Product price: $4.99\n"
                                 "InAppPurchase Product id: " + std::string(kPack2) + "\n"
                                 "InAppPurchase SKPaymentTransactionStatePurchasing\n"
                                 "InAppPurchase completeTransaction\n"
                                 "InAppPurchase Transaction Identifier : " + identifier + "\n"
                                 "InAppPurchase Transaction Data : " + ledger[0].transaction.date + "\n";
    EXPECT_EQ(logged, expected);
}

TEST_F(InAppPurchaseTest, FailedAndCancelledPaymentsShowIapFailLogWhyAndCreditNothing) {
    struct Case {
        StoreOutcome outcome;
        Lines logged;
    };
    // A cancel logs two lines. A failure with code 5 also logs its domain code and the store's
    // message, three lines in all.
    const Case cases[] = {
        {StoreOutcome::cancel(),
         {"InAppPurchase failedTransaction.", "InAppPurchase failedTransaction SKErrorPaymentCancelled"}},
        {StoreOutcome::fail(5, "The store is unreachable."),
         {"InAppPurchase failedTransaction.", "InAppPurchase failedTransaction SKErrorDomain - 5",
          "Transaction error: The store is unreachable."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged.back());
        // Each case clears the alert log and starts a new AlertTimeline, so times and lines begin
        // again.
        engine::PlatformOverlay::getInstance()->clearAlertLog();
        shelltest::AlertTimeline alerts(clock_);
        data()->setZell(50);
        queue().queueOutcome(c.outcome);
        testsupport::CapturedLog log;
        GameSharing::buyProduct(3);
        alerts.runSeconds(2);
        log.text();
        const Lines lines = alerts.lines();
        // Exactly three lines: progress shown, failure shown, and only then progress dismissed.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_NE(lines[0].find("shown Purchase in progress.. (spinner)"), std::string::npos);
        EXPECT_NE(lines[1].find("shown IAP Fail [OK]"), std::string::npos);
        EXPECT_NE(lines[2].find("dismissed Purchase in progress.."), std::string::npos);
        EXPECT_EQ(data()->getZell(), 50);
        for (const std::string& line : c.logged) EXPECT_EQ(log.linesContaining(line), 1u) << line;
        EXPECT_EQ(log.linesContaining("completeTransaction"), 0u);
        // The latest ledger entry is this case's. A failed transaction is finished too, and
        // nothing stays queued.
        EXPECT_EQ(queue().readLedger().back().transaction.state, host::TransactionState::FAILED);
        EXPECT_TRUE(queue().getTransactions().empty());
    }
}

TEST_F(InAppPurchaseTest, WithPaymentsOffNothingIsRegisteredAndNoAlertShows) {
    // "off" turns store payments off before anything registers.
    chooseStoreOutcome("off");
    data()->setZell(3);
    testsupport::CapturedLog log;
    // initIAP returns false and logs no "init OK". buyProduct still asks for the product but
    // starts no payment and shows no alert.
    EXPECT_FALSE(client()->initIAP());
    GameSharing::buyProduct(1);
    alerts_.runSeconds(3);
    EXPECT_TRUE(alerts_.lines().empty());
    EXPECT_EQ(data()->getZell(), 3);
    EXPECT_EQ(log.linesContaining("InAppPurchase init OK"), 0u);
    EXPECT_EQ(log.linesContaining("InAppPurchase Product id: com.tolvenark.pellquist.zell1"), 1u)
        << "the product is still asked for";
    EXPECT_EQ(log.linesContaining("Store: payments are off"), 1u);
    // Were the client registered, this would reach it.
    queue().injectTransaction(kPack1, host::TransactionState::PURCHASED);
    alerts_.runSeconds(1);
    // The zell is unchanged, so the purchase never reached any client observer.
    EXPECT_EQ(data()->getZell(), 3);
}

TEST_F(InAppPurchaseTest, AProductTheStoreDoesNotKnowIsOnlyLogged) {
    client()->initIAP();
    testsupport::CapturedLog log;
    // The request goes straight to the queue, with its callback into productsRequest, so only the
    // response handling runs. An unknown identifier is just logged as invalid, with no payment and
    // no alert.
    queue().requestProducts({"com.tolvenark.pellquist.zell9"},
                            [](const host::StoreProductsResponse& response) { client()->productsRequest(response); });
    alerts_.runSeconds(3);
    EXPECT_EQ(log.text(), "InAppPurchase didReceiveResponse\n"
                          "InAppPurchase Invalid product id: com.tolvenark.pellquist.zell9\n");
    EXPECT_TRUE(alerts_.lines().empty());
    EXPECT_TRUE(queue().getTransactions().empty());
}

TEST_F(InAppPurchaseTest, PacksOutsideOneToThreeAreRememberedButStartNothing) {
    // 0, 4 and -1 all lie outside packs 1 to 3.
    for (int pack : {0, 4, -1}) {
        testsupport::CapturedLog log;
        GameSharing::buyProduct(pack);
        alerts_.runSeconds(2);
        // The selection is kept even though nothing starts.
        EXPECT_EQ(client()->getSelectItem(), pack);
        // Only the registration line is logged, so no product was asked for.
        EXPECT_EQ(log.text(), "InAppPurchase init OK\n") << pack;
    }
    EXPECT_TRUE(alerts_.lines().empty());
    // No call is left pending on the main run loop, so nothing was scheduled for later.
    EXPECT_EQ(host::RunLoop::main().getPendingCallCount(), 0u);
}

TEST_F(InAppPurchaseTest, RegisteringTwiceStillCreditsAPurchaseOnce) {
    data()->setZell(0);
    queue().queueOutcome(StoreOutcome::approve());
    EXPECT_TRUE(client()->initIAP());
    EXPECT_TRUE(client()->initIAP());
    GameSharing::buyProduct(1);  // registers a third time
    alerts_.runSeconds(2);
    // 0 + 15, credited once. Three alerts means one progress, one thanks and one dismissal, so the
    // repeated registrations add no second observer.
    EXPECT_EQ(data()->getZell(), 15);
    EXPECT_EQ(alerts_.lines().size(), 3u);
}

TEST_F(InAppPurchaseTest, OverlappingPurchasesAreEachCreditedForTheirOwnPack) {
    data()->setZell(0);
    queue().queueOutcome(StoreOutcome::approve());
    // One approval is queued for each purchase, and they are taken in order.
    queue().queueOutcome(StoreOutcome::approve());
    GameSharing::buyProduct(1);
    // The second purchase starts at 0.5 s, while the first is still waiting for the store.
    alerts_.runSeconds(0.5);
    GameSharing::buyProduct(3);
    alerts_.runSeconds(2);
    // The selection holds the last pack, 3, yet each transaction is credited for its own product:
    // 15 + 200 = 215.
    EXPECT_EQ(client()->getSelectItem(), 3);
    EXPECT_EQ(data()->getZell(), 215);
    EXPECT_EQ(alerts_.lines(), (Lines{
                                   "0.03 shown Purchase in progress.. (spinner)",
                                   // Brought back on top: dismissed, then shown.
                                   "0.53 dismissed Purchase in progress..",
                                   "0.53 shown Purchase in progress.. (spinner)",
                                   "1.02 shown Thank you!\\n\\n15 zells Purchaged [OK]",
                                   "1.02 dismissed Purchase in progress..",
                                   "1.52 shown Thank you!\\n\\n200 zells Purchaged [OK]",
                               }));
    EXPECT_EQ(queue().readLedger().size(), 2u);
}

TEST_F(InAppPurchaseTest, APurchaseAnEarlierRunLeftUnfinishedIsCreditedAtTheNextRegistration) {
    // The earlier run: the purchase went through, but the program ended before the client heard.
    {
        // A separate queue over the same data folder, knowing only pack 2. It is destroyed at the
        // end of the block, before the client registers.
        host::StorePaymentQueue earlier({data_.path(), {{kPack2, "80 Zell", "", "$4.99"}}, nullptr});
        earlier.queueOutcome(StoreOutcome::approve());
        earlier.addPayment(kPack2);
        alerts_.runSeconds(2);
    }
    data()->setZell(1);
    // 0: nothing has been selected in this run.
    EXPECT_EQ(client()->getSelectItem(), 0);
    EXPECT_TRUE(client()->initIAP());
    alerts_.runSeconds(1);
    EXPECT_EQ(data()->getZell(), 81);
    // Only the thanks shows, at 2.02 and with no progress alert, and 1 + 80 = 81.
    EXPECT_EQ(alerts_.lines(), Lines{"2.02 shown Thank you!\\n\\n80 zells Purchaged [OK]"});
    EXPECT_TRUE(queue().getTransactions().empty());
}

TEST_F(InAppPurchaseTest, ADeferredPurchaseClosesTheProgressAlertAndIsCreditedOnceApproved) {
    data()->setZell(0);
    queue().queueOutcome(StoreOutcome::defer());
    GameSharing::buyProduct(2);
    alerts_.runSeconds(2);
    // A deferred payment only dismisses the progress alert at 1.02. No thanks and no failure show.
    EXPECT_EQ(alerts_.lines(), (Lines{"0.03 shown Purchase in progress.. (spinner)",
                                      "1.02 dismissed Purchase in progress.."}));
    EXPECT_TRUE(engine::PlatformOverlay::getInstance()->getVisibleAlerts().empty()) << "nothing modal stays up";
    ASSERT_EQ(queue().getTransactions().size(), 1u) << "not finished";
    EXPECT_EQ(data()->getZell(), 0);

    // Resolving by the pending transaction's identifier returns true when it is found.
    EXPECT_TRUE(queue().resolveDeferred(queue().getTransactions()[0].identifier, StoreOutcome::approve()));
    alerts_.runSeconds(2);
    EXPECT_EQ(data()->getZell(), 80);
    // The clock stood at 2 when the deferral was resolved, and the thanks follows at 3.00.
    EXPECT_EQ(alerts_.lines().back(), "3.00 shown Thank you!\\n\\n80 zells Purchaged [OK]");
    EXPECT_TRUE(queue().getTransactions().empty());
}

TEST_F(InAppPurchaseTest, ARestoredProductIsMarkedInTheSaveAndAnnouncedButNotCredited) {
    data()->setZell(5);
    std::vector<std::string> announced;
    // As the director enables it once it has a GL view.
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // The dispatcher's enabled state is saved and restored so later tests find it as it was.
    const bool wasEnabled = events->isEnabled();
    events->setEnabled(true);
    engine::EventListenerCustom* listener = events->addCustomEventListener(
        InAppPurchase::kProductPurchasedNotification, [&announced](engine::EventCustom* event) {
            // The notification's user data is the product identifier as a std::string.
            announced.push_back(*static_cast<const std::string*>(event->getUserData()));
        });
    client()->initIAP();
    testsupport::CapturedLog log;
    // A restored transaction is announced and marked as a true value under its identifier, and the
    // zell stays at 5.
    queue().injectTransaction(kPack3, host::TransactionState::RESTORED);
    alerts_.runSeconds(1);
    events->removeEventListener(listener);
    events->setEnabled(wasEnabled);
    log.text();
    EXPECT_EQ(announced, std::vector<std::string>{kPack3});
    EXPECT_EQ(data()->getZell(), 5);
    EXPECT_EQ(log.linesContaining("InAppPurchase restoreTransaction"), 1u);
    // reopenStore reads from disk, so the mark must have been synchronized, not only set in
    // memory.
    EXPECT_TRUE(reopenStore()->getBoolForKey(kPack3)) << "on the disk";
    EXPECT_TRUE(alerts_.lines().empty()) << "the progress alert was never shown";
    EXPECT_TRUE(queue().getTransactions().empty());
}

TEST_F(InAppPurchaseTest, APurchasedProductThatIsNoPackCreditsNothingAndIsFinished) {
    data()->setZell(9);
    client()->initIAP();
    // A purchase outside the three packs is finished without credit or alert.
    queue().injectTransaction("com.tolvenark.pellquist.zell9", host::TransactionState::PURCHASED);
    alerts_.runSeconds(1);
    EXPECT_EQ(data()->getZell(), 9);
    EXPECT_TRUE(alerts_.lines().empty());
    EXPECT_TRUE(queue().getTransactions().empty());
}

TEST_F(InAppPurchaseTest, AskingShowsThePaymentSheetOverTheProgressAlertAndTakesThePlayersChoice) {
    using Choice = StorePaymentSheet::Choice;
    struct Case {
        Choice choice;
        int zell;
        const char* result;
    };
    for (const Case& c : {Case{Choice::BUY, 15, "shown Thank you!\\n\\n15 zells Purchaged [OK]"},
                          Case{Choice::CANCEL, 0, "shown IAP Fail [OK]"}, Case{Choice::FAIL, 0, "shown IAP Fail [OK]"}}) {
        SCOPED_TRACE(c.result);
        // No outcome is queued here, and the services are recreated for each case, so each
        // purchase stops at the payment sheet.
        dropServices();
        shelltest::AlertTimeline alerts(clock_);
        data()->setZell(0);
        GameSharing::buyProduct(1);
        // Three seconds pass with only the progress alert up: the purchase waits for the player.
        alerts.runSeconds(3);
        StorePaymentSheet* sheet = StorePaymentSheet::getShown();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->getMessage(), "15 Zell\nA pack of 15 Zell, the premium currency.\n\n$0.99\n\n"
                                       "Test store: no money changes hands.");
        ASSERT_EQ(alerts.lines().size(), 1u) << "nothing but the progress alert until the choice";
        EXPECT_NE(alerts.lines()[0].find("shown Purchase in progress.. (spinner)"), std::string::npos);
        // Choosing closes the sheet at once. The result alert follows within the next two seconds.
        sheet->choose(c.choice);
        EXPECT_EQ(StorePaymentSheet::getShown(), nullptr);
        alerts.runSeconds(2);
        ASSERT_EQ(alerts.lines().size(), 3u);
        EXPECT_NE(alerts.lines()[1].find(c.result), std::string::npos) << alerts.lines()[1];
        // Only BUY credits 15. CANCEL and FAIL both end in "IAP Fail" and credit nothing.
        EXPECT_EQ(data()->getZell(), c.zell);
    }
}

TEST_F(InAppPurchaseTest, APackBoughtWithZellAtTheIntsLimitLeavesItThere) {
    // Adding 15 to INT_MAX would overflow. The zell stays at the limit, and the transaction is
    // still finished.
    data()->setZell(INT_MAX);
    queue().queueOutcome(StoreOutcome::approve());
    GameSharing::buyProduct(1);
    alerts_.runSeconds(2);
    EXPECT_EQ(data()->getZell(), INT_MAX);
    EXPECT_TRUE(queue().getTransactions().empty());
}

TEST_F(InAppPurchaseTest, APurchaseCutOffAfterAnyOfItsWritesIsCreditedExactlyOnceAtTheNextStart) {
    // A payment a restart finds still purchasing is approved again.
    chooseStoreOutcome("approve");
    data()->setZell(7);
    // The store is closed before WatchedStore takes over the same file.
    closeStore();
    // The data folder after each write of the store or the saved values: what a kill then leaves.
    std::vector<std::unique_ptr<testsupport::TempDir>> kills;
    // Each write copies the whole data folder into a new temporary folder, giving one snapshot per
    // write of either the queue or the saved values.
    const auto keep = [this, &kills] {
        kills.push_back(std::make_unique<testsupport::TempDir>());
        std::filesystem::copy(data_.path(), kills.back()->path(), std::filesystem::copy_options::recursive);
    };
    engine::DefaultsStore::setStandard(std::make_unique<WatchedStore>(storeFile(), keep));
    queue().setAfterWriteHook(keep);
    GameSharing::buyProduct(2);
    alerts_.runSeconds(2);
    // ASSERT, because if this run itself does not reach 87, the snapshots do not hold the purchase
    // under test.
    ASSERT_EQ(data()->getZell(), 87);
    // The hook is cleared first, so the writes made while dropping services and closing the store
    // add no snapshot.
    queue().setAfterWriteHook(nullptr);
    dropServices();
    closeStore();
    // Purchasing, purchased, the credit saved, the ledger written, the pending file rewritten.
    ASSERT_GE(kills.size(), 4u);

    for (std::size_t i = 0; i < kills.size(); ++i) {
        SCOPED_TRACE("cut off after write " + std::to_string(i + 1) + " of " + std::to_string(kills.size()));
        // Points the data folder at this snapshot for one restart. The variable is restored when
        // the iteration ends.
        testsupport::ScopedEnv restarted("TURNKICK_DATA_DIR", kills[i]->path());
        client()->initIAP();
        alerts_.runSeconds(3);
        // Whichever write the run was cut off after, the restart ends at 87 with one ledger entry
        // and nothing pending: never lost, never credited twice.
        EXPECT_EQ(data()->getZell(), 87);
        EXPECT_TRUE(queue().getTransactions().empty());
        EXPECT_EQ(queue().readLedger().size(), 1u) << "finished once";
        // Services and store are dropped so the next snapshot starts from nothing in memory.
        dropServices();
        closeStore();
    }
}

TEST_F(InAppPurchaseTest, ACreditTheSaveCannotKeepLeavesThePurchaseUnfinishedForTheNextStart) {
    closeStore();
    // Saved values that cannot be read (EIO) are never written over: this run keeps them in memory.
    std::filesystem::create_symlink("/proc/self/mem", storeFile());
    queue().queueOutcome(StoreOutcome::approve());
    GameSharing::buyProduct(2);
    alerts_.runSeconds(2);
    // The credit is held in memory, but the transaction stays unfinished because the save could
    // not be written.
    EXPECT_EQ(data()->getZell(), 80);
    EXPECT_EQ(queue().getTransactions().size(), 1u) << "not finished";
    dropServices();
    closeStore();

    // With the link gone the next start can save. It credits the unfinished purchase and then
    // finishes it.
    std::filesystem::remove(storeFile());
    client()->initIAP();
    alerts_.runSeconds(1);
    EXPECT_EQ(data()->getZell(), 80);
    EXPECT_TRUE(queue().getTransactions().empty());
}

} // namespace
