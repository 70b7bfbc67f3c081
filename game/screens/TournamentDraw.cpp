/*
 * Draws a whole league tournament from a per-league plan and one random engine, then turns it into
 * save writes. drawTournament picks clubs through pickClubs and drawBands, and seats the own team.
 * It fills the first round, then walks the later stages, settling earlier pairs with firstClubWins
 * or filling entry positions from leftover picks. Every slot then gets a formation. The engine is
 * advanced in one fixed order, so moving any draw changes every later one.
 */
#include "game/screens/TournamentDraw.h"

#include "game/match/GameContent.h"
#include "game/screens/RandomDraw.h"
#include "game/shell/SaveKeys.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStageBoundCount = 6;
constexpr int kEntryStage = 2;
constexpr int kPickEveryCandidate = -1;

// One league's draw. Stage k fills slot positions stageBounds[k] .. stageBounds[k + 1] - 1
// (stage 0 is the second round, stage 2 the entry of the other groups' winners); the first
// round fills 0 .. stageBounds[0] - 1.
struct DrawPlan {
    int stageBounds[kStageBoundCount];
    int picks;        // clubs picked from the candidates, or kPickEveryCandidate
    int bandPicks[2]; // picks from band 1, then band 2; the rest come from band 3
    int candidates;   // team indices 0 .. candidates - 1
    int groups;       // "SubLeague" is drawn from 1..groups; 0: not drawn
};

// The table is indexed by league - 1. A zero bound after the last real one ends the draw, because
// the stage loop finds the list already long enough.
constexpr DrawPlan kPlans[] = {
    {{4, 6, 0, 0, 0, 0}, 3, {1, 1}, 16, 0},                     // league 1
    {{8, 12, 14, 0, 0, 0}, 7, {4, 2}, 24, 0},                   // league 2
    {{8, 12, 14, 0, 0, 0}, 7, {2, 3}, 24, 0},                   // league 3
    {{8, 12, 14, 16, 0, 0}, 15, {7, 5}, 32, 2},                 // league 4
    {{8, 12, 14, 16, 0, 0}, 15, {5, 5}, 40, 2},                 // league 5
    {{8, 12, 14, 18, 20, 0}, 31, {14, 10}, 48, 4},              // league 6
    {{8, 12, 14, 18, 20, 0}, 31, {10, 11}, 56, 4},              // league 7
    {{8, 12, 14, 22, 26, 28}, kPickEveryCandidate, {0, 0}, 63, 8}, // league 8: all but the last team
};
constexpr int kFirstDrawnLeague = 1;
constexpr int kLastDrawnLeague = 8;

constexpr int kWeakestPower = 250;
constexpr int kRollSides = 100;

int totalPower(int team) { return GameContent::teamStats(team).totalPower; }

// Picks from the three bands in order, each a club not picked before.
std::vector<int> pickClubs(const DrawPlan& plan, const std::vector<int>& candidates, std::mt19937& random) {
    // League 8 takes every candidate in index order, with no band draws.
    if (plan.picks == kPickEveryCandidate) return candidates;
    const DrawBands bands = drawBands(static_cast<int>(candidates.size()));
    // Bands are ranges of positions in the candidate list, which is in team-index order. For
    // example, 15 candidates give 0..6, 7..12 and 13..14.
    const int bandFirst[3] = {0, bands.firstLast + 1, bands.secondLast + 1};
    const int bandLast[3] = {bands.firstLast, bands.secondLast, bands.thirdLast};

    std::vector<int> picks;
    for (int i = 0; i < plan.picks; ++i) {
        // The pick number chooses the band: the first bandPicks[0] picks come from band 1, and the
        // next bandPicks[1] come from band 2.
        const int band = i < plan.bandPicks[0] ? 0 : (i < plan.bandPicks[0] + plan.bandPicks[1] ? 1 : 2);
        int team;
        // The draw repeats until the team is new, so a band must hold at least as many teams as
        // are picked from it.
        do {
            team = candidates[drawInt(random, bandFirst[band], bandLast[band])];
        } while (std::find(picks.begin(), picks.end(), team) != picks.end());
        picks.push_back(team);
    }
    return picks;
}

} // namespace

DrawBands drawBands(int candidateCount) {
    const double count = candidateCount;
    // The int casts truncate: 23 candidates give first 9, second 18 and end 22, so thirdLast is 21
    // and position 22 is left out.
    const int first = static_cast<int>(0.4 * count);
    const int second = static_cast<int>(0.4 * count + first);
    const int end = static_cast<int>(0.2 * count + second);
    return {first, second, end - 1};
}

bool firstClubWins(int firstPower, int secondPower, int roll) {
    const unsigned a = static_cast<unsigned>((kWeakestPower - firstPower) * (kWeakestPower - firstPower));
    const unsigned b = static_cast<unsigned>((kWeakestPower - secondPower) * (kWeakestPower - secondPower));
    // Equal distances give an even chance. This includes both clubs at 250, where a + b would be
    // 0.
    if (a == b) return roll <= kRollSides / 2;
    // The further a club is from 250, the better its odds. For example, 300 against 280 gives a =
    // 2500 and b = 900, so the first club wins on rolls up to 73.
    return roll <= static_cast<int>(kRollSides * a / (a + b));
}

int formationCountForTier(int tier) {
    constexpr int kCounts[] = {6, 8, 9, 10, 11, 12, 13, 14}; // tiers 1..8
    // Tier 3 gives 9; tiers outside 1..8 fall back to the full formation count.
    return tier >= 1 && tier <= 8 ? kCounts[tier - 1] : GameContent::kFormationCount;
}

int rollOpponentFormation(int tier, std::mt19937& random) {
    return drawInt(random, 0, formationCountForTier(tier) - 1);
}

TournamentDraw drawTournament(int league, int playerIndex, std::mt19937& random) {
    TournamentDraw draw;
    if (league < kFirstDrawnLeague || league > kLastDrawnLeague) return draw;
    const DrawPlan& plan = kPlans[league - kFirstDrawnLeague];
    const int* bounds = plan.stageBounds;

    if (plan.groups > 0) draw.subLeague = drawInt(random, 1, plan.groups);

    // The own team is left out of the candidates, so it is never picked as an opponent.
    std::vector<int> candidates;
    for (int team = 0; team < plan.candidates; ++team) {
        if (team != playerIndex) candidates.push_back(team);
    }

    const int ownFirstRound = drawInt(random, 0, bounds[0] - 1);
    const bool hasEntryStage = bounds[kEntryStage + 1] > bounds[kEntryStage];
    const int ownEntry = hasEntryStage ? drawInt(random, bounds[kEntryStage], bounds[kEntryStage + 1] - 1) : -1;

    std::vector<int> picks = pickClubs(plan, candidates, random);

    std::vector<int> teams;
    for (int position = 0; position < bounds[0]; ++position) {
        if (position == ownFirstRound) {
            teams.push_back(playerIndex);
            continue;
        }
        // Each remaining first-round position takes a random unused pick, which is then removed so
        // no club appears twice.
        const int pick = drawInt(random, 1, static_cast<int>(picks.size())) - 1;
        teams.push_back(picks[pick]);
        picks.erase(picks.begin() + pick);
    }

    int read = 0; // the first slot of the next pair to settle
    for (int stage = 0; stage < kStageBoundCount - 1; ++stage) {
        const int end = bounds[stage + 1];
        while (static_cast<int>(teams.size()) < end) {
            // Entry positions take the own team at ownEntry and otherwise the last leftover pick.
            // read then jumps to the first entrant, so the pair 12, 13 just before it is not
            // settled.
            if (stage == kEntryStage) {
                if (static_cast<int>(teams.size()) == ownEntry) {
                    teams.push_back(playerIndex);
                } else {
                    teams.push_back(picks.back());
                    picks.pop_back();
                }
                read = bounds[kEntryStage];
                continue;
            }
            const int first = teams[read];
            const int second = teams[read + 1];
            // The own team always advances and uses no roll, so only matches between other clubs
            // consume engine draws.
            if (first == playerIndex || second == playerIndex) {
                teams.push_back(playerIndex);
            } else {
                const bool firstWins = firstClubWins(totalPower(first), totalPower(second), drawInt(random, 1, kRollSides));
                teams.push_back(firstWins ? first : second);
            }
            read += 2;
        }
    }

    for (int team : teams) {
        // The own team's slot also gets a formation rolled from its tier.
        draw.slots.push_back({team, rollOpponentFormation(GameContent::teamStats(team).tier, random)});
    }
    return draw;
}

SaveWriteList TournamentDraw::writes() const {
    SaveWriteList writes;
    if (subLeague) writes.set(SaveKeys::kSubLeague, *subLeague);
    for (int n = 1; n <= static_cast<int>(slots.size()); ++n) {
        writes.set(SaveKeys::kMatchEnemyType, n, slots[n - 1].team);
        writes.set(SaveKeys::kMatchEnemyFormation, n, slots[n - 1].formation);
    }
    writes.set(SaveKeys::kEnemyNum, static_cast<int>(slots.size()));
    return writes;
}
