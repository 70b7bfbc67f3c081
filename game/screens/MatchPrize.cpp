/*
 * Works out what winning the coming match pays. roundIndexFor places the match on a round scale
 * where the final is always kFinalRound, whatever the league's round count. computeMatchPrice
 * stores that round in the result and, for league matches, uses it to scale the league's share.
 * Fields it cannot work out are copied unchanged from `previous`.
 */
#include "game/screens/MatchPrize.h"

#include "game/match/GameContent.h"
#include "game/screens/RandomDraw.h"

#include <cmath>

namespace {

constexpr int kFinalRound = 5;
// The share of the league prize paid in the final; each earlier round pays a quarter of the next.
constexpr double kFinalShare = 0.3;
constexpr double kRoundFactor = 4.0;
constexpr int kGoldPerOpponentTier = 50;
constexpr int kTwoPlayerPrice = 200;
constexpr int kPremiumUnitPrice = 1;
constexpr int kPremiumRolls = 5; // of 100

// Counts back from the final. With 3 rounds, victory 0 gives 0 + 5 + 1 - 3 = 3 and victory 2 gives
// 5. League 0 always maps to the final.
int roundIndexFor(int league, int victory, int previous) {
    if (league == 0) return kFinalRound;
    if (league < 1 || league >= GameContent::kLeagueCount) return previous;
    const int rounds = GameContent::leagueRoundCount(league);
    if (victory < 0 || victory >= rounds) return previous;
    return victory + kFinalRound + 1 - rounds;
}

} // namespace

// Rolls 1..5 pay one premium unit; 6..100 pay league 0's prize.
int pvpMatchPrice(int roll) { return roll <= kPremiumRolls ? kPremiumUnitPrice : GameContent::leaguePrize(0); }

MatchPrize computeMatchPrice(int mode, int league, int victory, int opponentTier, MatchPrize previous,
                             std::mt19937& random) {
    MatchPrize prize = previous;
    prize.roundIndex = roundIndexFor(league, victory, previous.roundIndex);
    switch (static_cast<MatchMode>(mode)) {
    case MatchMode::LEAGUE: {
        // Round 5 gives pow(4, 0) = 1, so the share is 0.3 of the prize; round 3 gives pow(4, -2),
        // so it is 1/16 of that.
        const double share = GameContent::leaguePrize(league) * kFinalShare *
                             std::pow(kRoundFactor, prize.roundIndex - kFinalRound);
        // The cast truncates the sum toward zero after the tier bonus is added.
        prize.price = static_cast<int>(share + kGoldPerOpponentTier * opponentTier);
        break;
    }
    case MatchMode::TWO_PLAYERS:
        prize.price = kTwoPlayerPrice;
        break;
    case MatchMode::VERSUS_COMPUTER:
        prize.price = GameContent::leaguePrize(0);
        break;
    case MatchMode::PVP:
        // This is the only mode that draws from `random`, one roll per call.
        prize.price = pvpMatchPrice(drawInt(random, 1, 100));
        break;
    // An unknown mode keeps previous.price, but roundIndex has already been updated.
    default:
        break;
    }
    return prize;
}
