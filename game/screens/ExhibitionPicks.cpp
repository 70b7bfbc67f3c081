/*
 * Builds the save writes for an exhibition pick: each side's team, the hair of its card's figures
 * and a random formation, plus a random computer opponent for 1P vs CPU. The order of the writes
 * and of the random draws is fixed, so the same generator state gives the same pick.
 */
#include "game/screens/ExhibitionPicks.h"

#include "game/screens/RandomDraw.h"
#include "game/shell/SaveKeys.h"

#include <cassert>
#include <vector>

SaveWriteList exhibitionSideWrites(int side, int team, const CardHair& card, std::mt19937& random) {
    assert((side == 1 || side == 2) && "exhibitionSideWrites: sides are 1 and 2");
    SaveWriteList writes;
    writes.set(side == 1 ? SaveKeys::k1pType : SaveKeys::k2pType, team);
    for (int figure = 0; figure < static_cast<int>(card.size()); ++figure) {
        const FigureHair& hair = card[figure];
        writes.set(SaveKeys::kExHairType, side, figure, hair.type);
        writes.set(SaveKeys::kExHairColorR, side, figure, hair.red);
        writes.set(SaveKeys::kExHairColorG, side, figure, hair.green);
        writes.set(SaveKeys::kExHairColorB, side, figure, hair.blue);
    }
    // This is the side's only random draw, uniform over 0..kFormationCount - 1.
    writes.set(side == 1 ? SaveKeys::k1pFormation : SaveKeys::k2pFormation,
               drawInt(random, 0, GameContent::kFormationCount - 1));
    return writes;
}

int pickComputerTeam(int playerTeam, int shownTier, std::mt19937& random) {
    assert(shownTier >= 1 && "pickComputerTeam: the counter shows tiers 1..8");
    std::vector<int> candidates;
    // Candidates are the teams below kTeamsPerTier * shownTier, capped at kTeamCount, minus the
    // player's team; with shownTier 1 that is the first tier's teams.
    for (int team = 0; team < GameContent::kTeamsPerTier * shownTier && team < GameContent::kTeamCount; ++team) {
        if (team != playerTeam) candidates.push_back(team);
    }
    return candidates[drawInt(random, 0, static_cast<int>(candidates.size()) - 1)];
}

SaveWriteList versusComputerWrites(int playerTeam, int shownTier, const TeamCardHair& cards, std::mt19937& random) {
    // The draws run in this order: the player's formation, then the computer's team, then the
    // computer's formation.
    SaveWriteList writes = exhibitionSideWrites(1, playerTeam, cards[playerTeam], random);
    const int computerTeam = pickComputerTeam(playerTeam, shownTier, random);
    writes.append(exhibitionSideWrites(2, computerTeam, cards[computerTeam], random));
    return writes;
}
