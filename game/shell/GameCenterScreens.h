#pragma once
// GameCenterScreens: the platform's Game Center screens as the game presents them through the
// platform overlay: the sign-in, the leaderboard and the achievements, and the completion banner.
// It owns the screen it presented last; closing a screen leaves it until the next one or `close`.

#include <map>
#include <string>
#include <vector>

namespace engine {
class PlatformScreen;
}

namespace GameCenterScreens {

/// Each presents its screen unless another platform screen is up (then logged, nothing shown).
void presentSignIn(const std::string& alias);
/// Opens at the default leaderboard: the first of the identifiers (by index).
void presentLeaderboards(const std::map<int, std::string>& leaderboardIDs);
void presentAchievements(const std::vector<std::string>& achievementIDs);

/// Shows the completion banner of an achievement.
void showBanner(const std::string& achievementID);

/// The screen presented last, presented or not; null before the first.
engine::PlatformScreen* getLast();
/// Drops the last screen (dismissing it when it is up).
void close();

} // namespace GameCenterScreens
