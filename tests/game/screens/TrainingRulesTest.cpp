/*
 * Tests the training arithmetic on three stats, POW, SPEED and STAMINA in that order. It covers
 * the after-values and tints the pop-up shows for six kinds, which kinds the stat bounds lock, and
 * what train() charges, counts or refuses. It also checks how tierPrices sets prices from the stat
 * total and the purchase counts. The last two tests show stats and counts saturating at the int's
 * limits, and the gold price doubling within a tier.
 */
#include "game/screens/TrainingRules.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The kind divided by 2 picks the stat; even kinds are special and odd kinds are normal. A normal
// training gives its stat +3 and the other two stats -1, while a special one gives +1 and touches
// nothing else.
constexpr int kSpecialPow = 0, kNormalPow = 1, kSpecialSpeed = 2, kNormalSpeed = 3, kSpecialStamina = 4,
              kNormalStamina = 5;

TEST(TrainingRules, AfterValuesAndTheirTints) {
    using T = AfterValueTint;
    const struct {
        TeamStatValues before;
        int kind;
        TeamStatValues after;
        AfterValueTint tints[3];
    } cases[] = {
        {{100, 90, 80}, kNormalPow, {103, 89, 79}, {T::GAIN, T::LOSS, T::LOSS}},
        {{100, 90, 80}, kSpecialPow, {101, 90, 80}, {T::GAIN, T::PLAIN, T::PLAIN}},
        {{100, 90, 80}, kNormalSpeed, {99, 93, 79}, {T::LOSS, T::GAIN, T::LOSS}},
        {{100, 90, 80}, kSpecialStamina, {100, 90, 81}, {T::PLAIN, T::PLAIN, T::GAIN}},
        // A gain stops at the three digits a stat holds.
        {{998, 90, 80}, kNormalPow, {999, 89, 79}, {T::GAIN, T::LOSS, T::LOSS}},
        {{100, 998, 80}, kSpecialSpeed, {100, 999, 80}, {T::PLAIN, T::GAIN, T::PLAIN}},
        {{100, 90, 999}, kNormalStamina, {99, 89, 999}, {T::LOSS, T::LOSS, T::GAIN}},
        {{100, 90, 1200}, kNormalStamina, {99, 89, 1200}, {T::LOSS, T::LOSS, T::GAIN}},
    };
    // A stamina of 1200, already past 999, is kept as it is rather than raised or cut, while the
    // other two stats still lose one.
    for (const auto& c : cases) {
        EXPECT_EQ(statsAfterTraining(c.before, c.kind), c.after) << "kind " << c.kind;
        // Tints depend only on the kind: GAIN for the trained stat, and LOSS for the others under
        // a normal kind or PLAIN under a special one.
        for (int stat = 0; stat < 3; ++stat) EXPECT_EQ(afterValueTint(c.kind, stat), c.tints[stat]) << c.kind << " " << stat;
    }
}

// A normal training takes one from each other stat, so a low stat locks the normal trainings that
// would lower it; with only POW at 30, normal SPEED and STAMINA are locked. A stat at 999 or past
// it locks both of its own trainings.
TEST(TrainingRules, StatBoundsLockTrainings) {
    const bool o = true, x = false;
    const struct {
        const char* name;
        TeamStatValues stats;
        TrainingLocks open; // by kind: special POW, normal POW, special SPEED, ...
    } cases[] = {
        {"all stats in range", {100, 90, 80}, {o, o, o, o, o, o}},
        {"one low stat: only its normal training moves points", {30, 90, 80}, {o, o, o, x, o, x}},
        {"two low stats", {30, 31, 12}, {o, o, o, x, o, o}},
        {"all low", {30, 30, 30}, {o, o, o, o, o, o}},
        {"a full stat beside a low one locks both its trainings", {999, 90, 20}, {x, x, o, x, o, o}},
        {"a full stat with no low one locks both its trainings", {100, 999, 80}, {o, o, x, x, o, o}},
        {"two full stats", {999, 999, 31}, {x, x, x, x, o, o}},
        {"a stat past full", {100, 90, 1200}, {o, o, o, o, x, x}},
    };
    for (const auto& c : cases) EXPECT_EQ(trainingLocks(c.stats), c.open) << c.name;
}

TEST(TrainingRules, TrainingPaysCountsAndRefuses) {
    const TeamStatValues stats{100, 90, 80};
    const TierPrices prices = tierPrices(270, 1, 2); // tier 2: 1000 gold, 4 premium units
    ASSERT_EQ(prices.goldPrice, 1000);
    ASSERT_EQ(prices.zellPrice, 4);

    // The wallet fields are, in order, gold, premium units (zell), the normal purchase count and
    // the special purchase count. Paying 1000 of 1000 gold leaves 0 and raises the normal count
    // from 1 to 2.
    const TrainingOutcome normal = train(stats, {1000, 9, 1, 2}, prices, kNormalSpeed);
    EXPECT_TRUE(normal.accepted);
    EXPECT_EQ(normal.stats, (TeamStatValues{99, 93, 79}));
    EXPECT_EQ(normal.wallet.gold, 0) << "paying exactly the price leaves 0";
    EXPECT_EQ(normal.wallet.zell, 9);
    EXPECT_EQ(normal.wallet.normalBought, 2);
    EXPECT_EQ(normal.wallet.specialBought, 2);

    // A special training spends zell instead: paying 4 of 4 leaves 0, and the special count goes
    // from 2 to 3.
    const TrainingOutcome special = train(stats, {0, 4, 1, 2}, prices, kSpecialStamina);
    EXPECT_TRUE(special.accepted);
    EXPECT_EQ(special.stats, (TeamStatValues{100, 90, 81}));
    EXPECT_EQ(special.wallet.zell, 0);
    EXPECT_EQ(special.wallet.specialBought, 3);

    const struct {
        const char* name;
        TeamStatValues stats;
        TrainingWallet wallet;
        int kind;
    } refused[] = {
        {"gold short by one", stats, {999, 9, 1, 2}, kNormalPow},
        {"premium short by one", stats, {5000, 3, 1, 2}, kSpecialPow},
        {"locked by a low stat", {100, 30, 80}, {5000, 9, 1, 2}, kNormalPow},
        {"locked by a full stat", {999, 90, 80}, {5000, 9, 1, 2}, kSpecialPow},
        {"a full stat's normal training, no stat low", {999, 90, 80}, {5000, 9, 1, 2}, kNormalPow},
    };
    // Each refused training must return the stats and the wallet unchanged.
    for (const auto& c : refused) {
        const TrainingOutcome outcome = train(c.stats, c.wallet, prices, c.kind);
        EXPECT_FALSE(outcome.accepted) << c.name;
        EXPECT_EQ(outcome.stats, c.stats) << c.name;
        EXPECT_EQ(outcome.wallet.gold, c.wallet.gold) << c.name;
        EXPECT_EQ(outcome.wallet.zell, c.wallet.zell) << c.name;
        EXPECT_EQ(outcome.wallet.normalBought, c.wallet.normalBought) << c.name;
    }
}

// Edited saves may hold anything: the stats and counts stop at the int's limits instead of
// wrapping (the sanitizer build reports any sum that wraps).
TEST(TrainingRules, SavedValuesAtTheIntsLimitsSaturate) {
    constexpr int kMax = INT_MAX;
    constexpr int kMin = INT_MIN;
    // Purchase counts at INT_MAX push both prices to INT_MAX instead of wrapping.
    const TierPrices atTheTop = tierPrices(250, kMax, kMax);
    ASSERT_EQ(atTheTop.goldPrice, kMax);
    ASSERT_EQ(atTheTop.zellPrice, kMax);
    const struct {
        const char* name;
        TeamStatValues stats;
        TrainingWallet wallet;
        TierPrices prices;
        int kind;
        TeamStatValues after;
        TrainingWallet paid;
    } cases[] = {
        {"BuyCount at the top", {100, 90, 80}, {kMax, 0, kMax, 0}, atTheTop, kNormalPow, {103, 89, 79},
         {0, 0, kMax, 0}},
        {"BuyCount2 at the top", {100, 90, 80}, {0, kMax, 0, kMax}, atTheTop, kSpecialSpeed, {100, 91, 80},
         {0, 0, 0, kMax}},
        {"a stat at the bottom loses one more", {20, kMin, 80}, {300, 0, 0, 0}, tierPrices(0, 0, 0), kNormalPow,
         {23, kMin, 79}, {0, 0, 1, 0}},
    };
    // After a purchase the counts stay at INT_MAX, and paying INT_MAX gold from INT_MAX leaves 0.
    // A SPEED of INT_MIN stays there, and tierPrices(0, 0, 0) prices a normal training at exactly
    // the 300 gold held.
    for (const auto& c : cases) {
        const TrainingOutcome outcome = train(c.stats, c.wallet, c.prices, c.kind);
        ASSERT_TRUE(outcome.accepted) << c.name;
        EXPECT_EQ(outcome.stats, c.after) << c.name;
        EXPECT_EQ(outcome.wallet.gold, c.paid.gold) << c.name;
        EXPECT_EQ(outcome.wallet.zell, c.paid.zell) << c.name;
        EXPECT_EQ(outcome.wallet.normalBought, c.paid.normalBought) << c.name;
        EXPECT_EQ(outcome.wallet.specialBought, c.paid.specialBought) << c.name;
    }
    // The pop-up's after-values of a stat at the top (its trainings are locked, but the pop-up's
    // arithmetic must hold all the same).
    EXPECT_EQ(statsAfterTraining({kMax, 90, 80}, kNormalPow), (TeamStatValues{kMax, 89, 79}));
    EXPECT_EQ(statsAfterTraining({100, 90, kMax}, kSpecialStamina), (TeamStatValues{100, 90, kMax}));
}

TEST(TrainingRules, NextGoldPriceDoublesWithinATier) {
    TeamStatValues stats{100, 90, 60}; // total 250; each normal training adds 1, staying in tier 1
    TrainingWallet wallet{10000, 0, 0, 0};
    for (int expected : {300, 600, 1200, 2400}) {
        // Prices are recomputed from the current total and counts before each training. They come
        // out as 300, 600, 1200 and 2400, leaving 10000 - 4500 = 5500 gold.
        const TierPrices prices = tierPrices(stats[0] + stats[1] + stats[2], wallet.normalBought, wallet.specialBought);
        ASSERT_EQ(prices.tier, 1);
        EXPECT_EQ(prices.goldPrice, expected);
        const TrainingOutcome outcome = train(stats, wallet, prices, kNormalSpeed);
        ASSERT_TRUE(outcome.accepted);
        stats = outcome.stats;
        wallet = outcome.wallet;
    }
    EXPECT_EQ(wallet.gold, 10000 - 300 - 600 - 1200 - 2400);
}

} // namespace
