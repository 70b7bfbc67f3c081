/*
 * Checks how a match's round index and prize are worked out from the game mode, the saved league,
 * the number of wins and the tier. A table covers league play and the two exhibition modes. A mode
 * the code does not know passes the carried-in price through. A last test checks the
 * player-versus-player premium: pvpMatchPrice maps a roll from 1 to 100 to a price.
 * computeMatchPrice draws exactly one value from the generator each time it prices such a match.
 */
#include "game/screens/MatchPrize.h"

#include "game/screens/RandomDraw.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchPrize, LeagueAndExhibitionPrizes) {
    const struct {
        const char* name;
        int mode;
        int league;
        int victory;
        int tier;
        int roundIndex;
        int price;
    } cases[] = {
        {"league 8, first round, tier 1", 0, 8, 0, 1, 0, 52},
        {"league 8, final, tier 8", 0, 8, 5, 8, 5, 3400},
        {"league 0, tier 1", 0, 0, 0, 1, 5, 140},
        {"league 1 semi-final, tier 3", 0, 1, 0, 3, 4, 187},
        {"league 1 final, tier 3", 0, 1, 1, 3, 5, 300},
        {"league 2 quarter-final, tier 2", 0, 2, 0, 2, 3, 118},
        {"league 6, second round, tier 4", 0, 6, 0, 4, 1, 204},
        // A league that should have ended keeps the round index of a new screen: the first of six.
        {"league 4 past its final, tier 2", 0, 4, 4, 2, 0, 100},
        {"1P vs 2P", 1, 0, 0, 5, 5, 200},
        {"1P vs CPU", 2, 0, 0, 5, 5, 300},
        {"1P vs CPU after a league was played", 2, 7, 2, 5, 3, 300},
    };
    // A fixed seed keeps every draw the same from run to run. The exhibition prices in the table
    // come out the same on each run.
    std::mt19937 random(1);
    for (const auto& c : cases) {
        const MatchPrize prize = computeMatchPrice(c.mode, c.league, c.victory, c.tier, {}, random);
        EXPECT_EQ(prize.roundIndex, c.roundIndex) << c.name;
        EXPECT_EQ(prize.price, c.price) << c.name;
    }
}

TEST(MatchPrize, UnknownModeKeepsThePrice) {
    std::mt19937 random(1);
    // Mode 7 is not a known mode, so the price of 999 handed in stays as it is. The round index is
    // still worked out from league 3 and one win, which gives 4.
    const MatchPrize prize = computeMatchPrice(7, 3, 1, 2, {2, 999}, random);
    EXPECT_EQ(prize.price, 999);
    EXPECT_EQ(prize.roundIndex, 4);
}

TEST(MatchPrize, PvpPaysAPremiumUnitOnFiveRollsInAHundred) {
    const struct {
        int roll;
        int price;
    } rolls[] = {{1, 1}, {5, 1}, {6, 300}, {100, 300}};
    for (const auto& r : rolls) EXPECT_EQ(pvpMatchPrice(r.roll), r.price) << r.roll;

    // The formation screen prices a PVP match twice (its league, then league 0): one roll each,
    // and the second stands.
    for (unsigned seed = 1; seed <= 50; ++seed) {
        // Two generators with the same seed run side by side. rolls replays by hand the draws that
        // computeMatchPrice should take from random.
        std::mt19937 random(seed), rolls(seed);
        MatchPrize prize = computeMatchPrice(3, 4, 1, 3, {}, random);
        prize = computeMatchPrice(3, 0, 1, 3, prize, random);
        // This first draw stands for the roll spent by the league-4 pricing. Only the second roll
        // decides the final price.
        drawInt(rolls, 1, 100);
        EXPECT_EQ(prize.price, pvpMatchPrice(drawInt(rolls, 1, 100))) << seed;
        EXPECT_EQ(prize.roundIndex, 5);
        // After two pricings and two hand draws, both generators must give the same next value.
        // This shows each pricing took one draw and no more.
        EXPECT_EQ(random(), rolls()) << "one draw per pricing";
    }
}

} // namespace
