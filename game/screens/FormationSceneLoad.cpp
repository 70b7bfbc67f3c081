// The formation screen's loading: both sides by the match mode, and the prize of the match.

#include "engine/foundation/Random.h"
#include "game/match/GameContent.h"
#include "game/match/MatchEnums.h"
#include "game/screens/FormationScene.h"
#include "game/screens/SaveValueChecks.h"
#include "game/screens/TournamentDraw.h"
#include "game/shell/SaveKeys.h"

void FormationScene::loadTeams() {
    // The league fields are read in every mode, before the mode decides which sides to load.
    const PersistentSaveStore save;
    ownFormation = readCheckedInt(save, SaveKeys::kFormationType.name(), SaveRanges::kFormation);
    opponentFormation = readCheckedInt(save, SaveKeys::kEnemyFormation.name(), SaveRanges::kFormation);
    tier = save.readInt(SaveKeys::kTier.name());
    tierIndex = save.readInt(SaveKeys::kTierIndex.name());
    opponentType = readCheckedInt(save, SaveKeys::kEnemyType.name(), SaveRanges::kTeamIndex);
    league = readCheckedInt(save, SaveKeys::kSelectLeague.name(), SaveRanges::kLeague);
    victory = save.readInt(SaveKeys::kVictory.name());
    // Taken from the opponent's team stats; it feeds the prize computation below.
    opponentTier = GameContent::teamStats(opponentType).tier;
    // Exhibitions and PVP call `fixMatchPrice(0)` again in their branch, so the prize kept and
    // saved in those modes is that second result.
    fixMatchPrice(league);
    // Limits the league arrows to the formations open at the saved tier.
    formationCount = formationCountForTier(tier);

    switch (selectType) {
    case static_cast<int>(MatchMode::LEAGUE):
        loadLeagueSides();
        break;
    case static_cast<int>(MatchMode::TWO_PLAYERS):
    case static_cast<int>(MatchMode::VERSUS_COMPUTER):
        loadExhibitionSides();
        break;
    case static_cast<int>(MatchMode::PVP):
        loadPvpOwnSide();
        break;
    default:
        break;
    }
}

void FormationScene::fixMatchPrice(int leagueShown) {
    // The prize so far is passed in along with the mode, the league, the victory count and the
    // opponent's tier, and the price is written to the save at once.
    prize = computeMatchPrice(selectType, leagueShown, victory, opponentTier, prize, engine::getRandomEngine());
    PersistentSaveStore().write(SaveKeys::kMatchPrice.name(), prize.price);
}

void FormationScene::loadLeagueSides() {
    PersistentSaveStore save;
    ownLook = savedTeamLook(save, SavedTeam::CAMPAIGN);
    // The opponent's featured players get new hair on every visit, and the match the same.
    CardHair hair;
    for (int k = 0; k < 3; ++k) {
        hair[k] = drawFigureHair(engine::getRandomEngine());
    }
    for (int n = 1; n <= 3; ++n) {
        const FigureHair& figure = hair[n - 1];
        // Figure indices 0..2 map to keys numbered 1..3, so `hair[0]` is written under the number
        // 1.
        save.write(SaveKeys::kHair2Type.name(n), figure.type);
        save.write(SaveKeys::kHair2ColorR.name(n), figure.red);
        save.write(SaveKeys::kHair2ColorG.name(n), figure.green);
        save.write(SaveKeys::kHair2ColorB.name(n), figure.blue);
    }
    // The table shows the same hair that was just saved for the match.
    opponentLook = teamRowLook(opponentType, hair);
    // The own name, team and three values come straight from the campaign keys.
    ownTexts = {save.readString(SaveKeys::kName.name()), save.readString(SaveKeys::kTeam.name()),
                save.readInt(SaveKeys::kPow.name()), save.readInt(SaveKeys::kSpeed.name()),
                save.readInt(SaveKeys::kStamina.name())};
    opponentTexts = teamRowTexts(opponentType);
}

void FormationScene::loadExhibitionSides() {
    const PersistentSaveStore save;
    const int firstTeam = readCheckedInt(save, SaveKeys::k1pType.name(), SaveRanges::kTeamIndex);
    const int secondTeam = readCheckedInt(save, SaveKeys::k2pType.name(), SaveRanges::kTeamIndex);
    firstFormation = readCheckedInt(save, SaveKeys::k1pFormation.name(), SaveRanges::kFormation);
    secondFormation = readCheckedInt(save, SaveKeys::k2pFormation.name(), SaveRanges::kFormation);
    fixMatchPrice(0);

    // Reads figures 0..2 of side 1 or 2 from the same keys that `exhibitionSideWrites` fills; only
    // the picture is range-checked.
    const auto sideHair = [&save](int side) {
        CardHair hair;
        for (int k = 0; k < 3; ++k) {
            hair[k] = {readCheckedInt(save, SaveKeys::kExHairType.name(side, k), SaveRanges::kHairType),
                       save.readInt(SaveKeys::kExHairColorR.name(side, k)),
                       save.readInt(SaveKeys::kExHairColorG.name(side, k)),
                       save.readInt(SaveKeys::kExHairColorB.name(side, k))};
        }
        return hair;
    };
    ownLook = teamRowLook(firstTeam, sideHair(1));
    opponentLook = teamRowLook(secondTeam, sideHair(2));
    ownTexts = teamRowTexts(firstTeam);
    opponentTexts = teamRowTexts(secondTeam);
}

void FormationScene::loadPvpOwnSide() {
    // The price is fixed before the reads, with league 0.
    fixMatchPrice(0);
    const PersistentSaveStore save;
    // Re-reads the tier keys that `loadTeams` already read.
    tier = save.readInt(SaveKeys::kTier.name());
    tierIndex = save.readInt(SaveKeys::kTierIndex.name());
    // The own PVP formation is kept in `firstFormation`, the field that `saveFormations` hands to
    // the exchange.
    firstFormation = readCheckedInt(save, SaveKeys::kPvpFormationType.name(), SaveRanges::kFormation);
    ownLook = savedTeamLook(save, SavedTeam::PVP);
    // The name and team lines stay empty; only the three values come from the PVP keys.
    ownTexts = {"", "", save.readInt(SaveKeys::kPvpPow.name()), save.readInt(SaveKeys::kPvpSpeed.name()),
                save.readInt(SaveKeys::kPvpStamina.name())};
}
