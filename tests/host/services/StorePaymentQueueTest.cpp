// The store stand-in on a virtual clock: product requests, each outcome of a payment and when it
// comes, one delivery per change however often an observer registers, transactions that outlive
// the program, the settings file and TURNKICK_STORE, the payment sheet's answers, a folder it
// cannot write, a pending file it cannot read, a ledger line cut short, and a ledger longer than
// any file read whole.

#include "host/services/StorePaymentQueue.h"

#include "host/files/RegularFile.h"
#include "host/services/StoreFile.h"
#include "tests/host/services/VirtualRunLoop.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using host::StoreOutcome;
using host::StorePaymentQueue;
using host::StoreTransaction;
using host::TransactionState;

// The two products every ProgramRun's queue offers. "pack.gone" is deliberately absent, so the
// tests use it wherever an identifier the store does not know is needed.
const std::vector<host::StoreProduct> kProducts = {
    {"pack.small", "Small pack", "A few coins", "$0.99"},
    {"pack.large", "Large pack", "Many coins", "$9.99"},
};

/// Writes "<time> <product> <state>[ <code> <text>]" for each transaction it hears of, and
/// finishes those that reached an outcome.
class RecordingObserver : public host::StoreObserver {
public:
    // Keeps references only, so the clock and the queue must outlive the observer; ProgramRun
    // declares both before the observer, so they are built first and destroyed after it.
    RecordingObserver(const servicestest::VirtualRunLoop& clock, StorePaymentQueue& queue)
        : clock_(clock), queue_(queue) {}

    // Turns each transaction in the batch into one line of heard. It also calls finishTransaction
    // from inside the delivery, and the tests expect the queue to accept that.
    void paymentQueueUpdatedTransactions(const std::vector<StoreTransaction>& transactions) override {
        for (const StoreTransaction& transaction : transactions) {
            char time[16];
            // Two decimals, so a change at one second reads "1.00" and the tests can compare exact
            // strings; snprintf truncates to the 16-byte buffer rather than overrunning it.
            std::snprintf(time, sizeof time, "%.2f", clock_.seconds());
            std::string line = std::string(time) + " " + transaction.productIdentifier + " " +
                               host::transactionStateName(transaction.state);
            // Only failed transactions carry a code and text; a cancelled payment, for example,
            // becomes "failed 2 The payment was cancelled.".
            if (transaction.state == TransactionState::FAILED) {
                line += " " + std::to_string(transaction.error.code) + " " + transaction.error.description;
            }
            heard.push_back(line);
            // Purchasing and deferred are not outcomes, so they are left in the queue. Every other
            // state, including failed and restored, is finished, which is what moves it into the
            // ledger in the outcome tests.
            if (transaction.state != TransactionState::PURCHASING && transaction.state != TransactionState::DEFERRED) {
                queue_.finishTransaction(transaction.identifier);
            }
        }
    }

    // Every delivery in arrival order; the tests compare whole vectors, so a change delivered
    // twice shows up as an extra line.
    std::vector<std::string> heard;

private:
    const servicestest::VirtualRunLoop& clock_;
    StorePaymentQueue& queue_;
};

/// One run of the program on the folder: its own main loop on a virtual clock from 0, the queue,
/// and an observer (not registered yet).
struct ProgramRun {
    // The queue is built from the run's loop, which works only because loop is declared above
    // queue and members are initialised in declaration order.
    explicit ProgramRun(const std::string& folder) : queue({folder, kProducts, &loop}) {}

    // Declaration order matters: loop, then the clock driving it, then the queue using it, then
    // the observer referring to both. Destruction runs the other way, so the observer goes first
    // and the loop last.
    host::RunLoop loop;
    servicestest::VirtualRunLoop clock{loop};
    StorePaymentQueue queue;
    RecordingObserver observer{clock, queue};
};

// Each test starts with a run already open on its own empty folder; open() replaces that run to
// stand for a restart of the program.
class StorePaymentQueueTest : public ::testing::Test {
protected:
    StorePaymentQueueTest() { open(); }

    /// A new run of the program on the fixture's folder.
    void open() {
        // The old run is destroyed before the new one is made, so two queues never share the
        // folder at once and the new run starts from whatever the old one left behind. The new
        // run's clock starts again from 0.
        run.reset();
        run = std::make_unique<ProgramRun>(folder.path());
    }

    // Declared before run, so the run is destroyed first and the folder still exists while the
    // queue goes away. The environment variable stays unset for the whole test.
    testsupport::TempDir folder;
    testsupport::ScopedEnv noOverride{host::kStoreSettingVariable, std::nullopt};
    // Held by pointer so open() can swap in a fresh run in the middle of a test.
    std::unique_ptr<ProgramRun> run;
};

// The answer arrives on a later pass, never during the call. Known identifiers come back as
// products and unknown ones in invalidIdentifiers.
TEST_F(StorePaymentQueueTest, AnswersAProductRequestOnTheNextPassWithKnownAndUnknownIdentifiers) {
    std::optional<host::StoreProductsResponse> answer;
    run->queue.requestProducts({"pack.large", "pack.gone"}, [&](const host::StoreProductsResponse& response) {
        answer = response;
    });
    EXPECT_FALSE(answer) << "never inside the request";
    run->clock.pass();
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->products.size(), 1u);
    EXPECT_EQ(answer->products[0].title, "Large pack");
    EXPECT_EQ(answer->products[0].priceText, "$9.99");
    EXPECT_EQ(answer->invalidIdentifiers, std::vector<std::string>{"pack.gone"});
}

// One case per outcome. Because the observer finishes everything except deferred, finished cases
// leave one ledger entry and an empty queue (1 - 1 = 0), while defer leaves no entry and the
// transaction still queued (1 - 0 = 1).
TEST(StorePaymentQueueOutcomes, EachComesAfterTheProcessingDelayAndFinishedOnesGoToTheLedger) {
    struct Case {
        StoreOutcome outcome;
        const char* settled;
        std::size_t ledgerEntries;
    };
    const Case cases[] = {
        {StoreOutcome::approve(), "1.00 pack.small purchased", 1},
        {StoreOutcome::cancel(), "1.00 pack.small failed 2 The payment was cancelled.", 1},
        {StoreOutcome::fail(5, "Cannot reach the store"), "1.00 pack.small failed 5 Cannot reach the store", 1},
        {StoreOutcome::defer(), "1.00 pack.small deferred", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settled);
        testsupport::TempDir folder;
        ProgramRun run(folder.path());
        run.queue.addObserver(&run.observer);
        run.queue.queueOutcome(c.outcome);
        run.queue.addPayment("pack.small");
        // Fifty-nine passes still fall short of the outcome; only the purchasing update at 0.02
        // has come.
        run.clock.runPasses(59);
        EXPECT_EQ(run.observer.heard, std::vector<std::string>{"0.02 pack.small purchasing"});
        // Two more seconds bring the settled line at 1.00, one second after the payment was added.
        run.clock.runSeconds(2);
        EXPECT_EQ(run.observer.heard, (std::vector<std::string>{"0.02 pack.small purchasing", c.settled}));
        EXPECT_EQ(run.queue.readLedger().size(), c.ledgerEntries);
        EXPECT_EQ(run.queue.getTransactions().size(), 1 - c.ledgerEntries);
    }
}

// The observer is registered twice before the payment and once after it, yet it hears each change
// exactly once.
TEST_F(StorePaymentQueueTest, ARepeatedRegistrationNeverDeliversAChangeTwice) {
    run->queue.addObserver(&run->observer);
    run->queue.addObserver(&run->observer);
    run->queue.queueOutcome(StoreOutcome::approve());
    run->queue.addPayment("pack.large");
    run->queue.addObserver(&run->observer);
    run->clock.runSeconds(2);
    EXPECT_EQ(run->observer.heard,
              (std::vector<std::string>{"0.02 pack.large purchasing", "1.00 pack.large purchased"}));
    const std::vector<host::StoreLedgerEntry> ledger = run->queue.readLedger();
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].transaction.productIdentifier, "pack.large");
    EXPECT_EQ(ledger[0].transaction.state, TransactionState::PURCHASED);
    // Only the shape of the time stamp is checked: 25 characters, "YYYY-MM-DD hh:mm:ss +zzzz".
    EXPECT_EQ(ledger[0].finishedDate.size(), std::string("2024-01-01 00:00:00 +0000").size());
}

TEST_F(StorePaymentQueueTest, UnfinishedTransactionsOutliveTheProgramAndUndecidedOnesAreDecidedAtRegistration) {
    // A run that ends with one purchase bought but not finished, and one still on its way.
    run->queue.queueOutcome(StoreOutcome::approve());
    run->queue.addPayment("pack.small");
    run->clock.runSeconds(1.5);
    run->queue.queueOutcome(StoreOutcome::approve());
    run->queue.addPayment("pack.large");
    run->clock.runSeconds(0.5);
    // Neither is finished, because no observer is registered: pack.small has already been bought,
    // and pack.large, added at 1.5 and run only 0.5 s, has not reached its outcome.
    ASSERT_EQ(run->queue.getTransactions().size(), 2u);

    open();
    ASSERT_EQ(run->queue.getTransactions().size(), 2u);
    run->clock.runSeconds(3);
    // Index 1 is pack.large, kept in the order the payments were added. Three seconds without an
    // observer leave it undecided.
    EXPECT_EQ(run->queue.getTransactions()[1].state, TransactionState::PURCHASING)
        << "nothing moves without an observer";
    run->queue.queueOutcome(StoreOutcome::approve());
    // Registering (twice) at 3.00 brings both at 3.02. The observer finishes the purchased
    // pack.small at once. pack.large, decided by the outcome queued just before registering,
    // settles one second later at 4.02.
    run->queue.addObserver(&run->observer);
    run->queue.addObserver(&run->observer);
    run->clock.runSeconds(2);
    EXPECT_EQ(run->observer.heard, (std::vector<std::string>{"3.02 pack.small purchased",
                                                             "3.02 pack.large purchasing",
                                                             "4.02 pack.large purchased"}));
    EXPECT_TRUE(run->queue.getTransactions().empty());

    // A third run finds nothing waiting and both finished purchases in the ledger.
    open();
    EXPECT_TRUE(run->queue.getTransactions().empty());
    EXPECT_EQ(run->queue.readLedger().size(), 2u);
}

// The deferral comes at 1.00 and is resolved at 5.00; the purchase follows at 6.00, the same
// one-second gap as any outcome. resolveDeferred is true only for a transaction that is still
// deferred: it is false for an unknown identifier and false again once the purchase is finished.
TEST_F(StorePaymentQueueTest, ADeferredPaymentWaitsUntilItIsResolved) {
    run->queue.addObserver(&run->observer);
    run->queue.queueOutcome(StoreOutcome::defer());
    run->queue.addPayment("pack.small");
    run->clock.runSeconds(5);
    const std::string deferred = run->queue.getTransactions().at(0).identifier;
    EXPECT_FALSE(run->queue.resolveDeferred("no such transaction", StoreOutcome::approve()));
    EXPECT_TRUE(run->queue.resolveDeferred(deferred, StoreOutcome::approve()));
    run->clock.runSeconds(2);
    EXPECT_FALSE(run->queue.resolveDeferred(deferred, StoreOutcome::approve())) << "finished";
    EXPECT_EQ(run->observer.heard, (std::vector<std::string>{"0.02 pack.small purchasing",
                                                             "1.00 pack.small deferred",
                                                             "6.00 pack.small purchased"}));
}

// The variable beats the file for the run. With neither set, the outcome is "ask", which cancels
// when no prompt is set. An unrecognised value in either place is logged and also ends as a
// cancel. "off" makes canMakePayments false and refuses the payment with no transaction at all.
TEST(StorePaymentQueueSettings, OutcomesComeFromTheSettingsFileOrTheEnvironmentForOneRun) {
    struct Case {
        const char* file;         // null: no file
        const char* environment;  // null: unset
        bool paymentsAllowed;
        const char* settled;      // the second line heard, or null when the payment is refused
        const char* logged;       // a line of the log, or null
    };
    const Case cases[] = {
        {"outcome = approve\n", nullptr, true, "pack.small purchased", nullptr},
        {"# chosen by the player\n  outcome=cancel  # for now\n", nullptr, true, "pack.small failed 2", nullptr},
        {"outcome = fail\n", nullptr, true, "pack.small failed 0 The payment could not be completed.", nullptr},
        {"outcome = defer\n", nullptr, true, "pack.small deferred", nullptr},
        {"outcome = off\n", nullptr, false, nullptr, "Store: payments are off; the payment for pack.small is refused"},
        {"outcome = off\n", "approve", true, "pack.small purchased", nullptr},
        {nullptr, "cancel", true, "pack.small failed 2", nullptr},
        // "ask" with no one to show the sheet cancels.
        {nullptr, nullptr, true, "pack.small failed 2", "no payment sheet can be shown"},
        {"outcome = maybe\n", nullptr, true, "pack.small failed 2",
         "line 1 is not \"outcome = ask|approve|fail|cancel|defer|off\""},
        {nullptr, "sometimes", true, "pack.small failed 2", "TURNKICK_STORE=sometimes is none of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file ? c.file : "no file") + " / " + (c.environment ? c.environment : "unset"));
        testsupport::TempDir folder;
        // Written before the run is made, so the queue finds it from the start.
        if (c.file) folder.write(StorePaymentQueue::kSettingsFileName, c.file);
        // Made inside the loop, so each case's value is unset again when its iteration ends.
        testsupport::ScopedEnv environment(host::kStoreSettingVariable, c.environment
                                                                            ? std::optional<std::string>(c.environment)
                                                                            : std::nullopt);
        // Captured before the run is built, so lines logged while the queue starts are caught too.
        testsupport::CapturedLog log;
        ProgramRun run(folder.path());
        run.queue.addObserver(&run.observer);
        EXPECT_EQ(run.queue.canMakePayments(), c.paymentsAllowed);
        run.queue.addPayment("pack.small");
        run.clock.runSeconds(2);
        if (c.settled) {
            ASSERT_EQ(run.observer.heard.size(), 2u);
            // A substring match, so the time prefix does not matter and a cancel case need not
            // spell out its text.
            EXPECT_NE(run.observer.heard[1].find(c.settled), std::string::npos) << run.observer.heard[1];
        } else {
            EXPECT_TRUE(run.observer.heard.empty());
            EXPECT_TRUE(run.queue.getTransactions().empty());
        }
        if (c.logged) {
            // Exactly one such line, so a message repeated on every pass would fail the case.
            EXPECT_EQ(log.linesContaining(c.logged), 1u) << log.text();
        }
    }
}

// The prompt records how many updates the observer had heard when the sheet appeared; "after 1
// update" means purchasing was delivered first. The reply is kept and given only at 3.00, and the
// outcome lands at 4.00. BUY purchases, CANCEL fails with code 2, FAIL fails with code 0.
TEST(StorePaymentQueueSheet, AskShowsTheSheetAfterThePurchasingUpdateAndTakesThePlayersChoice) {
    using Choice = StorePaymentQueue::SheetChoice;
    struct Case {
        Choice choice;
        const char* settled;
    };
    for (const Case& c : {Case{Choice::BUY, "pack.large purchased"},
                          Case{Choice::CANCEL, "pack.large failed 2 The payment was cancelled."},
                          Case{Choice::FAIL, "pack.large failed 0 The payment could not be completed."}}) {
        SCOPED_TRACE(c.settled);
        testsupport::TempDir folder;
        ProgramRun run(folder.path());
        std::vector<std::string> shown;
        std::function<void(Choice)> answer;
        run.queue.setPaymentPrompt([&](const host::StoreProduct& product, std::function<void(Choice)> reply) {
            shown.push_back(product.title + " " + product.priceText + " after " +
                            std::to_string(run.observer.heard.size()) + " update");
            answer = reply;
        });
        run.queue.addObserver(&run.observer);
        run.queue.addPayment("pack.large");
        run.clock.runSeconds(3);
        EXPECT_EQ(shown, std::vector<std::string>{"Large pack $9.99 after 1 update"});
        // Three seconds with no answer leave only the purchasing line.
        ASSERT_EQ(run.observer.heard.size(), 1u) << "the sheet waits for the player";
        answer(c.choice);
        run.clock.runSeconds(1);
        EXPECT_EQ(run.observer.heard.back(), std::string("4.00 ") + c.settled);
    }
}

// The kept reply outlives the queue it came from. Calling it after open() has no effect, and the
// new run finds the payment, from the earlier run, still purchasing.
TEST_F(StorePaymentQueueTest, AnAnswerAfterTheQueueIsGoneDoesNothingAndThePaymentWaitsForTheNextRun) {
    std::function<void(StorePaymentQueue::SheetChoice)> answer;
    run->queue.setPaymentPrompt([&](const host::StoreProduct&, auto reply) { answer = reply; });
    run->queue.addPayment("pack.small");
    run->clock.runPasses(2);
    ASSERT_TRUE(answer);
    open();
    answer(StorePaymentQueue::SheetChoice::BUY);
    run->clock.runSeconds(2);
    ASSERT_EQ(run->queue.getTransactions().size(), 1u);
    EXPECT_EQ(run->queue.getTransactions()[0].state, TransactionState::PURCHASING);
}

TEST_F(StorePaymentQueueTest, InjectedTransactionsAreDeliveredAndKeptLikeAnyOther) {
    run->queue.addObserver(&run->observer);
    run->queue.injectTransaction("pack.small", TransactionState::RESTORED);
    run->clock.pass();
    EXPECT_EQ(run->observer.heard, std::vector<std::string>{"0.02 pack.small restored"});
    EXPECT_TRUE(run->queue.getTransactions().empty()) << "finished by the observer";
    const std::vector<host::StoreLedgerEntry> ledger = run->queue.readLedger();
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].transaction.state, TransactionState::RESTORED);
}

TEST_F(StorePaymentQueueTest, AFolderItCannotWriteKeepsTheRunGoingAndSaysSo) {
    // A regular file named "blocked" stands where a folder is needed, so blocker + "/data" can
    // never be created.
    const std::string blocker = folder.write("blocked", "a file where the folder should be");
    testsupport::CapturedLog log;
    ProgramRun blocked(blocker + "/data");
    blocked.queue.addObserver(&blocked.observer);
    blocked.queue.queueOutcome(StoreOutcome::approve());
    blocked.queue.addPayment("pack.small");
    blocked.clock.runSeconds(2);
    EXPECT_EQ(blocked.observer.heard,
              (std::vector<std::string>{"0.02 pack.small purchasing", "1.00 pack.small purchased"}));
    // The run still completes its purchase; the queue logs, at least once, that transactions are
    // kept in memory only, and logs the failed ledger write exactly once.
    EXPECT_GE(log.linesContaining("unfinished transactions are kept for this run only"), 1u);
    EXPECT_EQ(log.linesContaining("cannot add to the ledger"), 1u);
}

// at(0) is pack.small, since the refused pack.gone never became a transaction. Finishing it while
// still purchasing is refused, as is an identifier not in the queue, so one transaction remains.
TEST_F(StorePaymentQueueTest, RefusesUnknownProductsAndFinishingWhatIsStillPurchasing) {
    testsupport::CapturedLog log;
    run->queue.addPayment("pack.gone");
    run->queue.queueOutcome(StoreOutcome::approve());
    run->queue.addPayment("pack.small");
    run->queue.finishTransaction(run->queue.getTransactions().at(0).identifier);
    run->queue.finishTransaction("12345");
    EXPECT_EQ(log.linesContaining("pack.gone is not a product of the store"), 1u);
    EXPECT_EQ(log.linesContaining("cannot be finished (still purchasing)"), 1u);
    EXPECT_EQ(log.linesContaining("12345 cannot be finished (not in the queue)"), 1u);
    EXPECT_EQ(run->queue.getTransactions().size(), 1u);
}

TEST_F(StorePaymentQueueTest, APendingFileItCannotReadIsNeverWrittenOverAndJoinsTheNewOnesOnceItReads) {
    run->queue.addObserver(&run->observer);
    run->queue.queueOutcome(StoreOutcome::defer());
    run->queue.addPayment("pack.large");
    run->clock.runSeconds(2);
    const std::string waiting = run->queue.getTransactions().at(0).identifier;
    // The first run, with pack.large still deferred, is gone before its pending file is moved
    // aside.
    run.reset();

    // Reading /proc/self/mem from its start fails (EIO) even for root, as an unreadable file would.
    const std::string pending = folder.file(StorePaymentQueue::kPendingFileName);
    const std::string held = folder.file("held");
    std::filesystem::rename(pending, held);
    // The pending path now names a file that cannot be read, and a link the queue must leave in
    // place.
    std::filesystem::create_symlink("/proc/self/mem", pending);
    testsupport::CapturedLog log;
    open();
    // Checked before registering: nothing from the unreadable file comes in.
    const bool startedEmpty = run->queue.getTransactions().empty();
    run->queue.addObserver(&run->observer);
    run->queue.queueOutcome(StoreOutcome::defer());
    run->queue.addPayment("pack.small");
    run->clock.runSeconds(2);
    run.reset();
    log.text();
    EXPECT_TRUE(startedEmpty);
    // pack.small, added while the link stood, was never written through it, and the queue logs
    // exactly one line naming the path.
    EXPECT_TRUE(std::filesystem::is_symlink(pending)) << "never written over";
    EXPECT_EQ(log.linesContaining(pending), 1u) << log.text();

    // With the real file back, the third run lists the old deferred pack.large first, with its
    // original identifier, followed by pack.small from the second run. No apart file is left
    // behind.
    std::filesystem::rename(held, pending);
    open();
    const auto products = [this] {
        std::vector<std::string> found;
        for (const StoreTransaction& transaction : run->queue.getTransactions()) {
            found.push_back(transaction.productIdentifier);
        }
        return found;
    };
    EXPECT_EQ(products(), (std::vector<std::string>{"pack.large", "pack.small"}));
    EXPECT_EQ(run->queue.getTransactions()[0].identifier, waiting);
    EXPECT_FALSE(std::filesystem::exists(folder.file(StorePaymentQueue::kPendingApartFileName))) << "one file again";
    // A fourth run sees the same two, so the merged list was kept on disk as well.
    open();
    EXPECT_EQ(products(), (std::vector<std::string>{"pack.large", "pack.small"}));
}

TEST_F(StorePaymentQueueTest, ALedgerLineCutShortIsEndedSoTheNextEntryStillReads) {
    run->queue.addObserver(&run->observer);
    run->queue.injectTransaction("pack.small", TransactionState::RESTORED);
    run->clock.pass();
    // The program ended halfway through writing an entry.
    std::ofstream(folder.file(StorePaymentQueue::kLedgerFileName), std::ios::app) << "2024-01-01 00:00:00 +0000\t17";
    open();
    run->queue.addObserver(&run->observer);
    run->queue.injectTransaction("pack.large", TransactionState::RESTORED);
    run->clock.pass();
    const std::vector<host::StoreLedgerEntry> ledger = run->queue.readLedger();
    ASSERT_EQ(ledger.size(), 2u);
    EXPECT_EQ(ledger[0].transaction.productIdentifier, "pack.small");
    EXPECT_EQ(ledger[1].transaction.productIdentifier, "pack.large");
}

// With no observer, the approved purchase is bought but never finished, so it stays in the pending
// file. The ledger is then written as if the run had finished it there and ended before the
// pending file was rewritten.
TEST_F(StorePaymentQueueTest, ALedgerLargerThanAnyFileReadWholeStillKeepsAFinishedTransactionFromComingAgain) {
    // A purchase that reached its outcome, and a run that ended after the ledger took it but
    // before the pending file was rewritten without it.
    run->queue.queueOutcome(StoreOutcome::approve());
    run->queue.addPayment("pack.small");
    run->clock.runSeconds(2);
    const StoreTransaction finished = run->queue.getTransactions().at(0);
    run.reset();

    // Many purchases before it: its entry lies past the size of the kept files' whole reads.
    const auto entry = [](const std::string& identifier) {
        return host::joinRecord({"2024-01-01 00:00:00 +0000", identifier, "pack.small", "purchased",
                                 "2024-01-01 00:00:00 +0000", "0", ""}) +
               "\n";
    };
    std::string ledger;
    std::size_t entries = 0;
    // Filler entries numbered from 1000000 are added until the text first exceeds
    // kLargestKeptFileBytes. The size is checked before each append, so with 100-byte entries and
    // a limit of 1000 it would stop after 11 entries at 1100 bytes; entries counts them.
    for (; ledger.size() <= host::kLargestKeptFileBytes; ++entries) ledger += entry(std::to_string(1000000 + entries));
    // The finished transaction's entry lies past the limit, so finding it needs a read of the
    // whole ledger.
    ledger += entry(finished.identifier);
    folder.write(StorePaymentQueue::kLedgerFileName, ledger);

    testsupport::CapturedLog log;
    open();
    run->queue.addObserver(&run->observer);
    run->clock.runSeconds(2);
    EXPECT_TRUE(run->queue.getTransactions().empty());
    // The pending copy is dropped without being delivered again, and the ledger's length produces
    // no log line.
    EXPECT_TRUE(run->observer.heard.empty()) << "delivered again";
    EXPECT_EQ(log.linesContaining(StorePaymentQueue::kLedgerFileName), 0u) << log.text();
    const std::vector<host::StoreLedgerEntry> read = run->queue.readLedger();
    // All the filler entries plus the real one, with the real one last.
    ASSERT_EQ(read.size(), entries + 1);
    EXPECT_EQ(read.back().transaction.identifier, finished.identifier);
}

} // namespace
