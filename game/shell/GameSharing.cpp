// GameSharing's Game Center front end: the identifiers, score and achievement reports, the
// screens, the sign-in and the review page.

#include "game/shell/GameSharing.h"

#include "engine/foundation/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/shell/GameCenterScreens.h"
#include "game/shell/PlatformServices.h"
#include "host/window/UrlOpener.h"

#include <map>
#include <utility>

namespace {

// The completion percentage sent with every achievement report, so an unlock always reports the
// achievement as fully complete in one step.
constexpr double kComplete = 100.0;

// Index-to-identifier maps for the two kinds, filled by readIdentifiers and emptied by reset;
// std::map keeps them in ascending index order, which is the order showAchievements hands its list
// on.
struct Identifiers {
    std::map<int, std::string> leaderboards;
    std::map<int, std::string> achievements;
};

// Each piece of shared state is a function-local static, built on its first call and shared by
// every GameSharing function.
Identifiers& identifiers() {
    static Identifiers ids;
    return ids;
}

// Starts at the header's default address; setReviewAddress replaces it and reset restores it.
std::string& reviewAddress() {
    static std::string address = GameSharing::kDefaultReviewAddress;
    return address;
}

GameSharing::ScoreObserver& scoreObserver() {
    static GameSharing::ScoreObserver observer;
    return observer;
}

GameSharing::AchievementObserver& achievementObserver() {
    static GameSharing::AchievementObserver observer;
    return observer;
}

/// Entry n of the array `key` (as a string) names index n; none without the array.
std::map<int, std::string> identifiersOf(const engine::ValueMap& root, const char* key, const std::string& resource) {
    // A missing key, or a value that is not an array, yields an empty map, so every index of that
    // kind later counts as having no identifier.
    std::map<int, std::string> ids;
    const auto found = root.find(key);
    if (found == root.end() || found->second.getType() != engine::Value::Type::VECTOR) {
        engine::logError("GameSharing: %s has no \"%s\" array; those are ignored", resource.c_str(), key);
        return ids;
    }
    int index = 0;
    // Indices follow array order from 0 without gaps; for example, three entries become indices 0,
    // 1 and 2, and the count getters then return 3.
    for (const engine::Value& id : found->second.asValueVector()) ids[index++] = id.asString();
    return ids;
}

// Returns a pointer into the map; it stays usable only until readIdentifiers or reset replaces
// that map.
const std::string* find(const std::map<int, std::string>& ids, int index) {
    const auto found = ids.find(index);
    return found != ids.end() ? &found->second : nullptr;
}

} // namespace

// Start.

void GameSharing::initGameSharing() {
    readIdentifiers(kIdentifiersResource);
    installAuthenticateHandler();
}

void GameSharing::readIdentifiers(const std::string& resource) {
    const engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(resource);
    // Each kind is replaced whole, so reading a second list drops any index the first list had.
    identifiers().achievements = identifiersOf(root, "Achievements", resource);
    identifiers().leaderboards = identifiersOf(root, "Leaderboards", resource);
}

int GameSharing::getLeaderboardCount() { return static_cast<int>(identifiers().leaderboards.size()); }
int GameSharing::getAchievementCount() { return static_cast<int>(identifiers().achievements.size()); }

const std::string* GameSharing::leaderboardIdentifier(int board) { return find(identifiers().leaderboards, board); }
const std::string* GameSharing::achievementIdentifier(int index) { return find(identifiers().achievements, index); }

// Scores and achievements.

void GameSharing::submitScore(int value, int board) {
    // The observer runs before the identifier check, so a test also sees scores for boards that
    // have no identifier.
    if (scoreObserver()) scoreObserver()(value, board);
    // No completion callback is passed, so a failed report shows up only as the log line inside
    // reportScore.
    if (const std::string* identifier = leaderboardIdentifier(board)) reportScore(*identifier, value, nullptr);
}

void GameSharing::reportScore(const std::string& identifier, std::int64_t value,
                              std::function<void(bool reported)> then) {
    host::GameCenterScore score;
    score.leaderboardID = identifier;
    score.value = value;
    // `then` is moved into the completion; it receives true exactly when the platform answers
    // without an error.
    PlatformServices::gameCenter().reportScores({score}, [then = std::move(then)](const auto& error) {
        if (error) engine::log("Error");
        if (then) then(!error);
    });
}

void GameSharing::unlockAchievement(int index) {
    if (achievementObserver()) achievementObserver()(index);
    const std::string* identifier = achievementIdentifier(index);
    if (identifier == nullptr) return;
    PlatformServices::gameCenter().reportAchievements({{*identifier, kComplete, true}}, [](const auto& error) {
        if (error) engine::log("Error at GameSharing::unlockAchievement()");
    });
}

// Screens and addresses.

void GameSharing::showLeaderboard(int board) {
    engine::log("Open Leaderboard UI");
    // An unknown board returns before the sign-in check, so it neither opens the screen nor
    // reinstalls the handler.
    if (leaderboardIdentifier(board) == nullptr) return;
    // Signed out, the only response is to reinstall the handler; this code does not reopen the
    // screen after the player signs in.
    if (!PlatformServices::gameCenter().isAuthenticated()) {
        installAuthenticateHandler();
        return;
    }
    // The screen opens at its default leaderboard, whichever board was asked for.
    GameCenterScreens::presentLeaderboards(identifiers().leaderboards);
}

void GameSharing::showAchievements() {
    engine::log("Open Achievements UI");
    if (!PlatformServices::gameCenter().isAuthenticated()) {
        installAuthenticateHandler();
        return;
    }
    std::vector<std::string> ids;
    // Collected in ascending index order from the map, so the list follows the resource's array
    // order.
    for (const auto& [index, id] : identifiers().achievements) ids.push_back(id);
    GameCenterScreens::presentAchievements(ids);
}

void GameSharing::openReviewPage() { host::openURL(reviewAddress()); }

void GameSharing::setReviewAddress(const std::string& address) { reviewAddress() = address; }

// The platform side.

void GameSharing::installAuthenticateHandler() {
    PlatformServices::gameCenter().setAuthenticateHandler(&GameSharing::onAuthenticate);
}

void GameSharing::onAuthenticate(const std::optional<host::GameCenter::SignInOffer>& offer,
                                 const std::optional<host::GameCenterError>& error) {
    if (error) engine::log("GameSharing: %s", error->description.c_str());
    // An error on its own is only logged; the sign-in screen appears only with an offer while the
    // player is still signed out.
    if (!offer || PlatformServices::gameCenter().isAuthenticated()) return;
    GameCenterScreens::presentSignIn(offer->alias);
}

// Test hooks.

void GameSharing::setScoreObserver(ScoreObserver observer) { scoreObserver() = std::move(observer); }

void GameSharing::setAchievementObserver(AchievementObserver observer) {
    achievementObserver() = std::move(observer);
}

// The observers are left as they were set; only the identifiers, the address and the screens are
// reset.
void GameSharing::reset() {
    identifiers() = Identifiers{};
    reviewAddress() = kDefaultReviewAddress;
    GameCenterScreens::close();
}
