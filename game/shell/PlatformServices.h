#pragma once
// PlatformServices: the platform's default services as the game opens them: the payment queue
// (the store stand-in, selling the products of the resource "store_products.plist", with the
// payment sheet for the player's "ask"), the cloud key-value store, and Game Center (seeded on
// its first use with the other players of the resource "gamecenter.plist"), all on the data
// folder. The game's store client, cloud backup and GameSharing reach them only through here.

#include <map>
#include <string>

namespace host {
class CloudKeyValueStore;
class GameCenter;
class StorePaymentQueue;
} // namespace host

namespace PlatformServices {

/// The resource that lists the store's products: a dictionary whose "Products" array holds one
/// dictionary per product ("identifier", "title", "description", "price").
constexpr const char* kProductsResource = "store_products.plist";

/// The resource of Game Center's first other players and its screens' titles: a dictionary with
/// "Players" (each a dictionary of "alias" and "scores", leaderboard id to decimal text),
/// "LeaderboardTitles" and "AchievementTitles" (id to title).
constexpr const char* kGameCenterResource = "gamecenter.plist";

/// Opened on first use, with the data folder as it is set then. Main thread only.
host::StorePaymentQueue& paymentQueue();
host::CloudKeyValueStore& cloudStore();
host::GameCenter& gameCenter();

/// The titles of the Game Center screens by leaderboard or achievement id; empty (logged once)
/// when the resource lacks them.
const std::map<std::string, std::string>& leaderboardTitles();
const std::map<std::string, std::string>& achievementTitles();

/// Closes them all: their calls not yet run are dropped, unfinished transactions stay in their
/// file, cloud values not synchronised are lost as an unsynchronised device loses them, and Game
/// Center forgets its handlers. The next use opens them again (tests: on a new data folder).
void close();

} // namespace PlatformServices
