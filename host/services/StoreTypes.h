#pragma once
// StoreTypes: what the store stand-in and its callers pass each other: products, transactions
// with their states and errors, a product request's answer, and the outcome a payment is given.

#include <string>
#include <utility>
#include <vector>

namespace host {

/// One product as the store sells it. The price is shown as text; the store does no arithmetic.
struct StoreProduct {
    std::string identifier;
    std::string title;
    std::string description;
    std::string priceText;
};

/// A product request's answer: the products the store knows and the identifiers it does not.
struct StoreProductsResponse {
    std::vector<StoreProduct> products;
    std::vector<std::string> invalidIdentifiers;
};

enum class TransactionState {
    PURCHASING,  // the payment is being processed
    PURCHASED,
    FAILED,      // see the error; code kStoreErrorCancelled when the player cancelled
    RESTORED,
    DEFERRED,    // waiting for someone else's approval; decided later
};

/// Error codes of a failed transaction.
constexpr int kStoreErrorUnknown = 0;
constexpr int kStoreErrorCancelled = 2;

/// What the player reads of a payment that failed or was cancelled.
constexpr const char* kStorePaymentFailedText = "The payment could not be completed.";
constexpr const char* kStorePaymentCancelledText = "The payment was cancelled.";

struct StoreError {
    int code = kStoreErrorUnknown;
    std::string description;
};

/// One payment's transaction as the observers see it. It stays in the queue, and in its file,
/// until it is finished.
struct StoreTransaction {
    std::string identifier;         // unique, digits
    std::string productIdentifier;
    TransactionState state = TransactionState::PURCHASING;
    std::string date;               // when it began, "YYYY-MM-DD hh:mm:ss +0000" (UTC)
    StoreError error;               // for FAILED only
};

/// What becomes of a payment.
struct StoreOutcome {
    enum class Kind {
        ASK,      // the player chooses on the payment sheet
        APPROVE,
        FAIL,     // with `error`
        CANCEL,   // fails with kStoreErrorCancelled
        DEFER,
    };
    Kind kind = Kind::ASK;
    StoreError error;  // for FAIL

    static StoreOutcome ask() { return {Kind::ASK, {}}; }
    static StoreOutcome approve() { return {Kind::APPROVE, {}}; }
    static StoreOutcome fail(int code, std::string description) { return {Kind::FAIL, {code, std::move(description)}}; }
    static StoreOutcome cancel() { return {Kind::CANCEL, {}}; }
    static StoreOutcome defer() { return {Kind::DEFER, {}}; }
};

/// The name of a state as the files and log lines write it ("purchasing", "purchased", ...).
const char* transactionStateName(TransactionState state);
/// The state of a name; false for an unknown name.
bool transactionStateFromName(const std::string& name, TransactionState& state);

} // namespace host
