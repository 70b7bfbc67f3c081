/*
 * Runs the career hub: it builds its layers, reads the career, sets up the screen, and watches
 * popupState to decide what a close or back does. init stacks the layers background 0, main 1,
 * colour and training pop-ups 2, review 3. It shows the month banner only while the stored check
 * is 0, schedules the career end check, and loads the character textures. setButtonsEnabled turns
 * the main buttons on or off together and applies the training locks again whenever they turn on.
 * onMain saves the team and leaves for the title.
 */
#include "game/screens/ManagerScene.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/match/CharTextureManager.h"
#include "game/screens/TitleScene.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/InAppManager.h"
#include "game/shell/SaveKeys.h"


namespace {

constexpr int kZellTab = 2;
// The tint of a training its bounds keep shut.
constexpr engine::Color3B kLockedTrainingTint(110, 110, 110);

// The ceremony figure's hair, by its six frames.
constexpr engine::Vec2 kCeremonyHairOffsets[6] = {{10, 26}, {11, 25}, {9, 27}, {10, 26}, {11, 25}, {9, 27}};

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

} // namespace

engine::Scene* ManagerScene::createScene() {
    return ScreenFrame::sceneOf<ManagerScene>();
}

ManagerScene* ManagerScene::create() {
    return ScreenFrame::createScreen<ManagerScene>();
}

bool ManagerScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setKeyboardEnabled(true);
    gameData = GameDataManager::getInstance();
    layerBackground = engine::Layer::create();
    layerMain = engine::Layer::create();
    layerColorPopup = engine::Layer::create();
    layerTrainingPopup = engine::Layer::create();
    layerReviewPopup = engine::Layer::create();
    addChild(layerBackground, 0);
    addChild(layerMain, 1);
    addChild(layerColorPopup, 2);
    addChild(layerTrainingPopup, 2);
    addChild(layerReviewPopup, 3);

    loadCareer();
    setupBackground();
    setupScreen();
    // The flag is set to 1 before the banner is shown, so the banner appears only while the stored
    // value is still 0.
    if (store()->getIntegerForKey(SaveKeys::kMonthCheck.name()) == 0) {
        store()->setIntegerForKey(SaveKeys::kMonthCheck.name(), 1);
        showMonthBanner();
    }
    ScreenFrame::runAfter(this, kCareerCheckSeconds, [this] { checkCareerEnd(); });
    charTextures = CharTextureManager::getInstance();
    charTextures->loadTextures();
    // The copy fills the first six entries of hairOffsets.
    std::copy(std::begin(kCeremonyHairOffsets), std::end(kCeremonyHairOffsets), hairOffsets.begin());
    inAppManager = InAppManager::getInstance();
    return true;
}

void ManagerScene::setupBackground() {
    frame.setupBackground(layerBackground);
}

void ManagerScene::scrollBackground() {
    frame.scrollBackground();
}

void ManagerScene::onEnter() {
    Layer::onEnter();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Touches are swallowed, so layers below this one do not get the ones this listener accepts.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void ManagerScene::onExit() {
    ScreenFrame::cleanUp(this);
    Layer::onExit();
}

void ManagerScene::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event*) {
    // The back key does nothing while a training result is shown; that pop-up is closed through
    // closePopup alone.
    if (ScreenFrame::isBackKey(keyCode) && popupState != TRAINING_RESULT) {
        closePopup();
    }
}

void ManagerScene::closePopup() {
    // An open shop is closed first, and the pop-up under it stays as it was.
    if (ScreenFrame::closeShopIfOpen()) {
        return;
    }
    switch (popupState) {
    case MAIN_VIEW:
        // On the main view, close works like the main button: it saves and leaves.
        onMain();
        break;
    case COLOR_POPUP:
        ScreenFrame::playClick();
        layerColorPopup->removeAllChildren();
        popupState = MAIN_VIEW;
        setButtonsEnabled(true);
        break;
    case TRAINING_POPUP:
        layerTrainingPopup->removeAllChildren();
        popupState = MAIN_VIEW;
        setButtonsEnabled(true);
        break;
    case TRAINING_RESULT:
        // The training animation is stopped and its pointer cleared before the pop-up's nodes are
        // removed.
        trainingPicture->stopAllActions();
        trainingAnimation = nullptr;
        layerTrainingPopup->removeAllChildren();
        // If the tier changed since the last announcement, the promotion is shown instead of going
        // back to the main view.
        if (announcedTier == tier) {
            popupState = MAIN_VIEW;
            setButtonsEnabled(true);
        } else {
            showPromotion();
        }
        break;
    case REVIEW_POPUP:
        layerReviewPopup->removeAllChildren();
        setButtonsEnabled(true);
        popupState = MAIN_VIEW;
        break;
    default:
        break;
    }
}

void ManagerScene::setButtonsEnabled(bool enabled) {
    for (engine::MenuItemSprite* button : trainingButtons) {
        button->setEnabled(enabled);
    }
    for (engine::MenuItemSprite* button : {mainButton, retireButton, colorButton, startButton}) {
        button->setEnabled(enabled);
    }
    // Locks are applied again only when enabling, because turning every training on would
    // otherwise reopen trainings that their bounds keep shut.
    if (enabled) {
        applyTrainingLocks();
    }
}

void ManagerScene::applyTrainingLocks() {
    const TrainingLocks open = trainingLocks(stats());
    for (int kind = 0; kind < kTrainingKindCount; ++kind) {
        // buttonOfKind maps a training kind to its button index; the lock flags are indexed by
        // kind.
        engine::MenuItemSprite* button = trainingButtons[buttonOfKind(kind)];
        if (!open[kind]) button->setEnabled(false);
        // Dimmed, price and all, so a locked training reads as locked whatever pop-up is open.
        button->setColor(open[kind] ? engine::Color3B::WHITE : kLockedTrainingTint);
    }
}

void ManagerScene::saveTeam() {
    // Every career field goes to the user default store under its save key, the same place init
    // reads from.
    store()->setStringForKey(SaveKeys::kName.name(), name);
    store()->setStringForKey(SaveKeys::kTeam.name(), team);
    store()->setIntegerForKey(SaveKeys::kTier.name(), tier);
    store()->setIntegerForKey(SaveKeys::kPow.name(), pow);
    store()->setIntegerForKey(SaveKeys::kSpeed.name(), speed);
    store()->setIntegerForKey(SaveKeys::kStamina.name(), stamina);
    store()->setIntegerForKey(SaveKeys::kStripe2.name(), stripe2);
    store()->setIntegerForKey(SaveKeys::kStripe1.name(), stripe1);
    store()->setIntegerForKey(SaveKeys::kBuyCount.name(), buyCount);
    store()->setIntegerForKey(SaveKeys::kBuyCount2.name(), buyCount2);
}

void ManagerScene::onGoldPlus() {
    // The shop opens only from the main view, never over a pop-up.
    if (popupState == MAIN_VIEW) {
        inAppManager->showShop(this, ScreenFrame::kShopZOrder, InAppManager::kGoldTab);
    }
}

void ManagerScene::onZellPlus() {
    if (popupState == MAIN_VIEW) {
        inAppManager->showShop(this, ScreenFrame::kShopZOrder, kZellTab);
    }
}

void ManagerScene::onRetire() {
    ScreenFrame::playClick();
    endCareer(kSeasonOver);
}

void ManagerScene::onMain() {
    if (popupState != MAIN_VIEW) {
        return;
    }
    // LEAVING is not MAIN_VIEW, so a second press, or the shop buttons, are ignored while the
    // scene is being replaced.
    popupState = LEAVING;
    ScreenFrame::playClick();
    // The team is saved before the scene is replaced, so the title screen reads the current
    // career.
    saveTeam();
    engine::Director::getInstance()->replaceScene(TitleScene::createScene());
}
