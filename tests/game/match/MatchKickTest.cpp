// Aiming and the kick, driven by touches through the GL view: the arrow and power of a drag, the
// restarts' limits, one aim per touch, the kick's launch and sound, the fast-forward of a held
// finger, and a touch the system cancels.

#include "tests/game/match/KickFixtures.h"

#include "engine/foundation/ActionAnimate.h"
#include "game/match/KickMath.h"

#include <gtest/gtest.h>

namespace {

using matchtest::KickHarness;

class MatchKick : public KickHarness {
protected:
    void SetUp() override {
        KickHarness::SetUp();
        openKickOff();
    }

    bool aimDrawn() const { return match->ball.shadow->getChildrenCount() > 0; }
};

TEST_F(MatchKick, ADragSetsPowerArrowAndDirection) {
    const struct {
        const char* name;
        engine::Vec2 drag;
        bool drawn;
        float power;
        float arrowScale;
        float miniArrowScale;
        float dragAngle;
        float rotation;
        float direction;
    } cases[] = {
        {"39.5 points", {39.5f, 0}, false, 0, 0, 0, 0, 0, 0},
        {"40.5 points", {40.5f, 0}, true, 1.0f, 0.5f, 0.25f, 0, 270, 180},
        {"60 points", {60, 0}, true, 1.2f, 0.6f, 0.3f, 0, 270, 180},
        {"(+30, +40)", {30, 40}, true, 1.0f, 0.5f, 0.25f, 53.13f, 216.87f, 233.13f},
        {"75 points down", {0, -75}, true, 1.5f, 0.75f, 0.375f, -90, 360, 90},
        {"120 points left", {-120, 0}, true, 2.0f, 1.0f, 0.5f, 180, 90, 360},
    };
    int id = 1;
    for (const auto& c : cases) {
        drag(id, c.drag);
        ASSERT_EQ(aimDrawn(), c.drawn) << c.name;
        if (c.drawn) {
            EXPECT_NEAR(match->aim.kickPower, c.power, 1e-4) << c.name;
            EXPECT_NEAR(match->aim.arrow->getScale(), c.arrowScale, 1e-4) << c.name;
            EXPECT_NEAR(match->aim.miniArrow->getScale(), c.miniArrowScale, 1e-4) << c.name;
            EXPECT_NEAR(match->aim.dragAngle, c.dragAngle, 1e-2) << c.name;
            EXPECT_NEAR(match->aim.arrow->getRotation(), c.rotation, 1e-2) << c.name;
            EXPECT_NEAR(match->aim.miniArrow->getRotation(), c.rotation, 1e-2) << c.name;
            EXPECT_NEAR(match->aim.kickDirection, c.direction, 1e-2) << c.name;
            EXPECT_EQ(match->aim.arrow->getOpacity(), 255) << c.name;
        }
        // Ended without a release, so no kick follows.
        touchesCancelled({{id, kDragStart + c.drag}});
        ++id;
    }
    stepSeconds(1.0f);
    EXPECT_EQ(match->flow.state, MatchState::READY);
}

TEST_F(MatchKick, TheArrowTremblesButTheKickTakesTheAim) {
    drag(1, {60, 0});
    const float base = 270.0f;
    const float swing = 0.2f;
    float lowest = base;
    float highest = base;
    for (int frame = 0; frame < 10; ++frame) {
        stepFrame();
        const float rotation = match->aim.arrow->getRotation();
        EXPECT_GE(rotation, base - swing - 1e-4f) << frame;
        EXPECT_LE(rotation, base + swing + 1e-4f) << frame;
        lowest = std::min(lowest, rotation);
        highest = std::max(highest, rotation);
    }
    EXPECT_NEAR(highest - lowest, 2 * swing, 1e-3);
    EXPECT_EQ(match->aim.miniArrow->getRotation(), base);

    const float loft = match->aim.loft;
    touchEnded(1, kDragStart + engine::Vec2(60, 0));
    EXPECT_FALSE(match->aim.humanMayAim);
    std::mt19937 before;
    ASSERT_GT(stepUntilInPlay(60, &before), 0);
    const KickErrors errors = rollKickErrors(before, 1.2f, loft, false);
    EXPECT_NE(errors.directionDegrees, 0.0f);
    EXPECT_NEAR(flightDegrees(), 180.0f + errors.directionDegrees, 1e-3);
}

TEST_F(MatchKick, AForwardsKickFromTheCentreFliesBouncesAndRollsToItsStop) {
    clearThePitch();
    ASSERT_EQ(match->aim.lastTouchSide, 1);
    Player* kicker = match->teams.team1[match->aim.kickerIndex];
    kicker->power = 90;
    kicker->stamina = 70;
    kicker->maxStamina = 70;
    match->aim.loft = 20;
    match->ball.kind = 1;
    ASSERT_EQ(match->ball.shadow->getPositionX(), 3240.0f);

    match->kickBall(0, 1);
    const BallMotion& motion = match->ball.motion;
    EXPECT_NEAR(motion.velocity.x, 8.970172f, 1e-5);
    EXPECT_EQ(motion.velocity.y, 0.0f);
    EXPECT_NEAR(motion.verticalSpeed, 1.771886f, 1e-5);
    EXPECT_NEAR(motion.landingSpot.x, 4238.92f, 0.005f);
    EXPECT_EQ(effects().back(), "sound/kick2.WAV");
    EXPECT_EQ(match->flow.state, MatchState::BALL_IN_PLAY);

    // Ball steps, not frames: a newly scheduled step first runs in the second frame after it.
    int step = 0;
    float clock = 0;
    int firstBounce = 0;
    int grounded = 0;
    int stopped = 0;
    for (int frame = 1; frame <= 700 && stopped == 0; ++frame) {
        stepFrame();
        if (motion.secondsSinceKick == clock) {
            continue;
        }
        clock = motion.secondsSinceKick;
        ++step;
        if (firstBounce == 0 && countEffects("sound/bound.WAV") == 1) {
            firstBounce = step;
            EXPECT_NEAR(match->ball.shadow->getPositionX(), 3849.97f, 0.005f);
        }
        if (grounded == 0 && motion.grounded) {
            grounded = step;
            EXPECT_EQ(countEffects("sound/bound.WAV"), 4);
        }
        if (motion.velocity == engine::Vec2(0, 0)) {
            stopped = step;
        }
    }
    EXPECT_EQ(firstBounce, 68);
    EXPECT_EQ(grounded, 99);
    EXPECT_EQ(stopped, 614);
    EXPECT_NEAR(match->ball.shadow->getPositionX(), 4668.54f, 0.005f);
    // At rest on its shadow, and the figures' target is where it lies.
    EXPECT_EQ(match->ball.ball->getPositionY(), match->ball.shadow->getPositionY() + restHeight());
    EXPECT_EQ(motion.landingSpot, match->ball.shadow->getPosition());
}

TEST_F(MatchKick, AFullPowerKickErrsByUpToTenDegreesWithTheHardSound) {
    drag(1, {-120, 0});
    ASSERT_EQ(match->aim.kickPower, 2.0f);
    touchEnded(1, kDragStart + engine::Vec2(-120, 0));
    ASSERT_GT(stepUntilInPlay(), 0);
    EXPECT_EQ(effects().back(), "sound/kick1.WAV");
    float error = flightDegrees();
    error = error > 180 ? error - 360 : error;
    EXPECT_NE(error, 0.0f);
    EXPECT_LE(std::abs(error), 10.0f);
}

TEST_F(MatchKick, AFullPowerThrowInFliesAsPowerOneWithoutErrorButSpinsAsPowerTwo) {
    clearThePitch();
    const float loft = match->aim.loft;
    match->flow.state = MatchState::THROW_IN;
    match->kickBall(30, 2);
    const BallMotion thrown = match->ball.motion;
    EXPECT_EQ(effects().back(), "sound/kick1.WAV");
    EXPECT_EQ(match->aim.loft, loft);
    // Six pictures at 0.2 s: the rolling of power 2.
    EXPECT_NEAR(match->ball.rollingAnimation->getDuration(), 1.2f, 1e-5);
    // Figures and posts are passed for half a second.
    EXPECT_FALSE(match->ball.collisionArmed);
    stepSeconds(0.5f);
    stepFrame();
    EXPECT_TRUE(match->ball.collisionArmed);

    match->flow.state = MatchState::READY;
    match->kickBall(30, 1);
    const BallMotion kicked = match->ball.motion;
    EXPECT_EQ(thrown.velocity, kicked.velocity);
    EXPECT_EQ(thrown.verticalSpeed, kicked.verticalSpeed);
    EXPECT_FLOAT_EQ(thrown.spinDegrees, 2 * kicked.spinDegrees);
    EXPECT_NEAR(match->ball.rollingAnimation->getDuration(), 3.6f, 1e-5);
}

TEST_F(MatchKick, AFingerHeldDuringPlayFastForwardsUntilItLifts) {
    clearThePitch();
    match->kickBall(0, 1);
    stepFrame();
    touchBegan(1, {300, 300});
    EXPECT_EQ(match->flow.timeScale, 2.0f);
    EXPECT_EQ(match->hud.fastForward->getOpacity(), 255);
    const float x = match->ball.shadow->getPositionX();
    const float vx = match->ball.motion.velocity.x;
    stepFrame();
    EXPECT_NEAR(match->ball.shadow->getPositionX() - x, 2 * vx, 1e-3);
    touchEnded(1, {300, 300});
    EXPECT_EQ(match->flow.timeScale, 1.0f);
    EXPECT_EQ(match->hud.fastForward->getOpacity(), 0);
}

TEST_F(MatchKick, RestartsCancelAimsThatLeaveThePitch) {
    const struct {
        const char* name;
        MatchState state;
        BallOutState out;
        engine::Vec2 drag;
        bool cancels;
    } cases[] = {
        {"throw-in from the top band, upwards", MatchState::THROW_IN, BallOutState::TOP_TOUCHLINE, {10, 60}, false},
        {"throw-in from the top band, downwards", MatchState::THROW_IN, BallOutState::TOP_TOUCHLINE, {10, -60}, true},
        {"corner 4, left and down", MatchState::CORNER_KICK, BallOutState::LEFT_END_BELOW, {-50, -50}, false},
        {"corner 4, right", MatchState::CORNER_KICK, BallOutState::LEFT_END_BELOW, {50, -50}, true},
        {"corner 4, above", MatchState::CORNER_KICK, BallOutState::LEFT_END_BELOW, {-50, 50}, true},
        {"goal kick from the left end, right", MatchState::GOAL_KICK, BallOutState::LEFT_END_ABOVE, {40.5f, 0}, true},
    };
    int id = 1;
    for (const auto& c : cases) {
        match->flow.state = c.state;
        match->flow.ballOut = c.out;
        drag(id, c.drag);
        EXPECT_EQ(aimDrawn(), !c.cancels) << c.name;
        EXPECT_EQ(match->aim.arrow == nullptr, c.cancels) << c.name;
        // The side keeps its turn.
        EXPECT_TRUE(match->aim.humanMayAim) << c.name;
        touchesCancelled({{id, kDragStart + c.drag}});
        ++id;
    }
    // A cancelled throw-in still holds the ball over the thrower's head, turned by the drag.
    Player* thrower = match->teams.team1[match->aim.kickerIndex];
    match->flow.state = MatchState::THROW_IN;
    match->flow.ballOut = BallOutState::TOP_TOUCHLINE;
    drag(id, {-20, -60});
    EXPECT_FALSE(aimDrawn());
    EXPECT_TRUE(thrower->body->isFlippedX());
    EXPECT_EQ(match->ball.ball->getPositionX(), thrower->body->getPositionX() - 7 * 4);
}

TEST_F(MatchKick, AKickOffKeepsTheSideItsFirstDragChose) {
    Player* kicker = match->teams.team1[match->aim.kickerIndex];
    const engine::Vec2 feet = kicker->body->getPosition();
    // Dragging left sends the ball right: it lies on the kicker's right, the kicker turned to it.
    touchBegan(1, kDragStart);
    touchMoved(1, kDragStart + engine::Vec2(-50, 5));
    EXPECT_EQ(match->ball.shadow->getPositionX(), feet.x + 10.5f * 4);
    EXPECT_TRUE(kicker->body->isFlippedX());
    EXPECT_EQ(match->hud.cancelHint->getOpacity(), 0);

    touchMoved(1, kDragStart + engine::Vec2(50, 5));
    EXPECT_EQ(match->hud.cancelHint->getOpacity(), 255);
    EXPECT_EQ(match->aim.arrow->getOpacity(), 0);
    EXPECT_EQ(match->aim.miniArrow->getOpacity(), 0);
    touchMoved(1, kDragStart + engine::Vec2(-60, 5));
    EXPECT_EQ(match->hud.cancelHint->getOpacity(), 0);
    EXPECT_EQ(match->aim.arrow->getOpacity(), 255);
    touchMoved(1, kDragStart + engine::Vec2(60, 5));
    // Released across the kicker: nothing is kicked and the turn stays.
    touchEnded(1, kDragStart + engine::Vec2(60, 5));
    EXPECT_EQ(match->hud.cancelHint->getOpacity(), 0);
    EXPECT_FALSE(aimDrawn());
    EXPECT_TRUE(match->aim.humanMayAim);
    stepSeconds(1.0f);
    EXPECT_EQ(match->flow.state, MatchState::READY);
}

TEST_F(MatchKick, TheWrongDirectionHintWarnsOfAKickTowardsTheOwnEnd) {
    // Team 1 attacks the right goal in the first half: a drag to the right sends the ball left.
    drag(1, {60, 0});
    EXPECT_EQ(match->hud.wrongDirectionHint->getOpacity(), 255);
    touchMoved(1, kDragStart + engine::Vec2(0, 60));
    EXPECT_EQ(match->hud.wrongDirectionHint->getOpacity(), 0);
    touchMoved(1, kDragStart + engine::Vec2(60, 1));
    // The hint does not stop the kick; the release hides it.
    touchEnded(1, kDragStart + engine::Vec2(60, 1));
    EXPECT_EQ(match->hud.wrongDirectionHint->getOpacity(), 0);
    EXPECT_GT(stepUntilInPlay(), 0);
}

TEST_F(MatchKick, ASecondFingerStopsTheFirstFromAiming) {
    touchBegan(1, kDragStart);
    touchBegan(2, {900, 300});
    touchMoved(1, kDragStart + engine::Vec2(80, 0));
    EXPECT_FALSE(aimDrawn());
    touchEnded(1, kDragStart + engine::Vec2(80, 0));
    touchEnded(2, {900, 300});

    // An arrow already drawn stays, without effect.
    drag(3, {80, 0});
    ASSERT_TRUE(aimDrawn());
    touchBegan(4, {900, 300});
    touchEnded(3, kDragStart + engine::Vec2(80, 0));
    touchEnded(4, {900, 300});
    stepSeconds(1.0f);
    EXPECT_EQ(match->flow.state, MatchState::READY);
    EXPECT_TRUE(aimDrawn());
    EXPECT_TRUE(match->aim.humanMayAim);
    // The next touch aims again and clears the old arrow.
    drag(5, {0, 50});
    EXPECT_EQ(match->ball.shadow->getChildrenCount(), 1u);
    EXPECT_NEAR(match->aim.kickDirection, 270.0f, 1e-3);
}

// A touch the system takes back used to stay tracked: the next touch was refused and a
// fast-forward ran on until play stopped.
TEST_F(MatchKick, ACancelledTouchEndsWithoutAKickAndFreesTheNextTouch) {
    // An aim across the kick-off kicker: arrows, swing and the cancel hint up.
    touchBegan(1, kDragStart);
    touchMoved(1, kDragStart + engine::Vec2(-120, 0));
    touchMoved(1, kDragStart + engine::Vec2(60, 0));
    ASSERT_EQ(match->hud.cancelHint->getOpacity(), 255);
    touchesCancelled({{1, kDragStart + engine::Vec2(60, 0)}});
    EXPECT_EQ(match->flow.trackedTouchId, -1);
    EXPECT_FALSE(aimDrawn());
    EXPECT_EQ(match->hud.ballMarker->getChildrenCount(), 0u);
    EXPECT_EQ(match->hud.cancelHint->getOpacity(), 0);
    EXPECT_EQ(match->hud.wrongDirectionHint->getOpacity(), 0);
    stepSeconds(1.0f);
    EXPECT_EQ(match->flow.state, MatchState::READY);
    EXPECT_TRUE(match->aim.humanMayAim);

    // The next touch is taken and aims.
    drag(2, {-60, 0});
    EXPECT_TRUE(aimDrawn());
    touchEnded(2, kDragStart + engine::Vec2(-60, 0));
    ASSERT_GT(stepUntilInPlay(), 0);

    // A finger held in play, then taken back: the fast-forward ends with it.
    touchBegan(3, {300, 300});
    ASSERT_EQ(match->flow.timeScale, 2.0f);
    for (engine::Sprite* marker : match->pitch.goalLineMarkers) {
        marker->setOpacity(255);
    }
    touchesCancelled({{3, {300, 300}}});
    EXPECT_EQ(match->flow.timeScale, 1.0f);
    EXPECT_EQ(match->hud.fastForward->getOpacity(), 0);
    for (const engine::Sprite* marker : match->pitch.goalLineMarkers) {
        EXPECT_EQ(marker->getOpacity(), 0);
    }
    EXPECT_EQ(match->flow.state, MatchState::BALL_IN_PLAY);
}

} // namespace
