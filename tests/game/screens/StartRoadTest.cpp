// The game's start as the program runs it, headless: the logo, the intro with its music, a tap,
// the fade to the title; and the title's quit, which ends the run with status 0.

#include "engine/scene/MenuItem.h"
#include "game/screens/IntroScene.h"
#include "game/screens/TitleScene.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/SaveKeys.h"
#include "game/shell/SoundFiles.h"
#include "tests/game/shell/AppDelegateFixture.h"

#include <gtest/gtest.h>

namespace {

class StartRoadTest : public shelltest::AppDelegateTest {
protected:
    /// A tap at a design point (the 640 x 480 window shows the 1280 x 960 design space).
    void tapAt(const engine::Vec2& design) {
        const int x = static_cast<int>(design.x / 2);
        const int y = shelltest::kWindowHeight - static_cast<int>(design.y / 2);
        window->injector().mouseDown(x, y);
        window->injector().mouseUp(x, y);
        window->stepRefreshes(1);
    }

    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
};

TEST_F(StartRoadTest, TheLogoLeadsToTheIntroWhoseTapFadesToTheTitle) {
    launch();
    runUntil(5.2);
    ASSERT_TRUE(showsTheIntro());
    EXPECT_EQ(audio.callsOf("playBackgroundMusic").size(), 1u) << "the first run turns the sound on";
    EXPECT_EQ(audio.callsOf("playBackgroundMusic").front().file, SoundFiles::kBgm1);
    tapAt(engine::Vec2(640, 800));
    window->stepRefreshes(64);
    TitleScene* title = runningLayer<TitleScene>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->popupState, TitleScene::TOUCH_GUIDE) << "a first visit";
}

TEST_F(StartRoadTest, TheQuitPopUpsOkEndsTheRunWithStatusZero) {
    GameDataManager::getInstance()->setFxOn(true);
    application.setStartScreen("title");
    engine::UserDefault::getInstance()->setBoolForKey(SaveKeys::kIsTitleTuto.name(), true);
    launch();
    TitleScene* title = runningLayer<TitleScene>();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(window->injector().backKey());
    window->stepRefreshes(1);
    ASSERT_EQ(title->popupState, TitleScene::QUIT_POPUP);
    // The pop-up's menu: cancel, then OK.
    const engine::Node* table = title->layerPopup->getChildren().front();
    const engine::Node* menu = table->getChildren().back();
    tapAt(centreOf(menu->getChildren().at(1)));
    window->stepRefreshes(1);
    EXPECT_TRUE(window->isTerminated());
    EXPECT_EQ(window->run(), 0);
}

} // namespace
