/*
 * Checks the paging arithmetic of the selection cards. A scroll offset names tiers 1 to 8, one
 * tier per 2432 points to the left, clamped at both ends. The arrows step and wrap that tier and
 * give back its offset, and exhibition cards lock from index 8 times the best tier reached.
 */
#include "game/screens/SelectionPaging.h"

#include <gtest/gtest.h>

namespace {

TEST(SelectionPaging, CounterNamesThePageUnderTheLeftEdge) {
    const struct {
        float offset;
        int tier;
    } cases[] = {
        {0, 1},      {-2431, 1}, {-2432, 2},   {-17023, 7}, {-17024, 8}, {-18208, 8},
        {300, 1},    {2500, 2},  {-19456, 8},  {-1e30f, 8},
    };
    for (const auto& c : cases) EXPECT_EQ(tierFromOffset(c.offset), c.tier) << c.offset;
}

// Direction 1 steps back (1 wraps to 8), 2 steps forward (8 wraps to 1) and 0 keeps the tier; tier
// 4 sits at −3 × 2432 = −7296.
TEST(SelectionPaging, ArrowsWrapAndPutTheTiersFirstCardAtTheLeftEdge) {
    const struct {
        int shown;
        int direction;
        int tier;
        float offset;
    } cases[] = {
        {1, 1, 8, -17024}, {8, 2, 1, 0}, {3, 1, 2, -2432}, {3, 2, 4, -7296}, {5, 0, 5, -9728},
    };
    for (const auto& c : cases) {
        const int tier = tierAfterArrow(c.shown, c.direction);
        EXPECT_EQ(tier, c.tier) << c.shown << " " << c.direction;
        EXPECT_EQ(offsetForTier(tier), c.offset);
        EXPECT_EQ(tierFromOffset(offsetForTier(tier)), tier) << "the scroll call names the same tier";
    }
}

TEST(SelectionPaging, ExhibitionLocksCardsAboveTheBestTierReached) {
    const struct {
        int exMaxTier;
        int firstLocked; // 64: none
    } cases[] = {{0, 0}, {2, 16}, {8, 64}, {40, 64}, {2000000000, 64}, {-3, 0}};
    for (const auto& c : cases) {
        for (int team = 0; team < 64; ++team) {
            EXPECT_EQ(exhibitionCardLocked(team, c.exMaxTier), team >= c.firstLocked) << c.exMaxTier << " " << team;
        }
    }
}

} // namespace
