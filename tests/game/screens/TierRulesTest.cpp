/*
 * Checks tierPrices. A stat total sets a tier from 1 to 10 and its base gold price, and each
 * normal training bought doubles the gold price. Each special one doubles a zell price starting at
 * 1, and both prices stop at INT_MAX.
 */
#include "game/screens/TierRules.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The cases fit one tier for each 15 points past 260: 261..275 is tier 2, 366..380 tier 9, and 381
// or more tier 10.
TEST(TierRules, TotalsFallIntoTheirTiers) {
    const struct {
        int total;
        int tier;
        int basePrice;
    } cases[] = {
        {0, 1, 300},      {260, 1, 300},   {261, 2, 500},   {275, 2, 500},  {276, 3, 700},
        {305, 4, 1000},   {320, 5, 1400},  {335, 6, 1900},  {336, 7, 2500}, {365, 8, 3200},
        {380, 9, 4000},   {381, 10, 5000}, {INT_MAX, 10, 5000},
    };
    for (const auto& c : cases) {
        const TierPrices prices = tierPrices(c.total, 0, 0);
        EXPECT_EQ(prices.tier, c.tier) << c.total;
        EXPECT_EQ(prices.goldPrice, c.basePrice) << c.total;
    }
}

TEST(TierRules, PricesDoubleWithEveryTrainingBought) {
    const struct {
        int total;
        int normalBought;
        int specialBought;
        int goldPrice;
        int zellPrice;
    } cases[] = {
        {250, 0, 0, 300, 1},
        {250, 1, 1, 600, 2},
        {250, 2, 5, 1200, 32},
        {400, 3, 0, 40000, 1},
        {250, 22, 30, 1258291200, 1073741824},
        // Beyond the int range the price holds at the largest int.
        {250, 23, 31, INT_MAX, INT_MAX},
        {400, 200, 200, INT_MAX, INT_MAX},
    };
    // 300 doubled 22 times is 1258291200 and fits; a 23rd doubling would pass 2147483647, so the
    // price holds there.
    for (const auto& c : cases) {
        const TierPrices prices = tierPrices(c.total, c.normalBought, c.specialBought);
        EXPECT_EQ(prices.goldPrice, c.goldPrice) << c.total << " after " << c.normalBought;
        EXPECT_EQ(prices.zellPrice, c.zellPrice) << c.specialBought;
    }
}

} // namespace
