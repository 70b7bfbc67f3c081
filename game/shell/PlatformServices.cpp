#include "game/shell/PlatformServices.h"

#include "engine/foundation/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformFolders.h"
#include "game/shell/StorePaymentSheet.h"
#include "host/services/CloudKeyValueStore.h"
#include "host/services/StorePaymentQueue.h"

#include <memory>

namespace PlatformServices {

namespace {

std::unique_ptr<host::StorePaymentQueue>& openQueue() {
    static std::unique_ptr<host::StorePaymentQueue> queue;
    return queue;
}

std::unique_ptr<host::CloudKeyValueStore>& openCloudStore() {
    static std::unique_ptr<host::CloudKeyValueStore> store;
    return store;
}

std::string text(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() ? found->second.asString() : "";
}

/// The products of the resource; none (logged) when it is missing or holds no product list.
std::vector<host::StoreProduct> readProducts() {
    std::vector<host::StoreProduct> products;
    const engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(kProductsResource);
    const auto list = root.find("Products");
    if (list == root.end() || list->second.getType() != engine::Value::Type::VECTOR) {
        engine::logError("Store: %s has no \"Products\" list; the store sells nothing", kProductsResource);
        return products;
    }
    for (const engine::Value& entry : list->second.asValueVector()) {
        if (entry.getType() != engine::Value::Type::MAP) continue;
        const engine::ValueMap& fields = entry.asValueMap();
        host::StoreProduct product{text(fields, "identifier"), text(fields, "title"), text(fields, "description"),
                                   text(fields, "price")};
        if (!product.identifier.empty()) products.push_back(product);
    }
    return products;
}

} // namespace

host::StorePaymentQueue& paymentQueue() {
    std::unique_ptr<host::StorePaymentQueue>& queue = openQueue();
    if (queue == nullptr) {
        queue = std::make_unique<host::StorePaymentQueue>(
            host::StorePaymentQueue::Setup{engine::dataFolder(), readProducts(), nullptr});
        queue->setPaymentPrompt(&StorePaymentSheet::ask);
    }
    return *queue;
}

host::CloudKeyValueStore& cloudStore() {
    std::unique_ptr<host::CloudKeyValueStore>& store = openCloudStore();
    if (store == nullptr) {
        store = std::make_unique<host::CloudKeyValueStore>(engine::dataFolder() + host::CloudKeyValueStore::kFileName);
    }
    return *store;
}

void close() {
    openQueue().reset();
    openCloudStore().reset();
}

} // namespace PlatformServices
