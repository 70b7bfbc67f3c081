// Closing any of the Game Center screens dismisses what the platform presenter shows.

#include "game/shell/AppController.h"

#include "engine/platform/PlatformOverlay.h"
#include "engine/platform/PlatformScreen.h"

#include <gtest/gtest.h>

namespace {

// A presentable screen whose drawing and touch handling do nothing.
class BlankScreen : public engine::PlatformScreen {
public:
    void draw(engine::Renderer*, const engine::Mat4&) override {}
    void touch(engine::EventTouch::EventCode, const engine::Vec2&) override {}
};

TEST(AppControllerTest, EachGameCenterScreensCloseDismissesThePresentedScreen) {
    // Each of the three finish callbacks runs twice. The first call dismisses the presented blank
    // screen, and the second, with nothing presented, must leave the presenter empty.
    for (void (*didFinish)() : {&AppController::leaderboardViewControllerDidFinish,
                                &AppController::achievementViewControllerDidFinish,
                                &AppController::gameCenterViewControllerDidFinish}) {
        BlankScreen screen;
        engine::PlatformOverlay* presenter = engine::PlatformOverlay::getInstance();
        ASSERT_TRUE(presenter->presentScreen(&screen));
        didFinish();
        EXPECT_EQ(presenter->getPresentedScreen(), nullptr);
        didFinish();  // with nothing presented: nothing
        EXPECT_EQ(presenter->getPresentedScreen(), nullptr);
    }
    // The overlay's single instance is shared by all three rounds and destroyed once at the end.
    engine::PlatformOverlay::destroyInstance();
}

} // namespace
