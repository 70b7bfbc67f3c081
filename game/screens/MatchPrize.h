#pragma once
// What a win of the coming match pays ("MatchPrice"): league matches a share of the league's
// prize that grows fourfold with every round towards the final, plus 50 gold per tier of the
// opponent; exhibitions a fixed amount of gold; PVP one unit of the premium currency in 5 of
// 100 visits, else gold. The value 1 means one premium unit, any other an amount of gold.

#include "game/match/MatchEnums.h"

#include <random>

struct MatchPrize {
    /// The round of the coming league match counted back from the final: 5 the final .. 0 the
    /// first round of league 8; names the round on the formation screen.
    int roundIndex = 0;
    int price = 0;
};

/// The prize of the coming match. `league` is "selectLeague" (checked 0..8) or 0 for the
/// exhibitions' second pass, `victory` the wins so far, `opponentTier` the league opponent's
/// tier. A league or "Victory" outside the league's rounds keeps `previous.roundIndex`; a mode
/// outside 0..3 keeps `previous.price`. The league price is computed in double precision and
/// truncated. Only PVP draws (one roll 1..100 per call).
MatchPrize computeMatchPrice(int mode, int league, int victory, int opponentTier, MatchPrize previous,
                             std::mt19937& random);

/// PVP's price for the roll 1..100: 1 (a premium unit) for 5 or less, else 300 gold.
int pvpMatchPrice(int roll);
