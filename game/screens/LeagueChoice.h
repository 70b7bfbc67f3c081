#pragma once
// The league choice: which leagues are open, the best round shown on each league's button, and
// what choosing a league writes (league 0 meets one first-tier club; leagues 1..8 are drawn in
// full, see TournamentDraw).

#include "game/screens/SaveWriteList.h"

#include <random>
#include <string>

/// League `league`'s button takes presses while the league is open ("UnlockLeague" at least
/// `league`); a locked one shows its lock picture and hides its round text.
inline bool leagueOpen(int league, int unlockLeague) { return league <= unlockLeague; }

/// The text on league `league`'s button: "1st" for a league already won (below `unlockLeague`);
/// otherwise the best placing secured in the current league after `victory` wins: "-" before
/// the first, then "32", "16", "8", "4" by the rounds left, "2nd" once the final is reached,
/// and empty for values the league cannot have.
std::string roundText(int league, int unlockLeague, int victory);

/// What choosing `league` (0..8) writes, in order: "selectLeague", "isLeague" true, "Victory" 0,
/// then for league 0 "EnemyType" (6 or 7, never the own `playerIndex`) and "EnemyFormation"
/// (0..5), for leagues 1..8 the writes of the tournament draw.
SaveWriteList chooseLeague(int league, int playerIndex, std::mt19937& random);
