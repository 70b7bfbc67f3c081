/*
 * Plays the ending sequence. The background and first picture fade in over one second while the
 * credits wait below. The first tap after that swaps in the second picture and slides the credits
 * up for two seconds, and then the OK button becomes visible. `step` is the shared state: the fade
 * timer moves it from FADING_IN to WAITING_FOR_TAP, the tap moves it to CREDITS, and
 * `advanceEnding` reads it on each timer to decide what to reveal. OK replaces the scene with the
 * title, and `init` unlocks the achievement.
 */
#include "game/screens/EndingScene.h"

#include "engine/foundation/ActionFade.h"
#include "engine/foundation/ActionMove.h"
#include "engine/foundation/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/screens/ScreenCreation.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/TitleScene.h"
#include "game/shell/GameSharing.h"

#include <new>

namespace {

using engine::Vec2;

constexpr float kFadeSeconds = 1;
constexpr float kCreditsSeconds = 2;
constexpr float kBackgroundDrop = 480;
constexpr float kPictureX = 280;
constexpr float kPictureDrop = 416;
constexpr Vec2 kCreditsStart(346, -284);
constexpr Vec2 kCreditsEnd(346, 122);
constexpr Vec2 kOkAt(528, 8);

} // namespace

engine::Scene* EndingScene::createScene() {
    return sceneWithScreen(create());
}

EndingScene* EndingScene::create() {
    return initialisedScreen(new (std::nothrow) EndingScene());
}

bool EndingScene::init() {
    if (!Layer::init()) {
        return false;
    }
    layer = engine::Layer::create();
    addChild(layer, 0);
    showEnding();
    GameSharing::unlockAchievement(kAchievement);
    return true;
}

void EndingScene::showEnding() {
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    // With a visible height of 640, the background's bottom-left corner sits at y = 320 - 480 =
    // -160.
    engine::Sprite* background = ScreenFrame::placed(ScreenFrame::sprite("ui/ending_bg.png"), Vec2::ZERO,
                                                     Vec2(0, height / 2 - kBackgroundDrop));
    background->setOpacity(0);
    layer->addChild(background, 0);
    endingPicture = ScreenFrame::placed(ScreenFrame::sprite("ui/ending_1.png"), Vec2::ZERO,
                                        Vec2(kPictureX, height / 2 - kPictureDrop));
    endingPicture->setOpacity(0);
    layer->addChild(endingPicture, 1);
    // Starts at y -284; the tap later moves it 406 units up to y 122.
    credits = ScreenFrame::placed(ScreenFrame::localizedSprite("ui/ending_credits.png"), Vec2::ZERO, kCreditsStart);
    layer->addChild(credits, 2);

    okItem = engine::MenuItemImage::create("ui/ib_ok.png", "ui/ib_ok_push.png", [this](engine::Ref*) { onOk(); });
    ScreenFrame::placed(okItem, Vec2::ZERO, kOkAt);
    // Stays transparent until `advanceEnding` runs in the CREDITS step.
    okItem->setOpacity(0);
    engine::Menu* menu = engine::Menu::create(okItem, nullptr);
    menu->setPosition(Vec2::ZERO);
    layer->addChild(menu, 3);

    auto* fadeIn = engine::FadeIn::create(kFadeSeconds);
    // Each sprite runs its own clone of the one fade-in, and the fade-in itself is never run.
    background->runAction(fadeIn->clone());
    endingPicture->runAction(fadeIn->clone());
    // Fires as the fade ends; in FADING_IN this arms the tap.
    ScreenFrame::runAfter(this, kFadeSeconds, [this] { advanceEnding(); });
}

void EndingScene::advanceEnding() {
    switch (step) {
    case Step::FADING_IN:
        step = Step::WAITING_FOR_TAP;
        break;
    case Step::CREDITS:
        okItem->setOpacity(255);
        break;
    case Step::WAITING_FOR_TAP:
        break;
    }
}

void EndingScene::onEnter() {
    Layer::onEnter();
    listenForTouches(this);
}

bool EndingScene::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // Touches during the fade or after the credits have started change nothing, yet are still
    // claimed.
    if (step != Step::WAITING_FOR_TAP) {
        return true;
    }
    step = Step::CREDITS;
    endingPicture->setTexture("ui/ending_2.png");
    credits->runAction(engine::MoveTo::create(kCreditsSeconds, kCreditsEnd));
    ScreenFrame::runAfter(this, kCreditsSeconds, [this] { advanceEnding(); });
    return true;
}

void EndingScene::onOk() {
    engine::Director::getInstance()->replaceScene(TitleScene::createScene());
}

void EndingScene::onExit() {
    ScreenFrame::cleanUp(this);
    Layer::onExit();
}
