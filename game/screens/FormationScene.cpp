/*
 * Runs the pre-match formation screen: `init` reads the match mode from the save, loads both sides
 * and builds the screen. After that, each arrow press steps a formation, redraws the small pitch's
 * markers and saves at once. Which fields an arrow changes, and where they are saved, depends on
 * `selectType`: league uses `ownFormation`, the exhibitions use `firstFormation` and
 * `secondFormation`, and PVP hands `firstFormation` to the PVP exchange. Start saves once more and
 * opens the match. Back goes to the manager screen in league mode and to the title otherwise, and
 * sets `leaving` so later start or back presses are ignored.
 */
#include "game/screens/FormationScene.h"

#include "engine/foundation/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameContent.h"
#include "game/match/GameScene.h"
#include "game/match/MatchEnums.h"
#include "game/screens/ManagerScene.h"
#include "game/screens/ScreenCreation.h"
#include "game/screens/TitleScene.h"
#include "game/shell/PvpExchange.h"
#include "game/shell/SaveKeys.h"

#include <new>

namespace {

using engine::Vec2;

// The formation table picture's pixels for the pitch's 1620 x 945 units.
constexpr float kTableWidth = 358;
constexpr float kTableHeight = 210;

// The formation after `step` (-1 or +1), wrapping within 0..count - 1.
int steppedFormation(int formation, int step, int count) {
    // Only steps of -1 or +1 wrap correctly: with count 16, 15 + 1 gives 0 and 0 - 1 gives 15.
    formation += step;
    if (formation < 0) return count - 1;
    if (formation >= count) return 0;
    return formation;
}

bool isExhibitionOrPvp(int mode) {
    return mode == static_cast<int>(MatchMode::TWO_PLAYERS) || mode == static_cast<int>(MatchMode::VERSUS_COMPUTER) ||
           mode == static_cast<int>(MatchMode::PVP);
}

} // namespace

engine::Scene* FormationScene::createScene() {
    return sceneWithScreen(create());
}

FormationScene* FormationScene::create() {
    return initialisedScreen(new (std::nothrow) FormationScene());
}

bool FormationScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setKeyboardEnabled(true);
    frame.attach(this);
    layerBackground = engine::Layer::create();
    layerMain = engine::Layer::create();
    addChild(layerBackground, 0);
    addChild(layerMain, 1);
    // Must be read before `loadTeams` and `setupScreen`, because both branch on it.
    selectType = PersistentSaveStore().readInt(SaveKeys::kSelectType.name());
    loadTeams();
    frame.setupBackground(layerBackground);
    setupScreen();
    return true;
}

void FormationScene::drawFormation(int ownFormationShown, int opponentFormationShown) {
    // Clears the old markers so that repeated redraws do not stack them.
    formationTable->removeAllChildren();
    const FormationLayout& own = GameContent::formationLayout(ownFormationShown);
    const FormationLayout& opponent = GameContent::formationLayout(opponentFormationShown);
    // Multiply, then divide, in single precision.
    for (int spot = 0; spot < kSpotCount; ++spot) {
        const Vec2& at = own.spots[spot];
        ownMarkers[spot] = ScreenFrame::placed(
            ScreenFrame::sprite("ui/formation_p1.png"), Vec2(0.5f, 0.5f),
            Vec2(at.x * kTableWidth / GameContent::kPitchWidth, at.y * kTableHeight / GameContent::kPitchHeight), 1);
        formationTable->addChild(ownMarkers[spot]);
    }
    for (int spot = 0; spot < kSpotCount; ++spot) {
        const Vec2& at = opponent.spots[spot];
        // The opponent is mirrored across the pitch: a spot a quarter of the pitch width in lands
        // at 89.5 of the table's 358 on the own side, but at 268.5 for the opponent.
        opponentMarkers[spot] = ScreenFrame::placed(
            ScreenFrame::sprite("ui/formation_p2.png"), Vec2(0.5f, 0.5f),
            Vec2((GameContent::kPitchWidth - at.x) * kTableWidth / GameContent::kPitchWidth,
                 at.y * kTableHeight / GameContent::kPitchHeight),
            1);
        formationTable->addChild(opponentMarkers[spot]);
    }
}

void FormationScene::onChangeFormation(int direction) {
    ScreenFrame::playClick();
    const int step = direction == kPreviousFormation ? -1 : 1;
    if (isExhibitionOrPvp(selectType)) {
        // Exhibitions and PVP cycle through all formations; league cycles only through the
        // `formationCount` open at the current tier.
        firstFormation = steppedFormation(firstFormation, step, GameContent::kFormationCount);
        drawFormation(firstFormation, secondFormation);
        showFormationNames();
    } else if (selectType == static_cast<int>(MatchMode::LEAGUE)) {
        ownFormation = steppedFormation(ownFormation, step, formationCount);
        drawFormation(ownFormation, opponentFormation);
        // Only the own label changes; in league mode the opponent's formation stays fixed.
        ownFormationLabel->setString(GameContent::formationInfo(ownFormation).name);
    }
    // Saves on every press, not only on start.
    saveFormations();
}

void FormationScene::onChangeSecondFormation(int direction) {
    ScreenFrame::playClick();
    if (selectType == static_cast<int>(MatchMode::TWO_PLAYERS)) {
        secondFormation =
            steppedFormation(secondFormation, direction == kPreviousFormation ? -1 : 1, GameContent::kFormationCount);
        drawFormation(firstFormation, secondFormation);
        showFormationNames();
    }
    // In modes other than two players nothing changes, but the click and the save still happen.
    saveFormations();
}

void FormationScene::saveFormations() {
    PersistentSaveStore save;
    switch (selectType) {
    case static_cast<int>(MatchMode::LEAGUE):
        save.write(SaveKeys::kFormationType.name(), ownFormation);
        break;
    case static_cast<int>(MatchMode::TWO_PLAYERS):
    case static_cast<int>(MatchMode::VERSUS_COMPUTER):
        save.write(SaveKeys::k1pFormation.name(), firstFormation);
        save.write(SaveKeys::k2pFormation.name(), secondFormation);
        break;
    case static_cast<int>(MatchMode::PVP):
        // PVP keeps its formation in the exchange object, not in the save store.
        PvpExchange::getInstance()->ownFormation = firstFormation;
        break;
    default:
        break;
    }
}

void FormationScene::onStart() {
    // Start only checks `leaving`; it never sets it.
    if (leaving) {
        return;
    }
    ScreenFrame::playClick();
    saveFormations();
    engine::Director::getInstance()->replaceScene(GameScene::createScene());
}

void FormationScene::onBack() {
    if (leaving) {
        return;
    }
    // Set before the scene change, so a second back or a start during the transition is ignored.
    leaving = true;
    ScreenFrame::playClick();
    engine::Director::getInstance()->replaceScene(selectType != static_cast<int>(MatchMode::LEAGUE)
                                                      ? TitleScene::createScene()
                                                      : ManagerScene::createScene());
}

void FormationScene::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* /*event*/) {
    if (ScreenFrame::isBackKey(key)) {
        onBack();
    }
}

void FormationScene::onExit() {
    ScreenFrame::cleanUp(this);
    Layer::onExit();
}
