/*
 * Turns a card tap into the pick for the current mode. onTeamSelected dispatches on selectType,
 * and a PVP tap does nothing. Each pick path checks pickState so that extra taps have no effect,
 * writes the chosen side through a PersistentSaveStore, and replaces the scene. A campaign start
 * leads to the career hub; set exhibition sides lead to the formation screen.
 */
#include "engine/foundation/Director.h"
#include "engine/foundation/Random.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/screens/CampaignStart.h"
#include "game/screens/FormationScene.h"
#include "game/screens/ManagerScene.h"
#include "game/screens/SaveStore.h"
#include "game/screens/SelectScene.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/GameSharing.h"

namespace {

// The board index handed to submitScore.
constexpr int kTeamPowerBoard = 2; // the leaderboard of "POW" + "SPEED" + "STEMINA"

void replaceScene(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(scene);
}

} // namespace

void SelectScene::onTeamSelected(int team) {
    switch (selectType) {
    case MatchMode::LEAGUE:
        startCampaign(team);
        break;
    case MatchMode::TWO_PLAYERS:
        pickTwoPlayers(team);
        break;
    case MatchMode::VERSUS_COMPUTER:
        pickVersusComputer(team);
        break;
    case MatchMode::PVP:
        break;
    }
}

void SelectScene::startCampaign(int team) {
    if (pickState != PickState::NONE) {
        return;
    }
    PersistentSaveStore save;
    // Passes shownTier, the tier under the view's left edge, which need not be the picked team's
    // tier, and the hair drawn on that card.
    const CampaignStart start = ::startCampaign(team, shownTier, GameDataManager::getInstance()->getLanguageIndex(),
                                                cardHair[team], save, engine::getRandomEngine());
    // A refused start leaves the state at NONE, so another card can still be tried.
    if (!start.accepted) {
        ScreenFrame::playRefusal();
        return;
    }
    pickState = PickState::PICKED;
    ScreenFrame::playClick();
    // apply writes the save and submits the power score before the scene changes.
    start.apply(save, [](int power) { GameSharing::submitScore(power, kTeamPowerBoard); });
    replaceScene(ManagerScene::createScene());
}

void SelectScene::pickTwoPlayers(int team) {
    // The click plays on every call, even in states where no pick follows.
    ScreenFrame::playClick();
    PersistentSaveStore save;
    if (pickState == PickState::NONE) {
        pickState = PickState::PICKED;
        markFirstPick(team);
        // Side 1 is written and the screen stays for the second player's pick.
        exhibitionSideWrites(1, team, cardHair[team], engine::getRandomEngine()).applyTo(save);
    } else if (pickState == PickState::PICKED) {
        pickState = PickState::SECOND_PICKED;
        // Side 2 completes the pair; the first player's card was disabled in markFirstPick.
        exhibitionSideWrites(2, team, cardHair[team], engine::getRandomEngine()).applyTo(save);
        replaceScene(FormationScene::createScene());
    }
}

void SelectScene::markFirstPick(int team) {
    const std::string heading = ScreenFrame::localizedPath("ui/tittle_2pselect.png");
    if (modeHeading != nullptr) {
        modeHeading->setTexture(heading);
    }
    // The first player's card can no longer be picked; it shows the 1P mark instead.
    engine::MenuItemSprite* card = cards[team].button;
    // Disabled, the button shows the picture given next instead of its normal one.
    card->setEnabled(false);
    card->setDisabledImage(ScreenFrame::sprite("ui/exb_1p.png"));
}

void SelectScene::pickVersusComputer(int team) {
    if (pickState != PickState::NONE) {
        return;
    }
    ScreenFrame::playClick();
    pickState = PickState::PICKED;
    PersistentSaveStore save;
    // Takes the whole hair table, not only the picked card's.
    versusComputerWrites(team, shownTier, cardHair, engine::getRandomEngine()).applyTo(save);
    replaceScene(FormationScene::createScene());
}
