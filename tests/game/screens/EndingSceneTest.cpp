// The ending: the fade-in that ignores taps, the tap that starts the credits, OK after them, and
// OK pressable before it shows.

#include "engine/rendering/TextureCache.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/screens/EndingScene.h"
#include "tests/game/screens/ScreenHarness.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

// Opens the ending through the harness, which drives frames, taps and the save.
class EndingSceneTest : public screentest::ScreenHarness {
protected:
    // Returns null when the screen fails to open, hence the ASSERT_NE checks in every test.
    EndingScene* openEnding() { return openScreen<EndingScene>(&EndingScene::createScene); }
    // Kept clear of the OK item, so these taps reach the screen and not the button.
    static constexpr Vec2 kAwayFromOk{200, 700};
};

TEST_F(EndingSceneTest, TheFirstTapAfterTheFadeStartsTheCreditsAndOkFollows) {
    EndingScene* screen = openEnding();
    ASSERT_NE(screen, nullptr);
    // Opening the screen records its achievement exactly once.
    EXPECT_EQ(achievements, std::vector<int>{EndingScene::kAchievement});
    engine::Texture2D* firstPicture = screen->endingPicture->getTexture();
    // At 0.5 s the fade is still running and the tap changes nothing. By 1.1 s the screen waits
    // for a tap, still on its first picture.
    stepSeconds(0.5f);
    tap(kAwayFromOk);
    EXPECT_EQ(screen->step, EndingScene::Step::FADING_IN);
    stepSeconds(0.6f);
    EXPECT_EQ(screen->step, EndingScene::Step::WAITING_FOR_TAP);
    EXPECT_EQ(screen->endingPicture->getTexture(), firstPicture);

    tap(kAwayFromOk);
    EXPECT_EQ(screen->step, EndingScene::Step::CREDITS);
    // The texture cache returns the texture it already holds, so pointer equality shows the
    // picture is now ending_2.
    EXPECT_EQ(screen->endingPicture->getTexture(), director->getTextureCache()->addImage("ui/ending_2.png"));
    stepSeconds(1);
    tap(kAwayFromOk); // does not restart the credits: they still arrive 2 s after the first tap
    // One second into the credits, OK is still fully transparent.
    EXPECT_EQ(screen->okItem->getOpacity(), 0);
    // 2.1 s after the first tap, the credits rest at (346, 122) and OK is fully opaque.
    stepSeconds(1.1f);
    EXPECT_EQ(screen->credits->getPosition(), Vec2(346, 122));
    EXPECT_EQ(screen->okItem->getOpacity(), 255);
    keepFrame("ending.png");
    tap(centreOf(screen->okItem));
    // Two frames let the scene replacement take effect.
    stepFrames(2);
    EXPECT_FALSE(runs<EndingScene>());
}

TEST_F(EndingSceneTest, TheCreditsComeToRestInsideThePicturesFrameInTheDevicesLanguage) {
    // The ending picture's frame is 4 of its pixels wide, 8 points at its scale of 2.
    constexpr float kFrame = 8;
    const struct {
        const char* language;
        const char* credits;
    } cases[] = {{"ko", "png_kor/ui/ending_credits.png"},
                 {"ja", "png_jpn/ui/ending_credits.png"},
                 {"en", "ui/ending_credits.png"}};
    for (const auto& c : cases) {
        // The screen before leaves first: leaving empties the texture cache.
        director->replaceScene(engine::Scene::create());
        // One frame lets the replacement happen before the language changes.
        stepFrame();
        setLanguage(c.language);
        EndingScene* screen = openEnding();
        ASSERT_NE(screen, nullptr);
        // The fade ends by 1.1 s, the tap starts the credits, and 2.1 s more lets them come to
        // rest.
        stepSeconds(1.1f);
        tap(kAwayFromOk);
        stepSeconds(2.1f);
        const engine::Rect picture = screen->endingPicture->getBoundingBox();
        const engine::Rect credits = screen->credits->getBoundingBox();
        // Each edge of the credits must lie at least the frame's 8 points inside the picture's
        // box.
        EXPECT_GE(credits.getMinX(), picture.getMinX() + kFrame) << c.language;
        EXPECT_LE(credits.getMaxX(), picture.getMaxX() - kFrame) << c.language;
        EXPECT_GE(credits.getMinY(), picture.getMinY() + kFrame) << c.language;
        EXPECT_LE(credits.getMaxY(), picture.getMaxY() - kFrame) << c.language;
        // The credits texture comes from the language's own folder, and English uses the plain ui
        // path.
        EXPECT_EQ(screen->credits->getTexture(), director->getTextureCache()->addImage(c.credits)) << c.language;
    }
}

// At 0.2 s, during the fade and before OK is shown, a tap on OK still closes the ending.
TEST_F(EndingSceneTest, OkLeavesBeforeItShows) {
    EndingScene* screen = openEnding();
    ASSERT_NE(screen, nullptr);
    stepSeconds(0.2f);
    tap(centreOf(screen->okItem));
    stepFrames(2);
    EXPECT_FALSE(runs<EndingScene>());
}

} // namespace
