/*
 * Checks the pure league-choice functions without any scene running: the round text and open state
 * of each of the nine leagues for pairs of unlock level and victory count, and the save writes a
 * choice produces. League 0 draws its opponent and formation from a seeded std::mt19937, so one
 * test runs 100 draws and compares the full set of outcomes. Later leagues are checked against
 * drawTournament fed a second generator with the same seed, so both sides consume the same random
 * sequence.
 */
#include "game/screens/LeagueChoice.h"

#include "game/screens/TournamentDraw.h"
#include "tests/game/screens/MemorySaveStore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST(LeagueChoice, ButtonsShowTheBestRoundSecured) {
    const struct {
        int unlockLeague;
        int victory;
        std::vector<std::string> texts; // leagues 0..8
        // The highest league leagueOpen must report as open; every league at or below it counts as
        // open, every league above it as closed.
        int lastOpen;
    } cases[] = {
        {0, 0, {"-", "-", "-", "-", "-", "-", "-", "-", "-"}, 0},
        {9, 0, {"1st", "1st", "1st", "1st", "1st", "1st", "1st", "1st", "1st"}, 8},
        {4, 2, {"1st", "1st", "1st", "1st", "4", "4", "4", "4", "4"}, 4},
        {1, 3, {"1st", "", "", "", "", "", "", "", ""}, 1},
        {8, 1, {"1st", "1st", "1st", "1st", "1st", "1st", "1st", "1st", "32"}, 8},
        {6, 4, {"1st", "1st", "1st", "1st", "1st", "1st", "2nd", "2nd", "2nd"}, 6},
        {2, 7, {"1st", "1st", "", "", "", "", "", "", ""}, 2},
    };
    // Worked row: unlock 4 with victory 2 gives "1st" for leagues 0..3 and "4" for leagues 4..8,
    // while only leagues 0..4 are open.
    for (const auto& c : cases) {
        for (int league = 0; league <= 8; ++league) {
            EXPECT_EQ(roundText(league, c.unlockLeague, c.victory), c.texts[league])
                << "unlock " << c.unlockLeague << " victory " << c.victory << " league " << league;
            EXPECT_EQ(leagueOpen(league, c.unlockLeague), league <= c.lastOpen) << league;
        }
    }
}

TEST(LeagueChoice, League0MeetsTheOtherOfTeams6And7) {
    const struct {
        int own;
        std::set<int> opponents;
    } cases[] = {{6, {7}}, {7, {6}}, {0, {6, 7}}, {40, {6, 7}}};
    for (const auto& c : cases) {
        // Reseeded for each own team, so every case runs the same 100 draws.
        std::mt19937 random(3);
        std::set<int> opponents, formations;
        for (int visit = 0; visit < 100; ++visit) {
            const SaveWriteList writes = chooseLeague(0, c.own, random);
            // The five keys must come in this order, since the checks below read the values by
            // position.
            ASSERT_EQ(namesOf(writes),
                      (std::vector<std::string>{"selectLeague", "isLeague", "Victory", "EnemyType", "EnemyFormation"}));
            EXPECT_EQ(writes.entries()[0].value, SaveValue(0));
            EXPECT_EQ(writes.entries()[1].value, SaveValue(true));
            EXPECT_EQ(writes.entries()[2].value, SaveValue(0));
            opponents.insert(std::get<int>(writes.entries()[3].value));
            formations.insert(std::get<int>(writes.entries()[4].value));
        }
        EXPECT_EQ(opponents, c.opponents) << c.own;
        EXPECT_EQ(formations, (std::set<int>{0, 1, 2, 3, 4, 5})) << c.own;
    }
}

TEST(LeagueChoice, LaterLeaguesStoreTheirDraw) {
    // Both generators start from seed 11. Equal entries show that chooseLeague writes the three
    // common keys and then exactly the draw that drawTournament makes from the same sequence.
    std::mt19937 random(11), same(11);
    const SaveWriteList writes = chooseLeague(5, 9, random);
    SaveWriteList expected;
    expected.set(SaveKeys::kSelectLeague, 5);
    expected.set(SaveKeys::kIsLeague, true);
    expected.set(SaveKeys::kVictory, 0);
    expected.append(drawTournament(5, 9, same).writes());
    EXPECT_EQ(writes.entries(), expected.entries());
}

} // namespace
