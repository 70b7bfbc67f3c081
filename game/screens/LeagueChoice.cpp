/*
 * Turns the save's unlock level and win count into each league button's text, and builds the
 * ordered save writes for choosing a league. Leagues 1 to 8 hand their opponent writes to
 * drawTournament; league 0 draws its single opponent and formation here.
 */
#include "game/screens/LeagueChoice.h"

#include "game/screens/RandomDraw.h"
#include "game/screens/TournamentDraw.h"
#include "game/shell/SaveKeys.h"

namespace {

constexpr int kHighestLeague = 8;
constexpr int kMostWins = 5; // wins before the final of the longest league

// Texts by the highest open league (rows 0..8) and the wins so far (columns 0..5).
constexpr const char* kRoundTexts[kHighestLeague + 1][kMostWins + 1] = {
    {"-", "-", "-", "-", "-", "-"},
    {"-", "2nd", "", "", "", ""},
    {"-", "4", "2nd", "", "", ""},
    {"-", "4", "2nd", "", "", ""},
    {"-", "8", "4", "2nd", "", ""},
    {"-", "8", "4", "2nd", "", ""},
    {"-", "16", "8", "4", "2nd", ""},
    {"-", "16", "8", "4", "2nd", ""},
    {"-", "32", "16", "8", "4", "2nd"},
};

// League 0's opponent is one of the two strongest first-tier clubs, formation 0..5.
constexpr int kFirstLeagueOpponents[2] = {6, 7};
constexpr int kFirstLeagueFormations = 6;

} // namespace

std::string roundText(int league, int unlockLeague, int victory) {
    if (league < unlockLeague) return "1st";
    // For example, league 3 with unlockLeague 4 and victory 2 reads row 4, column 2: "4". League 2
    // with the same save gives "1st". A negative or too large unlock level or win count gives "".
    const bool known = unlockLeague >= 0 && unlockLeague <= kHighestLeague && victory >= 0 && victory <= kMostWins;
    return known ? kRoundTexts[unlockLeague][victory] : "";
}

SaveWriteList chooseLeague(int league, int playerIndex, std::mt19937& random) {
    SaveWriteList writes;
    writes.set(SaveKeys::kSelectLeague, league);
    writes.set(SaveKeys::kIsLeague, true);
    writes.set(SaveKeys::kVictory, 0);
    if (league != 0) {
        writes.append(drawTournament(league, playerIndex, random).writes());
        return writes;
    }
    // This draws club 6 or 7. If that is the player's own club, it takes the other one, so the
    // opponent always differs from the player.
    int opponent = drawInt(random, kFirstLeagueOpponents[0], kFirstLeagueOpponents[1]);
    if (opponent == playerIndex) {
        opponent = opponent == kFirstLeagueOpponents[0] ? kFirstLeagueOpponents[1] : kFirstLeagueOpponents[0];
    }
    writes.set(SaveKeys::kEnemyType, opponent);
    // The formation is drawn from 0 to kFirstLeagueFormations - 1, that is 0 to 5.
    writes.set(SaveKeys::kEnemyFormation, drawInt(random, 0, kFirstLeagueFormations - 1));
    return writes;
}
