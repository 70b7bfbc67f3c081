/*
 * Keeps the more-games reward timer in the save. The check either starts the timer on its first
 * call or compares the stored due time with now. Collecting adds one premium unit and moves the
 * due time 36000 s past now. Both functions return writes for the caller to apply instead of
 * writing themselves.
 */
#include "game/screens/RewardTimer.h"

#include "engine/foundation/StringUtils.h"
#include "game/shell/SaturatedInt.h"
#include "game/shell/SaveKeys.h"

#include <cstdlib>

std::string rewardTimeText(long long seconds) {
    // The seconds go through double so "%f" can print them with six decimals, for example 36000
    // becomes "36000.000000"; atof reads this form back.
    return engine::StringUtils::format("%f", static_cast<double>(seconds));
}

RewardTimerCheck checkMoreGamesReward(const SaveStore& save, long long now) {
    RewardTimerCheck check{false, {}};
    if (!save.readBool(SaveKeys::kIsMoreReward.name())) {
        check.writes.set(SaveKeys::kIsMoreReward, true);
        check.writes.set(SaveKeys::kMoreRewardTime, rewardTimeText(now + kMoreGamesRewardSeconds));
        return check;
    }
    // A stored text that atof cannot read gives 0.0.
    const double dueSeconds = std::atof(save.readString(SaveKeys::kMoreRewardTime.name()).c_str());
    // Due when the stored time is not after now: a stored 1000.0 with now = 1000 gives 0, which
    // counts as due.
    check.due = dueSeconds - static_cast<double>(now) <= 0;
    return check;
}

SaveWriteList collectMoreGamesReward(const SaveStore& save, long long now) {
    SaveWriteList writes;
    writes.set(SaveKeys::kZell, saturatingAdd(save.readInt(SaveKeys::kZell.name()), 1));
    writes.set(SaveKeys::kMoreRewardTime, rewardTimeText(now + kMoreGamesRewardSeconds));
    return writes;
}
