/*
 * Tests the draws for an exhibition against the computer: which team the computer plays, and the
 * ordered save writes that set both sides' teams, figure hair and formations. Seeded mt19937
 * engines make every draw repeatable. A second engine with the same seed replays the draws, so the
 * saved values can be predicted one by one.
 */
#include "game/screens/ExhibitionPicks.h"

#include "game/screens/RandomDraw.h"
#include "tests/game/screens/MemorySaveStore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Across 400 seeds the picks cover every team of the shown tier (0 to 7 for tier 1, 0 to 15 for
// tier 2). The player's team is left out only when it lies in that range, which is why 9 does not
// shrink the tier-1 set.
TEST(ExhibitionPicks, ComputerPlaysATeamOfTheShownTiersButNotThePlayers) {
    const struct {
        int playerTeam;
        int shownTier;
        std::set<int> teams;
    } cases[] = {
        {3, 1, {0, 1, 2, 4, 5, 6, 7}},
        {9, 1, {0, 1, 2, 3, 4, 5, 6, 7}},
        {12, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15}},
    };
    for (const auto& c : cases) {
        std::set<int> seen;
        for (unsigned seed = 1; seed <= 400; ++seed) {
            std::mt19937 random(seed);
            seen.insert(pickComputerTeam(c.playerTeam, c.shownTier, random));
        }
        EXPECT_EQ(seen, c.teams) << c.playerTeam;
    }
}

TEST(ExhibitionPicks, SidesTakeTheirCardsFiguresAndAFormation) {
    TeamCardHair cards{};
    for (int team = 0; team < 64; ++team) {
        // Each value can be traced back to its source: hair type is team % 70 + 1 and red is
        // figure + 1. Figure 2 of team 20 therefore reads type 21 and red 3.
        for (int figure = 0; figure < 3; ++figure) cards[team][figure] = {team % 70 + 1, figure + 1, 2, 3};
    }
    // Both engines use seed 8: random feeds the writes, and same replays the identical draws
    // afterwards.
    std::mt19937 random(8), same(8);
    const SaveWriteList writes = versusComputerWrites(20, 3, cards, random);

    std::vector<std::string> expected;
    for (int side = 1; side <= 2; ++side) {
        expected.push_back(std::to_string(side) + "pType");
        for (int figure = 0; figure < 3; ++figure) {
            for (const char* part : {"Type", "Color_R", "Color_G", "Color_B"}) {
                expected.push_back("ExHair" + std::to_string(side) + part + std::to_string(figure));
            }
        }
        expected.push_back(std::to_string(side) + "pFormation");
    }
    // Each side writes its team, then four hair parts for each of its three figures, then its
    // formation, with side 1 first.
    EXPECT_EQ(namesOf(writes), expected);

    MemorySaveStore save;
    writes.applyTo(save);
    EXPECT_EQ(save.readInt("1pType"), 20);
    EXPECT_EQ(save.readInt("ExHair1Type2"), 21);
    EXPECT_EQ(save.readInt("ExHair1Color_R2"), 3);
    // The draws come in order: side 1's formation, the computer's team, side 2's formation.
    const int firstFormation = drawInt(same, 0, 15);
    const int computer = pickComputerTeam(20, 3, same);
    EXPECT_EQ(save.readInt("1pFormation"), firstFormation);
    EXPECT_EQ(save.readInt("2pType"), computer);
    // The computer's figures follow the same card formula, so figure 0 has type computer % 70 + 1.
    EXPECT_EQ(save.readInt("ExHair2Type0"), computer % 70 + 1);
    EXPECT_EQ(save.readInt("2pFormation"), drawInt(same, 0, 15));
}

} // namespace
