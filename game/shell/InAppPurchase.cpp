/*
 * Runs the store side of buying the three premium packs through one client that is made on first
 * use. The client registers as the payment queue's observer, asks the store for one pack's
 * product, and adds a payment for each product the answer lists. The queue's updates arrive in
 * batches in paymentQueue, which keeps one retained progress alert up while a transaction is
 * purchasing and closes it on any other state. It then hands each transaction to
 * completeTransaction, failedTransaction or restoreTransaction. Identifiers of credited
 * transactions are kept in the saved values until the store confirms the finish, so a redelivered
 * transaction is never credited twice.
 */
#include "game/shell/InAppPurchase.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/StringUtils.h"
#include "engine/foundation/UserDefault.h"
#include "engine/platform/AlertView.h"
#include "engine/platform/DefaultsStore.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/PlatformServices.h"
#include "game/shell/SaturatedInt.h"
#include "game/shell/SaveKeys.h"
#include "host/services/StoreFile.h"

#include <algorithm>

namespace {

using host::StoreTransaction;
using host::TransactionState;

// The store's product of each pack 1..3; the units each credits are the shop table's.
constexpr const char* kPackProducts[] = {
    "com.tolvenark.pellquist.zell1",
    "com.tolvenark.pellquist.zell2",
    "com.tolvenark.pellquist.zell3",
};
// Must equal the number of entries in kPackProducts, because packOf and requestProductData read
// kPackProducts[pack - 1] only for packs 1..kPackCount.
constexpr int kPackCount = 3;

constexpr const char* kProgressMessage = "Purchase in progress..";
// The format's single %d takes the bought pack's amount from GameDataManager.
constexpr const char* kThankYouFormat = "Thank you!\n\n%d zells Purchaged";
constexpr const char* kFailMessage = "IAP Fail";
constexpr const char* kOkButton = "OK";

// Owned through this raw pointer: made by sharedInAppPurchase and deleted only by
// purgeSharedInAppPurchase.
InAppPurchase* sharedClient = nullptr;

/// The pack 1..3 a product belongs to; 0 for another product.
int packOf(const std::string& productIdentifier) {
    // A linear scan: the second entry's identifier gives 2, and any other string gives 0, which
    // callers test as false.
    for (int pack = 1; pack <= kPackCount; ++pack) {
        if (productIdentifier == kPackProducts[pack - 1]) return pack;
    }
    return 0;
}

/// The transactions credited that the store may still deliver again.
std::vector<std::string> creditedTransactions() {
    const std::string saved =
        engine::UserDefault::getInstance()->getStringForKey(SaveKeys::kCreditedTransactions.name());
    // An empty saved string gives an empty list without being split.
    return saved.empty() ? std::vector<std::string>{} : host::splitRecord(saved);
}

void setCreditedTransactions(const std::vector<std::string>& identifiers) {
    engine::UserDefault::getInstance()->setStringForKey(SaveKeys::kCreditedTransactions.name(),
                                                        host::joinRecord(identifiers));
}

/// An alert with one "OK" button, shown and left to the overlay.
void showOkAlert(const std::string& message) {
    // When create returns null, nothing is shown and nothing is reported; the alert is not
    // retained here.
    if (engine::AlertView* alert = engine::AlertView::create(message, {kOkButton})) alert->show();
}

} // namespace

InAppPurchase* InAppPurchase::sharedInAppPurchase() {
    // Every later call returns this same object until purgeSharedInAppPurchase clears the pointer.
    if (sharedClient == nullptr) sharedClient = new InAppPurchase();
    return sharedClient;
}

void InAppPurchase::purgeSharedInAppPurchase() {
    // The destructor unregisters from the queue and closes the progress alert, and alive_ goes
    // with the object, so pending product answers find their weak pointer expired.
    delete sharedClient;
    sharedClient = nullptr;
}

InAppPurchase::~InAppPurchase() {
    PlatformServices::paymentQueue().removeObserver(this);
    closeProgressAlert();
}

bool InAppPurchase::initIAP() {
    host::StorePaymentQueue& queue = PlatformServices::paymentQueue();
    // Returns without registering, so no transaction updates reach this client.
    if (!queue.canMakePayments()) return false;
    queue.addObserver(this);
    engine::log("InAppPurchase init OK");
    return true;
}

void InAppPurchase::requestProductData(int pack) {
    // Stored before the range check, so getSelectItem also reports values such as 0 or 4.
    selectItem_ = pack;
    if (pack < 1 || pack > kPackCount) return;
    // The callback holds only a weak copy; once the client is deleted, expired() is true and the
    // captured this is never touched.
    std::weak_ptr<bool> alive = alive_;
    PlatformServices::paymentQueue().requestProducts(
        {kPackProducts[pack - 1]}, [this, alive](const host::StoreProductsResponse& response) {
            if (!alive.expired()) productsRequest(response);
        });
}

void InAppPurchase::productsRequest(const host::StoreProductsResponse& response) {
    engine::log("InAppPurchase didReceiveResponse");
    for (const host::StoreProduct& product : response.products) {
        engine::log("InAppPurchase Product title: %s", product.title.c_str());
        engine::log("InAppPurchase Product description: %s", product.description.c_str());
        engine::log("InAppPurchase Product price: %s", product.priceText.c_str());
        engine::log("InAppPurchase Product id: %s", product.identifier.c_str());
        // Every product the answer lists gets its own payment, while invalid identifiers are only
        // logged.
        PlatformServices::paymentQueue().addPayment(product.identifier);
    }
    for (const std::string& identifier : response.invalidIdentifiers) {
        engine::log("InAppPurchase Invalid product id: %s", identifier.c_str());
    }
}

void InAppPurchase::paymentQueue(const std::vector<StoreTransaction>& transactions) {
    // Made once while none exists and retained until closeProgressAlert releases it; if create
    // fails, the batch is still processed, just without an alert.
    if (alert_ == nullptr) {
        alert_ = engine::AlertView::create(kProgressMessage, {}, engine::AlertView::Spinner::LARGE_WHITE);
        if (alert_ != nullptr) alert_->retain();
    }
    for (const StoreTransaction& transaction : transactions) {
        switch (transaction.state) {
        case TransactionState::PURCHASING:
            if (alert_ != nullptr) {
                // Brought to the top again when it is already up.
                alert_->dismissWithButtonIndex(0, true);
                alert_->show();
            }
            engine::log("InAppPurchase SKPaymentTransactionStatePurchasing");
            break;
        case TransactionState::PURCHASED:
            // The pack bought, not the one asked for last: purchases may overlap or come from an
            // earlier run.
            if (const int pack = packOf(transaction.productIdentifier)) {
                showOkAlert(engine::StringUtils::format(kThankYouFormat,
                                                        GameDataManager::getInstance()->getZellPackAmount(pack)));
            }
            // Runs for a non-pack product as well, so such a transaction is finished while nothing
            // is credited.
            completeTransaction(transaction);
            break;
        case TransactionState::FAILED:
            // Shown for every failure, a user's cancellation included.
            showOkAlert(kFailMessage);
            failedTransaction(transaction);
            break;
        case TransactionState::RESTORED:
            // Restored transactions add no currency; they only mark the product bought and post
            // the notification.
            restoreTransaction(transaction);
            break;
        case TransactionState::DEFERRED:
            break;
        }
        // A deferred purchase waits without a modal alert: nothing would ever close it.
        if (transaction.state != TransactionState::PURCHASING) closeProgressAlert();
    }
}

void InAppPurchase::closeProgressAlert() {
    if (alert_ == nullptr) return;
    // The null check above lets this run twice safely, for example after a batch and again from
    // the destructor.
    alert_->dismissWithButtonIndex(0, false);
    alert_->release();
    alert_ = nullptr;
}

void InAppPurchase::completeTransaction(const StoreTransaction& transaction) {
    engine::log("InAppPurchase completeTransaction");
    engine::log("InAppPurchase Transaction Identifier : %s", transaction.identifier.c_str());
    engine::log("InAppPurchase Transaction Data : %s", transaction.date.c_str());
    // Read fresh from the saved values for each transaction, so a credit made earlier in the same
    // batch is already seen.
    std::vector<std::string> credited = creditedTransactions();
    // A listed identifier was credited on an earlier delivery whose finish did not happen; the
    // credit is skipped, but the transaction still goes on to be finished.
    const auto known = std::find(credited.begin(), credited.end(), transaction.identifier);
    if (known != credited.end()) {
        engine::log("InAppPurchase Transaction %s was credited before; not again", transaction.identifier.c_str());
    } else if (const int pack = packOf(transaction.productIdentifier)) {
        GameDataManager* data = GameDataManager::getInstance();
        // The pack's amount from GameDataManager is added to the current balance, and the result
        // is stored through setZell.
        data->setZell(saturatingAdd(data->getZell(), data->getZellPackAmount(pack)));
        credited.push_back(transaction.identifier);
        setCreditedTransactions(credited);
        // The credit and its transaction reach the disk together, before the store forgets the
        // transaction: the program ending at any moment leaves it credited once, or delivered
        // again at the next start.
        if (!engine::DefaultsStore::standard()->synchronize()) {
            // Returning before the finish leaves the transaction with the store, which delivers it
            // again later.
            engine::logError("InAppPurchase: the credit of transaction %s is not saved; it stays unfinished",
                             transaction.identifier.c_str());
            return;
        }
    }
    // When the finish fails, the identifier stays in the saved list, so a redelivery is recognised
    // and not credited again.
    if (!PlatformServices::paymentQueue().finishTransaction(transaction.identifier)) return;
    // Finished on the disk: the store never delivers it again, so it need not be remembered.
    const auto remembered = std::remove(credited.begin(), credited.end(), transaction.identifier);
    // The saved list is rewritten only if the identifier was in it; an identifier credited just
    // now is removed in the same call.
    if (remembered != credited.end()) {
        credited.erase(remembered, credited.end());
        setCreditedTransactions(credited);
    }
}

void InAppPurchase::failedTransaction(const StoreTransaction& transaction) {
    engine::log("InAppPurchase failedTransaction.");
    // A cancellation logs only a short line, while other errors also log their code and
    // description; both paths finish the transaction.
    if (transaction.error.code == host::kStoreErrorCancelled) {
        engine::log("InAppPurchase failedTransaction SKErrorPaymentCancelled");
    } else {
        engine::log("InAppPurchase failedTransaction SKErrorDomain - %ld", static_cast<long>(transaction.error.code));
        engine::log("Transaction error: %s", transaction.error.description.c_str());
    }
    // The result is ignored here, unlike in completeTransaction, since nothing was credited that
    // would need guarding.
    PlatformServices::paymentQueue().finishTransaction(transaction.identifier);
}

void InAppPurchase::restoreTransaction(const StoreTransaction& transaction) {
    engine::log("InAppPurchase restoreTransaction");
    provideContentForProductIdentifier(transaction.productIdentifier);
    PlatformServices::paymentQueue().finishTransaction(transaction.identifier);
}

void InAppPurchase::provideContentForProductIdentifier(const std::string& productIdentifier) {
    // Kept in memory only; the saved boolean below is what outlives the run.
    purchasedProductIdentifiers_.insert(productIdentifier);
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // The product identifier itself is the key, and the flush that follows writes it out.
    defaults->setBoolForKey(productIdentifier.c_str(), true);
    defaults->flush();
    // The event's user data points at this local copy, so a listener may use it only during the
    // dispatch call.
    std::string identifier = productIdentifier;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kProductPurchasedNotification,
                                                                               &identifier);
}
