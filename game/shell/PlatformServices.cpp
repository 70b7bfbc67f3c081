/*
 * Holds the three host services in per-type static holders, each opened on its first request with
 * the current data folder and resource contents, and closed together by close(). The queue gets
 * its products from one resource; Game Center gets its seed players from another, which is read
 * once and cached. The queue and Game Center also get their prompt or banner handler at creation.
 * The leaderboard and achievement title maps come from that cached resource and are built once.
 * close() empties the holders but keeps those titles.
 */
#include "game/shell/PlatformServices.h"

#include "engine/foundation/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformFolders.h"
#include "game/shell/GameCenterScreens.h"
#include "game/shell/StorePaymentSheet.h"
#include "host/services/CloudKeyValueStore.h"
#include "host/services/GameCenter.h"
#include "host/services/StoreFile.h"
#include "host/services/StorePaymentQueue.h"
#include "host/window/RunLoop.h"

#include <memory>

namespace PlatformServices {

namespace {

// The services post calls to the main run loop, which must outlive them: making the loop before a
// service's holder makes the program's exit destroy the loop after the service.
template <class Service>
std::unique_ptr<Service>& serviceHolder() {
    host::RunLoop::main();
    // Each Service type instantiates its own holder, so openQueue, openCloudStore and
    // openGameCenter each share one pointer with their accessor and with close().
    static std::unique_ptr<Service> service;
    return service;
}

std::unique_ptr<host::StorePaymentQueue>& openQueue() {
    return serviceHolder<host::StorePaymentQueue>();
}

std::unique_ptr<host::CloudKeyValueStore>& openCloudStore() {
    return serviceHolder<host::CloudKeyValueStore>();
}

std::unique_ptr<host::GameCenter>& openGameCenter() {
    return serviceHolder<host::GameCenter>();
}

std::string text(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    // A missing key gives an empty string, which the callers use to drop products without an
    // identifier and players without an alias.
    return found != map.end() ? found->second.asString() : "";
}

/// The products of the resource; none (logged) when it is missing or holds no product list.
std::vector<host::StoreProduct> readProducts() {
    std::vector<host::StoreProduct> products;
    const engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(kProductsResource);
    const auto list = root.find("Products");
    // An absent "Products" key or a value that is not an array both leave the store with no
    // products.
    if (list == root.end() || list->second.getType() != engine::Value::Type::VECTOR) {
        engine::logError("Store: %s has no \"Products\" list; the store sells nothing", kProductsResource);
        return products;
    }
    for (const engine::Value& entry : list->second.asValueVector()) {
        // Entries that are not dictionaries are skipped without a log.
        if (entry.getType() != engine::Value::Type::MAP) continue;
        const engine::ValueMap& fields = entry.asValueMap();
        host::StoreProduct product{text(fields, "identifier"), text(fields, "title"), text(fields, "description"),
                                   text(fields, "price")};
        // Only an empty identifier drops a product; repeated identifiers are all kept, in file
        // order.
        if (!product.identifier.empty()) products.push_back(product);
    }
    return products;
}

/// The resource's root dictionary, read once.
const engine::ValueMap& gameCenterResource() {
    // A function-local static, so the file is read on the first call only; later calls, including
    // those after close(), see the same contents.
    static const engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(kGameCenterResource);
    return root;
}

/// A dictionary of texts in the resource; empty, logged, when it is not there.
std::map<std::string, std::string> textsOf(const char* key) {
    std::map<std::string, std::string> texts;
    // Both calls return the same cached map, so comparing the iterator with its end() is valid.
    const auto found = gameCenterResource().find(key);
    if (found == gameCenterResource().end() || found->second.getType() != engine::Value::Type::MAP) {
        engine::logError("Game Center: %s has no \"%s\"", kGameCenterResource, key);
        return texts;
    }
    for (const auto& [id, title] : found->second.asValueMap()) texts[id] = title.asString();
    return texts;
}

/// The other players a new Game Center starts with; none (logged) without the resource.
std::vector<host::GameCenter::SeedPlayer> readSeedPlayers() {
    std::vector<host::GameCenter::SeedPlayer> players;
    const auto list = gameCenterResource().find("Players");
    if (list == gameCenterResource().end() || list->second.getType() != engine::Value::Type::VECTOR) {
        engine::logError("Game Center: %s has no \"Players\" list; no other players are stored",
                         kGameCenterResource);
        return players;
    }
    for (const engine::Value& entry : list->second.asValueVector()) {
        if (entry.getType() != engine::Value::Type::MAP) continue;
        const engine::ValueMap& fields = entry.asValueMap();
        host::GameCenter::SeedPlayer player{text(fields, "alias"), {}};
        const auto scores = fields.find("scores");
        if (scores != fields.end() && scores->second.getType() == engine::Value::Type::MAP) {
            // A score whose text parseInteger64 rejects is left out; the player's other scores are
            // still kept.
            for (const auto& [leaderboardID, digits] : scores->second.asValueMap()) {
                std::int64_t value = 0;
                if (host::parseInteger64(digits.asString(), value)) player.scores.emplace_back(leaderboardID, value);
            }
        }
        // A player with an empty alias is dropped even when it has valid scores.
        if (!player.alias.empty()) players.push_back(player);
    }
    return players;
}

} // namespace

host::StorePaymentQueue& paymentQueue() {
    std::unique_ptr<host::StorePaymentQueue>& queue = openQueue();
    // Null both before the first call and after close(), so either case opens a fresh queue.
    if (queue == nullptr) {
        queue = std::make_unique<host::StorePaymentQueue>(
            host::StorePaymentQueue::Setup{engine::dataFolder(), readProducts(), nullptr});
        // The prompt is set only when the queue is built, so a reopened queue gets it again.
        queue->setPaymentPrompt(&StorePaymentSheet::ask);
    }
    return *queue;
}

host::CloudKeyValueStore& cloudStore() {
    std::unique_ptr<host::CloudKeyValueStore>& store = openCloudStore();
    if (store == nullptr) {
        // The store's file is the data folder's path with the store's file name appended.
        store = std::make_unique<host::CloudKeyValueStore>(engine::dataFolder() + host::CloudKeyValueStore::kFileName);
    }
    return *store;
}

host::GameCenter& gameCenter() {
    std::unique_ptr<host::GameCenter>& gameCenter = openGameCenter();
    if (gameCenter == nullptr) {
        gameCenter = std::make_unique<host::GameCenter>(
            host::GameCenter::Setup{engine::dataFolder(), readSeedPlayers(), nullptr});
        gameCenter->setBannerHandler(&GameCenterScreens::showBanner);
    }
    return *gameCenter;
}

const std::map<std::string, std::string>& leaderboardTitles() {
    // Built once on the first call, which is why a missing dictionary is logged only once.
    static const std::map<std::string, std::string> titles = textsOf("LeaderboardTitles");
    return titles;
}

const std::map<std::string, std::string>& achievementTitles() {
    static const std::map<std::string, std::string> titles = textsOf("AchievementTitles");
    return titles;
}

void close() {
    // Each holder is emptied, so the next accessor call builds a new service.
    openQueue().reset();
    openCloudStore().reset();
    openGameCenter().reset();
}

} // namespace PlatformServices
