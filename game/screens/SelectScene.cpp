/*
 * Builds the team-selection screen and carries out its frame duties. init stacks three layers
 * (background, interface, pop-ups) and makes the scroll view's card container. It then reads the
 * stored mode and the best exhibition tier, and runs loadRecord, setupBackground, setupScrollView
 * and setupScreen in that order. The bar's plus buttons open the shop on the gold or the premium
 * tab, and refreshAmounts reschedules itself every half second. The back key closes the shop, or
 * returns to the title when no card can be picked. onExit lets the frame clean up before the
 * layer's own exit runs.
 */
#include "game/screens/SelectScene.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/Scene.h"
#include "game/screens/ScreenCreation.h"
#include "game/screens/SelectionPaging.h"
#include "game/screens/TitleScene.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/InAppManager.h"
#include "game/shell/SaveKeys.h"

#include <new>

namespace {

constexpr int kBackgroundZOrder = 0;
constexpr int kInterfaceZOrder = 1;
constexpr int kPopupZOrder = 2;
constexpr int kZellTab = 2; // the shop's premium-currency packs

} // namespace

engine::Scene* SelectScene::createScene() { return sceneWithScreen(create()); }

SelectScene* SelectScene::create() { return initialisedScreen(new (std::nothrow) SelectScene()); }

bool SelectScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setKeyboardEnabled(true);
    // create goes through initialisedScreen rather than createScreen, so the frame is attached
    // here, before the visible size is read for the container's height.
    frame.attach(this);
    backgroundLayer = engine::Layer::create();
    interfaceLayer = engine::Layer::create();
    popupLayer = engine::Layer::create();
    addChild(backgroundLayer, kBackgroundZOrder);
    addChild(interfaceLayer, kInterfaceZOrder);
    addChild(popupLayer, kPopupZOrder);
    cardContainer = engine::Layer::create();
    // The height, half the visible height plus 208, equals the view height setupScrollView gives,
    // so only the width (64 cards and a margin) can scroll.
    cardContainer->setContentSize(engine::Size(kContainerWidth, frame.visibleSize().height / 2 + 208));

    engine::UserDefault* store = engine::UserDefault::getInstance();
    selectType = static_cast<MatchMode>(store->getIntegerForKey(SaveKeys::kSelectType.name()));
    // Read before setupScreen, because createTeamCards locks the exhibition cards against it.
    exMaxTier = GameDataManager::getInstance()->getExMaxTier();
    loadRecord();
    setupBackground();
    setupScrollView();
    setupScreen();
    return true;
}

void SelectScene::loadRecord() {
    shownTier = 1;
    frame.loadRecord();
}

void SelectScene::setupBackground() {
    frame.setupBackground(backgroundLayer);
}

void SelectScene::scrollBackground() {
    frame.scrollBackground();
}

void SelectScene::onGoldPlus() {
    InAppManager::getInstance()->showShop(this, ScreenFrame::kShopZOrder, InAppManager::kGoldTab);
}

void SelectScene::onZellPlus() {
    InAppManager::getInstance()->showShop(this, ScreenFrame::kShopZOrder, kZellTab);
}

void SelectScene::refreshAmounts() {
    frame.showAmounts();
    // The action runs on this screen, so cleanUp stopping the screen's actions ends the
    // half-second loop.
    ScreenFrame::runAfter(this, ScreenFrame::kRefreshSeconds, [this] { refreshAmounts(); });
}

bool SelectScene::isCardLocked(int team) const {
    return cards[team].locked;
}

bool SelectScene::anyCardFree() const {
    // Only team 0's lock is tested: in an exhibition mode the answer rests on the first card
    // alone.
    return selectType == MatchMode::LEAGUE || !exhibitionCardLocked(0, exMaxTier);
}

void SelectScene::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* /*event*/) {
    // Keys other than back are ignored, and a back press that closes the shop does nothing more.
    if (!ScreenFrame::isBackKey(keyCode) || ScreenFrame::closeShopIfOpen()) {
        return;
    }
    if (!anyCardFree()) {
        // No card can be picked, and the screen has no other way out.
        ScreenFrame::playClick();
        engine::Director::getInstance()->replaceScene(TitleScene::createScene());
    }
}

void SelectScene::onExit() {
    ScreenFrame::cleanUp(this);
    Layer::onExit();
}
