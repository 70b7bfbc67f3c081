#pragma once
// The tournament of leagues 1..8, drawn in full when the league is entered: clubs are picked
// from the team table in three strength bands, the own team is placed, and every match between
// two other clubs is settled by the winner rule. The result is a list of numbered slots
// (slot n at position n - 1): the first round's slots come first, then every later slot holds
// the winner of the pair (2k - 1, 2k) of earlier slots, or a club entering at that round (the
// other groups' winners of leagues 4..8). The own team wins every pair it is in.
//
// Every draw comes from the given engine in a fixed order (group, own positions, picks, first
// round, simulated matches, formations), so a seed replays a draw.

#include "game/screens/SaveWriteList.h"

#include <optional>
#include <random>
#include <vector>

struct TournamentSlot {
    int team;      ///< team-table index 0..63 (the own team's "PlayerIndex" as read)
    int formation; ///< 0..15
};

struct TournamentDraw {
    /// Leagues 4..8: the own group, 1 = "Group A"; leagues 1..3 leave "SubLeague" alone.
    std::optional<int> subLeague;
    std::vector<TournamentSlot> slots;

    /// "SubLeague" when drawn, then "MatchEnemyType%d" and "MatchEnemyFormation%d" for slots
    /// 1..N in turn, then "EnemyNum" = N. Slots above N keep what an earlier draw wrote.
    SaveWriteList writes() const;
};

/// The whole draw of league 1..8 (another league gives an empty draw) for the own team
/// `playerIndex`.
TournamentDraw drawTournament(int league, int playerIndex, std::mt19937& random);

/// The bands of a candidate list of `candidateCount` teams, as positions in that list: band 1 is
/// 0..firstLast, band 2 firstLast + 1..secondLast, band 3 secondLast + 1..thirdLast. Later
/// positions are never picked.
struct DrawBands {
    int firstLast;
    int secondLast;
    int thirdLast;
};
DrawBands drawBands(int candidateCount);

/// A simulated match between clubs of total power `firstPower` and `secondPower` (250..360),
/// given the roll 1..100 drawn for it. With a = (250 - first)^2 and b = (250 - second)^2 the
/// first club wins when roll <= 100a / (a + b); on a = b when roll <= 50.
bool firstClubWins(int firstPower, int secondPower, int roll);

/// The formations a tier may play: 6 for tier 1, 8 for tier 2, then one more per tier up to 14
/// for tier 8; any other tier all 16. The formation screen opens as many to the own team.
int formationCountForTier(int tier);

/// A club's formation for the draw, uniform over its tier's formations.
int rollOpponentFormation(int tier, std::mt19937& random);
