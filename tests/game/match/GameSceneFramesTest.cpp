// Frames of the match screen, drawn headless: the opening frame of a 1P vs CPU match in a
// thunderstorm and the first league match 3.1 s in, with the tutorial box. Both are left in
// "<build>/test-home/frames/match" for a person to look at.

#include "tests/game/match/MatchHarness.h"

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using matchtest::MatchHarness;

class GameSceneFrames : public MatchHarness {
protected:
    // Where the HUD's pictures stand (design points of their lower-left corners), all at scale 2.
    const engine::Vec2 kScoreBar{264, 960 - 104};
    const engine::Vec2 kPauseButton{1194, 960 - 86};
    const engine::Vec2 kMiniMap{640 - 162, 0};
    const engine::Vec2 kTutorialBox{0, 960 - 140};
    /// The ball, 8 x 8 texels at scale 4, centred on the screen: the camera is on it.
    const engine::Vec2 kBall{640 - 16, 480 - 16};

    // Checked texels lie inside a patch of their own colour: the default 3D projection draws a
    // hair smaller than pixel-exact, so a pixel can sample across a texel's edge. The mini-map's
    // grass is neither quite opaque nor quite even, so its texels are compared loosely: the pitch
    // under it is far darker or another green.
    void expectMiniMap(const host::FramePixels& frame) {
        EXPECT_TRUE(showsTexel(frame, "test/mini_map.png", kMiniMap, 2, 3, 47, 12));
        EXPECT_TRUE(showsTexel(frame, "test/mini_map.png", kMiniMap, 2, 150, 80, 12));
    }
};

TEST_F(GameSceneFrames, OpeningFrameOfAThunderstorm) {
    presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
    setSound(true, true, true);
    // A seed that draws a night stadium with a thunderstorm for these saved values.
    engine::getRandomEngine().seed(11);
    openMatch();
    ASSERT_EQ(match->weather.kind, WeatherKind::THUNDERSTORM) << "seed 11 draws another weather now";
    writeFrame("thunderstorm-opening.png");
    const host::FramePixels frame = this->frame();

    // The HUD is drawn over the storm's darkness, as its pictures are.
    EXPECT_TRUE(showsTexel(frame, "test/scorebar.png", kScoreBar, 2, 14, 14)); // team 1's blue mark
    EXPECT_TRUE(showsTexel(frame, "test/scorebar.png", kScoreBar, 2, 360, 14)); // team 2's red mark
    EXPECT_TRUE(showsTexel(frame, "ui/b_pause.png", kPauseButton, 2, 10, 10));
    EXPECT_TRUE(showsTexel(frame, "ui/b_pause.png", kPauseButton, 2, 26, 10));
    expectMiniMap(frame);

    // The ball in the middle of the screen, under the darkness: hiding it changes what is there.
    const engine::Vec2 ballTexel(kBall.x + 2.5f * 4, kBall.y + 5.5f * 4);
    const std::array<std::uint8_t, 4> withBall = pixelAt(frame, ballTexel);
    match->ball.ball->setVisible(false);
    stepFrame();
    const std::array<std::uint8_t, 4> withoutBall = pixelAt(this->frame(), ballTexel);
    EXPECT_GT(std::abs(int(withBall[0]) - int(withoutBall[0])) + std::abs(int(withBall[1]) - int(withoutBall[1])),
              60);
}

TEST_F(GameSceneFrames, FirstLeagueMatchShowsTheTutorialBox) {
    presetLeague();
    saveBool(SaveKeys::kIsTuto, false);
    openMatch();
    stepSeconds(3.1f - matchtest::kStepSeconds);
    writeFrame("league-tutorial-3.1s.png");
    const host::FramePixels frame = this->frame();

    ASSERT_NE(match->tutorial.box, nullptr);
    EXPECT_EQ(match->flow.state, MatchState::TUTORIAL_BOX);
    EXPECT_EQ(match->tutorial.boxLabel->getString(), "Your team color is blue.");
    EXPECT_TRUE(showsTexel(frame, "tutorial/tutobox.png", kTutorialBox, 2, 560, 35));
    EXPECT_TRUE(showsTexel(frame, "tutorial/tutobox.png", kTutorialBox, 2, 23, 23));
    EXPECT_TRUE(showsTexel(frame, "tutorial/tutobox.png", kTutorialBox, 2, 31, 23));
    // The box lies over the score bar and the pause button, whose menu is hidden.
    EXPECT_FALSE(match->hud.menu->isVisible());
    EXPECT_TRUE(showsTexel(frame, "tutorial/tutobox.png", kTutorialBox, 2, 620, 35));
    EXPECT_FALSE(showsTexel(frame, "ui/b_pause.png", kPauseButton, 2, 10, 10));
    expectMiniMap(frame);
    // No weather in this match: the ball shows its own picture, texel for texel.
    EXPECT_TRUE(showsTexel(frame, "test/ball1_s1.png", kBall, 4, 2, 2));
    EXPECT_TRUE(showsTexel(frame, "test/ball1_s1.png", kBall, 4, 4, 3));
}

} // namespace
