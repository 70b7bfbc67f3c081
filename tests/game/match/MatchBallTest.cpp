// The ball step on the screen: posts and crossbars, the slow motion at a goal, the camera and the
// depth of ball and goals.

#include "tests/game/match/KickFixtures.h"

#include "game/match/MatchCamera.h"
#include "game/match/PitchGeometry.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

namespace {

using matchtest::KickHarness;

// Starts each test with the ball step running, past the kick-off, and with every team figure lying
// down. The pitch is cleared before the kick so no figure can meet the ball.
class MatchBall : public KickHarness {
protected:
    void SetUp() override {
        KickHarness::SetUp();
        openKickOff();
        clearThePitch();
        startBallStep();
    }

    /// Puts the ball back where a step starts, leaving the checks as they are.
    void holdBall(engine::Vec2 shadow, float height, engine::Vec2 velocity) {
        // placeBall always arms the checks. Restoring the flag lets a disarmed pause after a
        // strike run on undisturbed.
        const bool armed = match->ball.collisionArmed;
        placeBall(shadow, height, velocity);
        match->ball.collisionArmed = armed;
    }

    // Shows the fast-forward sign and both goal-line markers, so a test can see whether a step
    // hides them.
    void showSpeedSigns() {
        match->hud.fastForward->setOpacity(255);
        for (engine::Sprite* marker : match->pitch.goalLineMarkers) {
            marker->setOpacity(255);
        }
    }

    bool markersShown() const {
        return match->pitch.goalLineMarkers[0]->getOpacity() == 255 && match->pitch.goalLineMarkers[1]->getOpacity() == 255;
    }
    bool markersHidden() const {
        return match->pitch.goalLineMarkers[0]->getOpacity() == 0 && match->pitch.goalLineMarkers[1]->getOpacity() == 0;
    }
};

// Heights are measured against the scaled thresholds: posts up to 45 × 4 = 180 and crossbars above
// 42 × 4 = 168. So 160 passes under the crossbar into the net, 170 strikes it, and 200 clears the
// post.
TEST_F(MatchBall, PostsAndCrossbarsSendTheBallBack) {
    const struct {
        const char* name;
        engine::Vec2 shadow;
        float height;
        const char* line;
        MatchState after; ///< a ball under the crossbar goes on into the goal
    } cases[] = {
        {"right lower post at 50", {6080, 1620}, 50, "RightDownBound", MatchState::BALL_IN_PLAY},
        {"left upper post at 10", {400, 2160}, 10, "LeftUpBound", MatchState::BALL_IN_PLAY},
        {"right goal mouth above 42 x 4", {6080, 1900}, 170, "RightGoalBound", MatchState::BALL_IN_PLAY},
        {"right goal mouth under the crossbar", {6080, 1900}, 160, nullptr, MatchState::BALL_IN_NET},
        {"over the right lower post", {6080, 1620}, 200, nullptr, MatchState::BALL_IN_PLAY},
    };
    for (const auto& c : cases) {
        match->flow.state = MatchState::BALL_IN_PLAY;
        match->ball.collisionArmed = true;
        match->flow.timeScale = 2.0f;
        showSpeedSigns();
        placeBall(c.shadow, c.height, {2, 1}, 0.5f);
        const int bounces = countEffects("sound/bound.WAV");
        testsupport::CapturedLog log;
        stepFrame();
        const BallMotion& motion = match->ball.motion;
        if (c.line == nullptr) {
            EXPECT_EQ(log.linesContaining("Bound"), 0u) << c.name;
            EXPECT_EQ(motion.velocity, engine::Vec2(2, 1)) << c.name;
            EXPECT_EQ(match->flow.state, c.after) << c.name;
            // Only the goal's whistle disarms the checks.
            EXPECT_EQ(match->ball.collisionArmed, c.after == MatchState::BALL_IN_PLAY) << c.name;
            continue;
        }
        EXPECT_EQ(log.linesContaining(c.line), 1u) << c.name;
        // r is the keep factor: the x speed of 2 comes back negated and scaled. The y speed of 1
        // is scaled by the same r and keeps its sign, so it equals r.
        const float r = -motion.velocity.x / 2;
        EXPECT_GE(r, 0.7f) << c.name;
        EXPECT_LT(r, 1.0f) << c.name;
        EXPECT_NEAR(motion.velocity.y, r, 1e-6) << c.name;
        // The vertical speed is not scaled; it only gains one gravity step.
        EXPECT_FLOAT_EQ(motion.verticalSpeed, 0.5f + motion.gravityStep) << c.name;
        // A strike ends any speed-up: the time scale goes back to 1, the signs are hidden and the
        // checks are disarmed.
        EXPECT_EQ(match->flow.timeScale, 1.0f) << c.name;
        EXPECT_EQ(match->hud.fastForward->getOpacity(), 0) << c.name;
        EXPECT_TRUE(markersHidden()) << c.name;
        EXPECT_FALSE(match->ball.collisionArmed) << c.name;
        EXPECT_EQ(match->flow.state, c.after) << c.name;
        EXPECT_EQ(countEffects("sound/bound.WAV"), bounces + 1) << c.name;
    }
}

TEST_F(MatchBall, AfterAPostNothingIsStruckForHalfASecond) {
    const engine::Vec2 post(6080, 1620);
    placeBall(post, 50, {2, 1});
    stepFrame();
    ASSERT_LT(match->ball.motion.velocity.x, 0);
    // A running figure stands at the ball all the while.
    Player* runner = match->teams.team1[3];
    runner->setState(PlayerState::RUNNING);
    int frames = 1;
    // The ball and a running figure are kept overlapping each frame. Nothing is struck until the
    // checks are armed again, capped at 60 frames.
    while (!match->ball.collisionArmed && frames < 60) {
        holdBall(post, 5, {2, 1});
        runner->body->setPosition(post.x, post.y);
        runner->setHitBoxes(post);
        ASSERT_TRUE(runner->bodyBox.intersectsRect(match->ball.hitRect));
        stepFrame();
        ++frames;
        if (match->ball.collisionArmed) {
            // Armed again before this frame's step, which went on to test the runner.
            break;
        }
        EXPECT_EQ(match->ball.motion.velocity.x, 2.0f) << "frame " << frames;
        EXPECT_EQ(match->flow.state, MatchState::BALL_IN_PLAY) << "frame " << frames;
    }
    // About 31 frames, which is half a second at 60 frames per second. The step that re-arms then
    // meets the runner and leaves the state at READY.
    EXPECT_NEAR(frames, 31, 1);
    EXPECT_EQ(match->flow.state, MatchState::READY);
}

TEST_F(MatchBall, SlowMotionWhileRunningAtAGoalThenNormalNotFastForward) {
    match->flow.timeScale = 2.0f;
    match->hud.fastForward->setOpacity(255);
    // In the right keeper box, running at the goal.
    placeBall({5900, 1800}, 40, {3, 1}, 1.0f);
    stepFrame();
    EXPECT_EQ(match->flow.timeScale, 0.5f);
    EXPECT_EQ(match->hud.fastForward->getOpacity(), 0);
    EXPECT_TRUE(markersShown());
    // Ground motion and gravity halve; the vertical speed counts in full.
    const BallMotion& motion = match->ball.motion;
    // Ground motion is halved: 5900 + 3 × 0.5. The height gains the full vertical speed of 1 plus
    // the gravity step.
    EXPECT_FLOAT_EQ(match->ball.shadow->getPositionX(), 5900 + 3 * 0.5f);
    EXPECT_NEAR(heightAboveGround({match->ball.shadow->getPosition(), match->ball.ball->getPosition()}, restHeight()),
                40 + 1.0f + motion.gravityStep, 1e-3);
    EXPECT_FLOAT_EQ(motion.gravityStep, motion.secondsSinceKick * -2 * 0.5f * (4.0f / 60));

    // Out of the box: back to 1, not to the fast-forward before it.
    placeBall({5000, 1800}, 40, {3, 1}, 1.0f);
    stepFrame();
    EXPECT_EQ(match->flow.timeScale, 1.0f);
    EXPECT_TRUE(markersHidden());
    writeFrame("slow-motion-left.png");
}

TEST_F(MatchBall, TheCameraCentresTheBallWithinThePitch) {
    // The world size is the pitch size times the scale of 4.
    const engine::Size world = match->pitch.size * 4;
    const struct {
        const char* name;
        engine::Vec2 shadow;
        float height;
    } cases[] = {
        {"midfield, high", {3000, 2000}, 300},
        {"bottom-left corner", {60, 40}, 100},
        {"top-right corner", {6440, 3640}, 100},
    };
    for (const auto& c : cases) {
        placeBall(c.shadow, c.height, {0.5f, 0});
        stepFrame();
        const engine::Vec2 target = cameraTargetFor(match->ball.ball->getPosition(), match->ball.shadow->getPosition());
        EXPECT_EQ(match->ball.cameraTarget->getPosition(), target) << c.name;
        // The layer position is the one that centres the target, limited so the view never shows
        // past the pitch.
        EXPECT_EQ(match->screen.pitchLayer->getPosition(),
                  pitchLayerPositionFor(target, match->screen.visibleSize, world))
            << c.name;
    }
    // After the top-right case, the layer is pinned at its far limit, the visible size minus the
    // world size.
    EXPECT_EQ(match->screen.pitchLayer->getPosition(), engine::Vec2(1280 - world.width, 960 - world.height));
}

TEST_F(MatchBall, AHighBallIsDrawnOverTheNets) {
    const struct {
        float height;
        int netOffset;
    } cases[] = {{160, 1}, {169, -1}};
    // Ball depth follows its shadow's y. At height 160 the nets sit one above the ball, and at 169
    // one below, so the ball is drawn over them. Each upper post sits one below its net.
    for (const auto& c : cases) {
        placeBall({3000, 2000}, c.height, {0.5f, 0});
        stepFrame();
        const int ballDepth = match->ball.ball->getLocalZOrder();
        EXPECT_EQ(ballDepth, pitchDepth(match->ball.shadow->getPositionY(), 945, 4));
        for (const GameScene::PitchRecord::Goal* goal : {&match->pitch.leftGoal, &match->pitch.rightGoal}) {
            EXPECT_EQ(goal->net->getLocalZOrder(), ballDepth + c.netOffset) << c.height;
            EXPECT_EQ(goal->upperPost->getLocalZOrder(), ballDepth + c.netOffset - 1) << c.height;
        }
    }
}

class MatchSunshine : public KickHarness {};

TEST_F(MatchSunshine, TheSunlightDriftsAgainstTheCamera) {
    // Seed 14 is expected to bring sunshine; the assertion stops the test if the draws have
    // changed.
    openKickOffSeeded(14);
    ASSERT_EQ(match->weather.kind, WeatherKind::SUNSHINE) << "seed 14 draws another weather now";
    clearThePitch();
    startBallStep();
    engine::Sprite* overlay = match->weather.sprites[GameScene::WeatherRecord::kOverlay];
    placeBall({3000, 2000}, 0, {0.5f, 0});
    stepFrame();
    const engine::Vec2 layerBefore = match->screen.pitchLayer->getPosition();
    const engine::Vec2 overlayBefore = overlay->getPosition();
    placeBall({3400, 1700}, 0, {0.5f, 0});
    stepFrame();
    const engine::Vec2 move = match->screen.pitchLayer->getPosition() - layerBefore;
    // The camera has to move between the two steps, or the drift would go untested.
    ASSERT_NE(move, engine::Vec2::ZERO);
    // The overlay's new position comes from sunshineDrift applied to where it was and how far the
    // layer moved.
    EXPECT_EQ(match->weather.overlayPosition, sunshineDrift(overlayBefore, move));
}

} // namespace
