#pragma once
// The more-games reward: ten hours after the first title visit, and again ten hours after each
// collection, opening the what's-new page pays one unit of the premium currency. The due time is
// kept in "MoreRewardTime" as seconds since 1970 printed with "%f"; "isMoreReward" says the timer
// was started. Times are whole seconds since 1970, as the host clock gives them.

#include "game/screens/SaveStore.h"
#include "game/screens/SaveWriteList.h"

#include <string>

/// The wait from a start or a collection to the next reward.
constexpr long long kMoreGamesRewardSeconds = 36000;

/// A due time as it is stored: "%f" of the seconds.
std::string rewardTimeText(long long seconds);

struct RewardTimerCheck {
    bool due;             ///< the icon shows and the next opening pays
    SaveWriteList writes; ///< starting the timer on the first title: "isMoreReward", "MoreRewardTime"
};

/// The title's check at `now`. The first title ever starts the timer (due in 36000 s) and shows
/// nothing; later ones are due once the stored time is not after `now`. An empty or garbled
/// stored time reads as 0, so it is due.
RewardTimerCheck checkMoreGamesReward(const SaveStore& save, long long now);

/// Opening the page while the reward is due: the premium amount + 1 (held at INT_MAX), then the
/// next due time 36000 s after `now`.
SaveWriteList collectMoreGamesReward(const SaveStore& save, long long now);
