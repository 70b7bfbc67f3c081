// The figure's arithmetic without sprites: tier boundaries, the picture clock's guards, picture
// windows, knock values and stamina rules.

#include "game/match/PlayerRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Totals up to 260 are tier 1, and each further 15 adds a tier. So 261 to 275 is tier 2, and 300
// is tier 4, because (300 - 261) / 15 = 2, plus 2. From 381 onward the tier stays at 10.
TEST(PlayerRules, TierStepsBy15From260UpTo10) {
    const struct {
        int total;
        int tier;
    } cases[] = {{0, 1},   {250, 1}, {260, 1}, {261, 2}, {275, 2}, {276, 3}, {300, 4},
                 {365, 8}, {366, 9}, {380, 9}, {381, 10}, {2000, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(tierFromTotalPower(c.total), c.tier) << c.total;
    }
}

TEST(PlayerRules, LeagueBonusGrowsWithTheWinsAndStopsAfterFive) {
    // The index is the win count; six or more wins earn nothing, as does a negative count.
    const int bonuses[] = {0, 5, 10, 20, 30, 50, 0, 0};
    for (int wins = 0; wins < 8; ++wins) {
        EXPECT_EQ(leagueVictoryBonus(wins), bonuses[wins]) << wins;
    }
    EXPECT_EQ(leagueVictoryBonus(-1), 0);
}

TEST(PlayerRules, RunningPictureTicksTruncateAndAreZeroWithoutAFiniteTime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Row 38/21/41 of 250 for a defender: 0.1375 s, 8.25 ticks.
    EXPECT_EQ(ticksFromSeconds(runFrameSeconds(92.25f, 92.25f, 52.5f, 47.25f)), 8);
    // A save whose SPEED and STEMINA were never written: 0 / 0.
    EXPECT_TRUE(std::isnan(runFrameSeconds(0.0f, 0.0f, 0.0f, 0.0f)));
    // NaN, both infinities and 1e30, whose 60-fold value fits no int, all give 0 ticks.
    for (float seconds : {nan, infinity, -infinity, 1e30f}) {
        EXPECT_EQ(ticksFromSeconds(seconds), 0) << seconds;
    }
    // 0.12 s x 60 = 7.2 ticks, cut to 7: the same interval that the knock flight's pictures use.
    EXPECT_EQ(ticksFromSeconds(0.12f), 7);
}

TEST(PlayerRules, ClockRemainderReadsModuloZeroAsTheValue) {
    // For 17: mod 8 leaves 1, mod 1 leaves 0, and mod 0 reads as 17 itself, so a zero tick count
    // never divides.
    EXPECT_EQ(clockRemainder(17, 8), 1);
    EXPECT_EQ(clockRemainder(16, 8), 0);
    EXPECT_EQ(clockRemainder(17, 1), 0);
    EXPECT_EQ(clockRemainder(17, 0), 17);
    EXPECT_EQ(clockRemainder(1, 0), 1);
}

TEST(PlayerRules, WindowsAreHitByCountersSteppingOneTwoOrFour) {
    // Kick pictures every 12 counts: which counters show which picture.
    for (int f = 0; f < 80; ++f) {
        // Pictures 1 to 5 show while f mod 12 is below 4, from f 12 to 63. So f 13 shows 1, f 16
        // shows nothing and f 60 shows 5. Any counter stepping 1, 2 or 4 hits a window four counts
        // wide.
        const int expected = f >= 12 && f < 64 && f % 12 < 4 ? f / 12 : 0;
        EXPECT_EQ(windowPicture(f, 12, 5), expected) << f;
    }
    // With an interval of 24, 120 falls in the fifth window and shows 5; 144 would be a sixth
    // window, past the count of 5.
    EXPECT_EQ(windowPicture(120, 24, 5), 5);
    EXPECT_EQ(windowPicture(144, 24, 5), 0);
    EXPECT_EQ(windowPicture(0, 12, 5), 0);
}

TEST(PlayerRules, KnockValues) {
    // The height is half the strength, cut down, so 91.9 gives 45; the duration is strength / 500
    // seconds.
    EXPECT_EQ(knockHeightFor(60.0f), 30);
    EXPECT_EQ(knockHeightFor(91.9f), 45);
    EXPECT_FLOAT_EQ(knockDurationFor(60.0f), 0.12f);
    EXPECT_FLOAT_EQ(knockDurationFor(90.0f), 0.18f);
    const struct {
        float strength;
        int attackerTier;
        int tier;
        bool goalkeeper;
        float factor;
        int damage;
    } cases[] = {
        {60.0f, 3, 1, false, 1.0f, 4},     // 2 + 3 - 1
        {59.9f, 1, 1, false, 1.0f, 1},     // 59 / 30 = 1
        {30.0f, 1, 9, false, 1.0f, 1},     // a much weaker attacker still hurts
        {100.0f, 4, 4, true, 1.0f, 20},    // 100 / 5
        {100.0f, 4, 4, true, 3.0f, 60},    // ball kind 3 triples the keeper's damage
        {104.0f, 5, 4, true, 0.8f, 16},    // (20 + 1) x 0.8 = 16.8, truncated
        {30.0f, 1, 9, true, 0.5f, 1},      // (6 + 1 - 9) x 0.5 = -1
    };
    // A field player's damage is strength / 30, cut down, plus the attacker's tier minus its own,
    // and it stays at least 1. A keeper's uses strength / 5, is scaled by the factor, is cut down
    // and may go negative.
    for (const auto& c : cases) {
        EXPECT_EQ(knockDamage(c.strength, c.attackerTier, c.tier, c.goalkeeper, c.factor), c.damage)
            << c.strength << " " << c.attackerTier << " " << c.tier << " " << c.factor;
    }
}

TEST(PlayerRules, StaminaRules) {
    EXPECT_NEAR(catchStaminaLoss(100.0f), 8.1818f, 1e-4f);
    EXPECT_FLOAT_EQ(catchStaminaLoss(0.0f), 60.0f);
    EXPECT_FLOAT_EQ(catchStaminaLoss(115.0f), 7.56f);
    // (41 / 50) x 1 x 2.5 x 80 / 60.
    EXPECT_NEAR(restedRunSpeed(40.0f, 80.0f, 80.0f, 4), 2.7333333f, 1e-6f);
    // Half the stamina halves the rested speed: 2.7333 / 2 = 1.3667.
    EXPECT_NEAR(restedRunSpeed(40.0f, 40.0f, 80.0f, 4), 1.3666667f, 1e-6f);
}

} // namespace
