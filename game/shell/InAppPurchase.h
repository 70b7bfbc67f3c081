#pragma once
// InAppPurchase: the store client. It buys the three packs of the premium currency through the
// platform's payment queue, credits them to "Zell", and shows the platform's alerts while a
// purchase is processed and when it ends.
//
// A purchase runs: `initIAP` (registers the client with the queue), `requestProductData` with
// the pack 1..3, the product's answer, which adds the payment, then the queue's updates:
// purchasing (the progress alert with its spinner), then purchased (a thank-you alert, the
// credit), failed ("IAP Fail") or deferred (the progress alert closes; the purchase waits). Every
// outcome but a deferral is finished.
//
// The start-up registers the client as well, so that a purchase an earlier run left waiting is
// credited at the next start, for the pack of its own product, whatever screen is showing.

#include "host/services/StorePaymentQueue.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class AlertView;
}

/// One client, created on first use and never freed by the game. Main thread only.
class InAppPurchase : private host::StoreObserver {
public:
    /// Posted through the director's event dispatcher when a restored product is provided; the
    /// event's user data is the product identifier (a `const std::string*`).
    static constexpr const char* kProductPurchasedNotification = "IAPHelperProductPurchasedNotification";

    static InAppPurchase* sharedInAppPurchase();
    /// Drops the client, its alert and its registration, so that the next call makes a new one.
    /// For tests; the game never calls it.
    static void purgeSharedInAppPurchase();

    /// False, doing nothing, when the device cannot make payments; otherwise registers the client
    /// with the payment queue (once, however often it is called) and logs "InAppPurchase init OK".
    bool initIAP();
    /// Remembers the pack (any value) and, for 1, 2 or 3, asks the store for that pack's product.
    void requestProductData(int pack);
    int getSelectItem() const { return selectItem_; }

    // The store's answers.

    /// Logs the products and invalid identifiers of the answer and adds a payment per product.
    void productsRequest(const host::StoreProductsResponse& response);
    void paymentQueue(const std::vector<host::StoreTransaction>& transactions);
    /// Credits the transaction's pack (nothing for another product, nothing for a transaction
    /// credited before) and finishes it once the credit is on the disk; when the saved values
    /// cannot be written the transaction stays unfinished, to come again at the next start.
    void completeTransaction(const host::StoreTransaction& transaction);
    void failedTransaction(const host::StoreTransaction& transaction);
    void restoreTransaction(const host::StoreTransaction& transaction);
    /// Marks the product bought in the saved values (the product identifier as a key, true),
    /// writes them to the disk, and posts kProductPurchasedNotification.
    void provideContentForProductIdentifier(const std::string& productIdentifier);

private:
    InAppPurchase() = default;
    ~InAppPurchase() override;

    void paymentQueueUpdatedTransactions(const std::vector<host::StoreTransaction>& transactions) override {
        paymentQueue(transactions);
    }
    /// Closes the progress alert, if there is one, at once.
    void closeProgressAlert();

    int selectItem_ = 0;
    engine::AlertView* alert_ = nullptr;  // retained: the progress alert, with its spinner
    std::set<std::string> purchasedProductIdentifiers_;
    /// Lets a product answer that comes after the client is gone do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
