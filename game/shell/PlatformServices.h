#pragma once
// PlatformServices: the platform's default store services as the game opens them: the payment
// queue (the store stand-in, selling the products of the resource "store_products.plist", with
// the payment sheet for the player's "ask") and the cloud key-value store, both on the data
// folder. The game's store client and cloud backup reach them only through here.

namespace host {
class CloudKeyValueStore;
class StorePaymentQueue;
} // namespace host

namespace PlatformServices {

/// The resource that lists the store's products: a dictionary whose "Products" array holds one
/// dictionary per product ("identifier", "title", "description", "price").
constexpr const char* kProductsResource = "store_products.plist";

/// Opened on first use, with the data folder as it is set then. Main thread only.
host::StorePaymentQueue& paymentQueue();
host::CloudKeyValueStore& cloudStore();

/// Closes both: their calls not yet run are dropped, unfinished transactions stay in their file,
/// and cloud values not synchronised are lost as an unsynchronised device loses them. The next use
/// opens them again (tests: on a new data folder).
void close();

} // namespace PlatformServices
