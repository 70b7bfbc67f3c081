/*
 * Checks the repeating reward timer: the first check only starts the timer, and each collection
 * pays one unit and restarts it. checkMoreGamesReward reads the flag and the stored due time and
 * returns whether the reward is due, plus any writes. collectMoreGamesReward returns writes, which
 * the test applies to a save held in memory. The due time is stored as a string with six decimals,
 * 36000 seconds after now.
 */
#include "game/screens/RewardTimer.h"

#include "tests/game/screens/MemorySaveStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

constexpr long long kNow = 1700000000;

TEST(RewardTimer, FirstTitleStartsTheTimerWithoutAReward) {
    const MemorySaveStore save;
    const RewardTimerCheck check = checkMoreGamesReward(save, kNow);
    EXPECT_FALSE(check.due);
    // With no flag stored, the check writes the flag first and then a due time of kNow + 36000.
    EXPECT_EQ(check.writes.entries(), (std::vector<SaveWrite>{{"isMoreReward", true},
                                                              {"MoreRewardTime", std::string("1700036000.000000")}}));
}

TEST(RewardTimer, DueFromTheStoredSecondOn) {
    const struct {
        std::string stored;
        long long now;
        bool due;
    } cases[] = {
        {"1700036000.000000", kNow, false},
        {"1700036000.000000", kNow + 35999, false},
        {"1700036000.000000", kNow + 36000, true},
        {"1700036000.000000", kNow + 90000, true},
        {"", kNow, true},
        {"garbled", kNow, true},
        {"1700036000.5", kNow + 36000, false},
    };
    for (const auto& c : cases) {
        MemorySaveStore save;
        save.values = {{"isMoreReward", true}, {"MoreRewardTime", c.stored}};
        const RewardTimerCheck check = checkMoreGamesReward(save, c.now);
        EXPECT_EQ(check.due, c.due) << "'" << c.stored << "' at " << c.now;
        EXPECT_TRUE(check.writes.empty());
    }
}

TEST(RewardTimer, CollectingPaysOneUnitAndWaitsAnotherTenHours) {
    MemorySaveStore save;
    save.values = {{"Zell", 4}, {"isMoreReward", true}, {"MoreRewardTime", std::string("1")}};
    collectMoreGamesReward(save, kNow + 50000).applyTo(save);
    // Collecting writes the amount before the new due time, and leaves the flag alone.
    EXPECT_EQ(save.written, (std::vector<std::string>{"Zell", "MoreRewardTime"}));
    EXPECT_EQ(save.readInt("Zell"), 5);
    // kNow + 50000 + 36000 = kNow + 86000. That is why the reward is due again only at the second
    // check.
    EXPECT_EQ(save.readString("MoreRewardTime"), "1700086000.000000");
    EXPECT_FALSE(checkMoreGamesReward(save, kNow + 50000).due);
    EXPECT_TRUE(checkMoreGamesReward(save, kNow + 86000).due);

    // An edited save's amount at the int's top stays there (the sanitizer build reports a wrap).
    save.values["Zell"] = INT_MAX;
    collectMoreGamesReward(save, kNow + 86000).applyTo(save);
    EXPECT_EQ(save.readInt("Zell"), INT_MAX);
}

} // namespace
