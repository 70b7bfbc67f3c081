/*
 * Exercises the tournament draw. drawBands splits a candidate count into three band ends.
 * drawTournament fills a league's slots from a std::mt19937, so a seed replays the draw, and its
 * writes() list is applied to an in-memory save. Two helpers flatten the slots to team numbers and
 * count a team within a 1-based slot range. A table of later-round slots and the pairs they come
 * from lets one test check that each later slot holds one of its pair, with the own team always
 * going through. Separate tests pin the odds of firstClubWins and the formation range per tier.
 */
#include "game/screens/TournamentDraw.h"

#include "game/match/GameContent.h"
#include "tests/game/screens/MemorySaveStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Returns team numbers in slot order, so vector index i is slot i + 1.
std::vector<int> teamsOf(const TournamentDraw& draw) {
    std::vector<int> teams;
    for (const TournamentSlot& slot : draw.slots) teams.push_back(slot.team);
    return teams;
}

// Counts team in the inclusive, 1-based slot range firstSlot..lastSlot, so 1..4 reads indices
// 0..3. The range must lie within the vector.
int countIn(const std::vector<int>& teams, int team, int firstSlot, int lastSlot) {
    return static_cast<int>(std::count(teams.begin() + firstSlot - 1, teams.begin() + lastSlot, team));
}

// In every row secondLast is twice firstLast; for example, 40 candidates give 16 and 32. Odd
// counts share the next even count's bands, except 39 and 47.
TEST(TournamentDraw, BandsSplitTheCandidates) {
    const struct {
        int count;
        DrawBands bands;
    } cases[] = {
        {15, {6, 12, 14}},  {16, {6, 12, 14}},  {23, {9, 18, 21}},  {24, {9, 18, 21}},
        {31, {12, 24, 29}}, {32, {12, 24, 29}}, {39, {15, 30, 36}}, {40, {16, 32, 39}},
        {47, {18, 36, 44}}, {48, {19, 38, 46}}, {55, {22, 44, 54}}, {56, {22, 44, 54}},
    };
    for (const auto& c : cases) {
        const DrawBands bands = drawBands(c.count);
        EXPECT_EQ(bands.firstLast, c.bands.firstLast) << c.count;
        EXPECT_EQ(bands.secondLast, c.bands.secondLast) << c.count;
        EXPECT_EQ(bands.thirdLast, c.bands.thirdLast) << c.count;
    }
}

TEST(TournamentDraw, League1PicksOneClubFromEachBand) {
    // With own team 10 left out, teams 0..15 give 15 candidates, and drawBands(15) = {6, 12, 14}.
    // Positions 7..12 are then teams 7..9 and 11..13, which is why band two skips 10.
    const std::set<int> bands[3] = {{0, 1, 2, 3, 4, 5, 6}, {7, 8, 9, 11, 12, 13}, {14, 15}};
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        const std::vector<int> teams = teamsOf(drawTournament(1, 10, random));
        ASSERT_EQ(teams.size(), 6u);
        int fromBand[3] = {0, 0, 0};
        // Only the first round, slots 1..4, is drawn from the bands; slots 5 and 6 hold its
        // winners.
        for (int slot = 0; slot < 4; ++slot) {
            for (int band = 0; band < 3; ++band) fromBand[band] += bands[band].count(teams[slot]);
        }
        EXPECT_EQ(countIn(teams, 10, 1, 4), 1) << seed;
        EXPECT_EQ(fromBand[0], 1) << seed;
        EXPECT_EQ(fromBand[1], 1) << seed;
        EXPECT_EQ(fromBand[2], 1) << seed;
    }
}

// Own team 40 is not a candidate, so all 24 candidates stay and drawBands(24) ends band 3 at
// position 21. Across 300 seeds team 21 shows up, while 22 and 23 never do.
TEST(TournamentDraw, OwnTeamOutsideTheCandidatesLeavesTheLastTwoUnpicked) {
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        for (int team : teamsOf(drawTournament(2, 40, random))) seen.insert(team);
    }
    EXPECT_EQ(seen.count(22), 0u);
    EXPECT_EQ(seen.count(23), 0u);
    EXPECT_EQ(seen.count(21), 1u) << "band 3 reaches position 21";
}

// League 1 writes each of its six slots' type and formation, then EnemyNum 6. It leaves the keys
// beyond slot 6 and SubLeague as they were, since it draws no sub-league.
TEST(TournamentDraw, League1WritesSixSlotsAndKeepsTheRest) {
    MemorySaveStore save;
    save.values = {{"MatchEnemyType7", 44}, {"MatchEnemyType28", 60}, {"SubLeague", 3}};
    std::mt19937 random(5);
    const SaveWriteList writes = drawTournament(1, 2, random).writes();
    std::vector<std::string> expected;
    for (int n = 1; n <= 6; ++n) {
        expected.push_back("MatchEnemyType" + std::to_string(n));
        expected.push_back("MatchEnemyFormation" + std::to_string(n));
    }
    expected.push_back("EnemyNum");
    EXPECT_EQ(namesOf(writes), expected);
    writes.applyTo(save);
    EXPECT_EQ(save.readInt("EnemyNum"), 6);
    EXPECT_EQ(save.readInt("MatchEnemyType7"), 44);
    EXPECT_EQ(save.readInt("MatchEnemyType28"), 60);
    EXPECT_EQ(save.readInt("SubLeague"), 3);
}

// The pairs each later round is drawn from: {slot, first slot of its pair}.
struct Winner {
    int slot;
    int pairFirst;
};
// Leagues 2 to 8 all have slots 9..14, each the winner of a pair from slots 1..12; for example,
// slot 13 comes from slots 9 and 10.
const std::vector<Winner> kGroupRounds = {{9, 1}, {10, 3}, {11, 5}, {12, 7}, {13, 9}, {14, 11}};

std::vector<Winner> winnersOf(int league) {
    // League 1 has only slots 5 and 6, from pairs 1-2 and 3-4. Leagues 6 and 7 add two winners of
    // entry slots 15..18, and league 8 adds six winners of slots 15..26.
    std::vector<Winner> winners = league == 1 ? std::vector<Winner>{{5, 1}, {6, 3}} : kGroupRounds;
    if (league == 6 || league == 7) winners.insert(winners.end(), {{19, 15}, {20, 17}});
    if (league == 8) winners.insert(winners.end(), {{23, 15}, {24, 17}, {25, 19}, {26, 21}, {27, 23}, {28, 25}});
    return winners;
}

TEST(TournamentDraw, EveryLaterSlotHoldsAWinnerOfItsPairAndTheOwnTeamAlwaysWins) {
    // These arrays are indexed by league, with entry 0 unused: the slot count, the number of
    // sub-leagues (0 means none is drawn) and the last entry slot.
    const int slotCounts[] = {0, 6, 14, 14, 16, 16, 20, 20, 28};
    const int groups[] = {0, 0, 0, 0, 2, 2, 4, 4, 8};
    const int entryEnd[] = {0, 0, 0, 0, 16, 16, 18, 18, 22}; // entry slots 15..entryEnd
    for (int league = 1; league <= 8; ++league) {
        for (unsigned seed = 1; seed <= 60; ++seed) {
            // Seeds 1..60 give own teams 1..60, so the own team lands both inside and outside the
            // candidates.
            const int own = static_cast<int>(seed % 64);
            std::mt19937 random(seed);
            const TournamentDraw draw = drawTournament(league, own, random);
            const std::vector<int> teams = teamsOf(draw);
            ASSERT_EQ(static_cast<int>(teams.size()), slotCounts[league]) << league;
            EXPECT_EQ(draw.subLeague.has_value(), groups[league] > 0);
            if (draw.subLeague) {
                EXPECT_GE(*draw.subLeague, 1);
                EXPECT_LE(*draw.subLeague, groups[league]);
            }
            // The own team stands exactly once in the first round and, where a league has entry
            // slots, exactly once among them.
            EXPECT_EQ(countIn(teams, own, 1, league == 1 ? 4 : 8), 1) << league << " " << seed;
            if (entryEnd[league] > 0) {
                EXPECT_EQ(countIn(teams, own, 15, entryEnd[league]), 1) << league << " " << seed;
            }
            for (const Winner& w : winnersOf(league)) {
                // pairFirst is 1-based, so its pair sits at vector indices pairFirst - 1 and
                // pairFirst.
                const int first = teams[w.pairFirst - 1], second = teams[w.pairFirst];
                const int winner = teams[w.slot - 1];
                if (first == own || second == own) {
                    EXPECT_EQ(winner, own) << league << " slot " << w.slot;
                } else {
                    EXPECT_TRUE(winner == first || winner == second) << league << " slot " << w.slot;
                }
            }
            for (const TournamentSlot& slot : draw.slots) {
                // Every drawn formation must stay below the count allowed by its team's tier.
                EXPECT_LT(slot.formation, formationCountForTier(GameContent::teamStats(slot.team).tier));
            }
        }
    }
}

TEST(TournamentDraw, League8EntersTheHighestRemainingTeams) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 random(seed);
        // The own team is 0. Besides team 0, slots 15..22 must hold the seven highest-numbered
        // teams of 1..62 that are not already in slots 1..8.
        const std::vector<int> teams = teamsOf(drawTournament(8, 0, random));
        std::vector<int> remaining;
        for (int team = 1; team < 63; ++team) {
            if (std::find(teams.begin(), teams.begin() + 8, team) == teams.begin() + 8) remaining.push_back(team);
        }
        std::vector<int> entered;
        for (int slot = 15; slot <= 22; ++slot) {
            if (teams[slot - 1] != 0) entered.push_back(teams[slot - 1]);
        }
        std::sort(entered.begin(), entered.end());
        EXPECT_EQ(entered, std::vector<int>(remaining.end() - 7, remaining.end())) << seed;
    }
}

TEST(TournamentDraw, ASeedReplaysTheDraw) {
    // Golden draws: a change in the order of the draws changes these.
    const struct {
        int league;
        int own;
        unsigned seed;
        int subLeague; // 0: not drawn
        std::vector<int> teams;
        std::vector<int> formations;
    } cases[] = {
        {3, 5, 2024, 0, {7, 22, 8, 17, 5, 20, 16, 12, 22, 17, 5, 16, 22, 5},
         {0, 0, 1, 6, 5, 5, 1, 7, 8, 5, 2, 5, 2, 2}},
        {6, 20, 7, 1, {10, 20, 23, 18, 1, 28, 26, 33, 20, 23, 28, 33, 20, 28, 43, 40, 41, 20, 43, 20},
         {2, 7, 4, 6, 5, 3, 1, 6, 1, 2, 0, 4, 4, 3, 3, 7, 3, 3, 11, 4}},
    };
    for (const auto& c : cases) {
        std::mt19937 random(c.seed);
        const TournamentDraw draw = drawTournament(c.league, c.own, random);
        std::vector<int> formations;
        for (const TournamentSlot& slot : draw.slots) formations.push_back(slot.formation);
        EXPECT_EQ(draw.subLeague.value_or(0), c.subLeague) << c.league;
        EXPECT_EQ(teamsOf(draw), c.teams) << c.league;
        EXPECT_EQ(formations, c.formations) << c.league;
        std::mt19937 again(c.seed);
        // A second generator from the same seed must reproduce the whole write list, not only the
        // slots.
        EXPECT_EQ(drawTournament(c.league, c.own, again).writes().entries(), draw.writes().entries());
    }
}

// firstClubWins compares a roll of 1..100 with a threshold set by both strengths, not by the lead
// alone. A lead of 10 at 265 v 255 wins on rolls 1..90, while a lead of 20 at 300 v 280 wins only
// on 1..73. Equal clubs split at 50, and a 50-point gap decides the match outright.
TEST(TournamentDraw, WinnerRuleFavoursTheStrongerClubByItsSquaredLead) {
    const struct {
        int first;
        int second;
        int firstWinsUpTo; // the first club wins on rolls 1..this
    } cases[] = {
        {300, 280, 73}, {360, 355, 52}, {265, 255, 90}, {250, 300, 0}, {300, 250, 100},
        {250, 250, 50}, {330, 330, 50},
    };
    for (const auto& c : cases) {
        for (int roll = 1; roll <= 100; ++roll) {
            EXPECT_EQ(firstClubWins(c.first, c.second, roll), roll <= c.firstWinsUpTo)
                << c.first << " v " << c.second << " roll " << roll;
        }
    }
}

TEST(TournamentDraw, FormationsWidenWithTheTier) {
    // Tier 0 allows 16 formations, the same as tier 9; tiers 1 to 9 widen step by step from 6.
    const int counts[] = {16, 6, 8, 9, 10, 11, 12, 13, 14, 16}; // tiers 0..9
    for (int tier = 0; tier <= 9; ++tier) {
        EXPECT_EQ(formationCountForTier(tier), counts[tier]) << tier;
        std::mt19937 random(tier);
        std::set<int> seen;
        // 500 rolls, seeded by the tier, must hit every formation from 0 to count - 1.
        for (int i = 0; i < 500; ++i) seen.insert(rollOpponentFormation(tier, random));
        EXPECT_EQ(static_cast<int>(seen.size()), counts[tier]) << tier;
        EXPECT_EQ(*seen.rbegin(), counts[tier] - 1) << tier;
    }
}

} // namespace
