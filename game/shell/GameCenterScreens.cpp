/*
 * Builds the Game Center screens from data in PlatformServices and presents them through the
 * platform overlay. The static unique_ptr behind last() owns the most recently presented screen.
 * It is replaced only when the overlay accepts a new screen, so a refused screen is destroyed at
 * the end of present and the earlier one stays owned. Leaderboard rows come from one scoresNow
 * page of the first leaderboard; achievement rows come from the stored percentages.
 */
#include "game/shell/GameCenterScreens.h"

#include "engine/foundation/Log.h"
#include "engine/platform/PlatformOverlay.h"
#include "game/shell/AchievementBanner.h"
#include "game/shell/AppController.h"
#include "game/shell/GameCenterListScreen.h"
#include "game/shell/GameCenterSignInScreen.h"
#include "game/shell/PlatformServices.h"
#include "host/services/GameCenter.h"

#include <memory>

namespace GameCenterScreens {

namespace {

// The percentage at which an achievement counts as completed.
constexpr double kComplete = 100.0;

std::unique_ptr<engine::PlatformScreen>& last() {
    // A function-local static, made on first use.
    static std::unique_ptr<engine::PlatformScreen> screen;
    return screen;
}

void present(std::unique_ptr<engine::PlatformScreen> screen, const char* what) {
    // On refusal the screen goes out of scope and is destroyed here; the previously owned screen
    // stays.
    if (screen == nullptr || !engine::PlatformOverlay::getInstance()->presentScreen(screen.get())) {
        engine::logError("Game Center: the %s screen cannot be shown while another screen is up", what);
        return;
    }
    // The previously owned screen is destroyed by this assignment.
    last() = std::move(screen);
}

std::string titleOf(const std::map<std::string, std::string>& titles, const std::string& id) {
    const auto found = titles.find(id);
    // Falls back to the raw identifier when there is no title.
    return found != titles.end() ? found->second : id;
}

GameCenterListRow rowOf(const host::GameCenterScore& score, const std::string& localID) {
    // Marked when the score belongs to the local player.
    return GameCenterListRow{std::to_string(score.rank), score.alias, std::to_string(score.value),
                             score.playerID == localID};
}

} // namespace

void presentSignIn(const std::string& alias) {
    present(std::make_unique<GameCenterSignInScreen>(alias), "sign-in");
}

void presentLeaderboards(const std::map<int, std::string>& leaderboardIDs) {
    GameCenterListContent content;
    content.emptyText = "No scores yet";
    if (!leaderboardIDs.empty()) {
        // A std::map iterates by key, so the lowest index is the default: {2: "b", 0: "a"} opens
        // "a".
        const std::string& id = leaderboardIDs.begin()->second;
        const host::GameCenter& gameCenter = PlatformServices::gameCenter();
        host::GameCenterScoreQuery query;
        query.leaderboardID = id;
        const host::GameCenterScores page = gameCenter.scoresNow(query);
        // The title is set only when there is a leaderboard; with an empty map it stays empty, so
        // the bar has no title and the list shows "No scores yet".
        content.title = "Leaderboard: " + titleOf(PlatformServices::leaderboardTitles(), id);
        const std::string& localID = gameCenter.localPlayer().playerID;
        bool localShown = false;
        for (const host::GameCenterScore& score : page.scores) {
            content.rows.push_back(rowOf(score, localID));
            localShown = localShown || score.playerID == localID;
        }
        // Below the page, the local player's own rank closes the list.
        if (!localShown && page.localPlayerScore) content.rows.push_back(rowOf(*page.localPlayerScore, localID));
    }
    present(std::make_unique<GameCenterListScreen>(content, &AppController::leaderboardViewControllerDidFinish),
            "leaderboard");
}

void presentAchievements(const std::vector<std::string>& achievementIDs) {
    GameCenterListContent content;
    content.title = "Achievements";
    content.emptyText = "No achievements";
    const std::map<std::string, double>& percentages = PlatformServices::gameCenter().achievementPercentages();
    for (const std::string& id : achievementIDs) {
        const auto found = percentages.find(id);
        // An identifier with no stored percentage counts as 0.
        const double percent = found != percentages.end() ? found->second : 0.0;
        // The cast truncates: 99.9 shows "99%" and is neither "Completed" nor marked; only 100 or
        // more is.
        content.rows.push_back(GameCenterListRow{std::to_string(static_cast<int>(percent)) + "%",
                                                 titleOf(PlatformServices::achievementTitles(), id),
                                                 percent >= kComplete ? "Completed" : "", percent >= kComplete});
    }
    present(std::make_unique<GameCenterListScreen>(content, &AppController::achievementViewControllerDidFinish),
            "achievements");
}

void showBanner(const std::string& achievementID) {
    AchievementBanner::show(titleOf(PlatformServices::achievementTitles(), achievementID));
}

// The screen may already have been dismissed.
engine::PlatformScreen* getLast() { return last().get(); }

// Destroys the owned screen.
void close() { last().reset(); }

} // namespace GameCenterScreens
