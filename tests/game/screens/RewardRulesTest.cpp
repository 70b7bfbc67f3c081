/*
 * Checks careerReward, which turns a career's points total, the event type and the retire type
 * into a popup and an amount. Event type 2 pays from a total of 260 up, with retire type 2 paying
 * more than type 1. Event type 4 always shows the ending, and event type 1 shows nothing. An
 * INT_MAX total pays INT_MAX.
 */
#include "game/screens/RewardRules.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(RewardRules, CareerEndRewards) {
    const struct {
        int total;
        int eventType;
        int retireType;
        RewardPopup popup;
        int amount;
    } cases[] = {
        {300, 2, 1, RewardPopup::RECEIVED, 6},
        {300, 2, 2, RewardPopup::RECEIVED, 13},
        {260, 2, 1, RewardPopup::RECEIVED, 1},
        {260, 2, 2, RewardPopup::RECEIVED, 2},
        {259, 2, 2, RewardPopup::TOO_LOW, 0},
        {200, 2, 1, RewardPopup::TOO_LOW, 0},
        {1000, 2, 2, RewardPopup::RECEIVED, 355},
        {400, 4, 0, RewardPopup::ENDING, 420},
        {260, 4, 0, RewardPopup::ENDING, 0},
        {100, 4, 0, RewardPopup::ENDING, 0},
        {300, 1, 1, RewardPopup::NONE, 0},
        {INT_MAX, 4, 0, RewardPopup::ENDING, INT_MAX},
    };
    for (const auto& c : cases) {
        const CareerReward reward = careerReward(c.total, c.eventType, c.retireType);
        EXPECT_EQ(reward.popup, c.popup) << c.total << " " << c.eventType << " " << c.retireType;
        EXPECT_EQ(reward.amount, c.amount) << c.total << " " << c.eventType << " " << c.retireType;
    }
}

} // namespace
