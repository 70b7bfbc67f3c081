#pragma once
// StorePaymentQueue: the store stand-in. It sells the products it is given, answers product
// requests, takes payments and tells its observers how each transaction goes, on the main run
// loop, as the phone's payment queue does.
//
// A payment is purchasing at once and reaches its outcome after the processing delay: purchased,
// failed (cancelled is code 2), or deferred. The outcome is the player's setting (the settings
// file in the data folder, or TURNKICK_STORE), or the player's choice on the payment sheet when
// the setting is "ask"; tests queue one outcome per payment instead.
//
// Every transaction that is not finished is kept in a file, so a purchase survives the program's
// end: the next run delivers it again when an observer registers, and one whose outcome was never
// reached (still purchasing, or deferred) is decided again then. Finished transactions are added
// to a ledger file; one the ledger holds is never delivered again, even when the program ended
// before the pending file was rewritten without it.
//
// A pending file that is there but cannot be read may hold purchases, so it is never written
// over: it stays as it is, and the unfinished transactions go to a second file until a later run
// can read the first and makes the two one again.
//
// What it does not do on Linux: no money moves, no account signs in, nothing is restored from a
// server (the game never asks it to), and no receipt exists.

#include "host/services/PendingCalls.h"
#include "host/services/StoreSettings.h"
#include "host/services/StoreTypes.h"
#include "host/window/RunLoop.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace host {

/// Told of transactions as they change state; on the main run loop.
class StoreObserver {
public:
    virtual ~StoreObserver() = default;
    /// The transactions that changed, as they are now. The observer may finish them (or add
    /// payments, or unregister) from here.
    virtual void paymentQueueUpdatedTransactions(const std::vector<StoreTransaction>& transactions) = 0;
};

/// A finished transaction as the ledger keeps it.
struct StoreLedgerEntry {
    std::string finishedDate;  // as StoreTransaction::date
    StoreTransaction transaction;
};

/// Main thread only. Every answer and change comes later, from the run loop, never inside the
/// call that causes it.
class StorePaymentQueue {
public:
    static constexpr const char* kSettingsFileName = "StoreSettings.txt";
    static constexpr const char* kPendingFileName = "StorePending.txt";
    /// Where unfinished transactions go while the pending file cannot be read.
    static constexpr const char* kPendingApartFileName = "StorePendingApart.txt";
    static constexpr const char* kLedgerFileName = "StoreLedger.txt";
    /// How long a payment takes to reach its outcome, unless set otherwise.
    static constexpr double kDefaultProcessingSeconds = 1.0;

    /// What the player pressed on the payment sheet.
    enum class SheetChoice { BUY, CANCEL, FAIL };
    /// Shows the payment sheet for the product; `answer` is to be called once with the choice.
    using PaymentPrompt = std::function<void(const StoreProduct& product, std::function<void(SheetChoice)> answer)>;
    using ProductsHandler = std::function<void(const StoreProductsResponse& response)>;

    struct Setup {
        /// The data folder: the settings, pending and ledger files live here.
        std::string folder;
        std::vector<StoreProduct> products;
        /// Where answers and changes are delivered; null is the main run loop. Not owned.
        RunLoop* runLoop = nullptr;
    };

    /// Reads the settings and the unfinished transactions of earlier runs, after deleting what
    /// an earlier run's end left of a write to their files.
    explicit StorePaymentQueue(Setup setup);
    /// Drops its calls that have not run; unfinished transactions stay in their file.
    ~StorePaymentQueue();
    StorePaymentQueue(const StorePaymentQueue&) = delete;
    StorePaymentQueue& operator=(const StorePaymentQueue&) = delete;

    /// False when the settings say payments are off.
    bool canMakePayments() const { return settings_.paymentsAllowed; }

    /// Registers an observer (not owned; it unregisters before it goes). A second registration
    /// of the same observer does nothing, so it never hears a change twice. A new observer is
    /// told of every unfinished transaction, and the first one also starts deciding those of
    /// earlier runs that never reached an outcome.
    void addObserver(StoreObserver* observer);
    void removeObserver(StoreObserver* observer);

    /// Answers, later, which of the identifiers are products of the store.
    void requestProducts(const std::vector<std::string>& identifiers, ProductsHandler handler);
    /// Starts a payment for a product of the store. Refused, with a log line, when payments are
    /// off or the product is unknown.
    void addPayment(const std::string& productIdentifier);
    /// Ends a transaction that reached its outcome: it leaves the queue and its file and goes to
    /// the ledger. A purchasing or unknown one is refused with a log line. True when it is
    /// finished on the disk too, so that no later run delivers it again; false when refused or
    /// when the pending file could not be written.
    bool finishTransaction(const std::string& transactionIdentifier);
    /// The unfinished transactions, oldest first.
    std::vector<StoreTransaction> getTransactions() const { return transactions_; }

    /// Who shows the payment sheet when the outcome is "ask". Without one such a payment is
    /// cancelled, with a log line.
    void setPaymentPrompt(PaymentPrompt prompt) { prompt_ = std::move(prompt); }
    void setProcessingSeconds(double seconds) { processingSeconds_ = seconds; }

    // Test hooks.

    /// The outcome of the next payment to be decided, ahead of the settings; one per payment, in
    /// order.
    void queueOutcome(StoreOutcome outcome) { queuedOutcomes_.push_back(std::move(outcome)); }
    /// Decides a deferred transaction with the outcome; false when there is no such deferred one.
    bool resolveDeferred(const std::string& transactionIdentifier, const StoreOutcome& outcome);
    /// A transaction the store brings by itself (restored, or left unfinished), kept and
    /// delivered like any other. Returns its identifier.
    std::string injectTransaction(const std::string& productIdentifier, TransactionState state);
    /// The ledger file's entries, oldest first; lines it cannot read are left out.
    std::vector<StoreLedgerEntry> readLedger() const;
    /// Called after each write of the pending file or the ledger: the folder then holds what a
    /// kill at that moment would leave.
    void setAfterWriteHook(std::function<void()> hook) { afterWrite_ = std::move(hook); }

private:
    /// Tells the observers of `to` that are still registered of the changed transactions.
    void deliver(const std::vector<StoreTransaction>& changed, std::vector<StoreObserver*> to);
    /// The same at the next pass, for a change made inside a caller's call; `to` is the
    /// observers registered when it changed.
    void deliverLater(std::vector<StoreTransaction> changed, std::vector<StoreObserver*> to);
    /// Runs the call later on the run loop unless the queue is gone by then.
    void later(double seconds, std::function<void()> call) { pendingCalls_.later(seconds, std::move(call)); }

    void decide(const std::string& transactionIdentifier, const StoreOutcome& outcome);
    StoreOutcome nextOutcome();
    void askPlayer(const std::string& transactionIdentifier);
    /// Gives a purchasing or deferred transaction its outcome (ASK is not one) and delivers it.
    void settle(const std::string& transactionIdentifier, const StoreOutcome& outcome);

    StoreTransaction* find(const std::string& transactionIdentifier);
    const StoreProduct* product(const std::string& productIdentifier) const;
    std::string newTransactionIdentifier();

    void loadPending();
    /// Adds the transactions of a pending file, replacing any of the same identifier. False when
    /// it holds none: missing (`error` empty) or unreadable (`error` says why).
    bool readPending(const std::string& path, std::string& error);
    /// Drops the transactions the ledger holds: finished, by a run that ended before it could
    /// rewrite the pending file. True when it dropped any.
    bool dropFinished();
    /// Writes the unfinished transactions to the pending file; false when that fails or no file
    /// may be written.
    bool savePending();
    void appendToLedger(const std::vector<std::string>& fields);
    void reportLedgerError(const char* what, const std::string& error);
    void wrote();

    std::string ledgerPath() const;

    Setup setup_;
    RunLoop& runLoop_;
    StoreSettings settings_;
    double processingSeconds_ = kDefaultProcessingSeconds;
    PaymentPrompt prompt_;
    std::vector<StoreObserver*> observers_;
    std::vector<StoreTransaction> transactions_;  // unfinished, oldest first
    std::vector<std::string> undecidedFromEarlierRuns_;
    std::deque<StoreOutcome> queuedOutcomes_;
    PendingCalls pendingCalls_;
    std::uint64_t lastIdentifier_ = 0;
    /// Where the unfinished transactions are written: the pending file, or the second file while
    /// that cannot be read; empty while neither can be.
    std::string pendingPath_;
    bool reportedLedgerError_ = false;  // said once a run
    std::function<void()> afterWrite_;
    /// Lets an answer from the payment sheet that comes after the queue is gone do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace host
