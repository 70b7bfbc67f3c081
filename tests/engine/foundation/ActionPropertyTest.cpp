// Property actions on the test clock: positions, angles, scales, visibility and opacity at
// chosen times.

#include "ActionFixture.h"

#include "engine/foundation/ActionBlink.h"
#include "engine/foundation/ActionFade.h"
#include "engine/foundation/ActionMove.h"
#include "engine/foundation/ActionRotateBy.h"
#include "engine/foundation/ActionScaleTo.h"
#include "engine/foundation/ActionSequence.h"

#include <functional>
#include <vector>

namespace actiontest {
namespace {

using engine::Action;
using engine::Blink;
using engine::FadeIn;
using engine::FadeOut;
using engine::FadeTo;
using engine::JumpBy;
using engine::MoveBy;
using engine::MoveTo;
using engine::RotateBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Vec2;
using engine::Vec3;

// Frames of 0.25 s after the first tick: "at" is the time in seconds after the first tick.
struct Sample {
    // expectPath steps in 0.25 s frames until it reaches this time, so values should be multiples
    // of 0.25 and samples must come in rising order, because the clock never goes back.
    float atSeconds;
    Vec2 position;
};

class PropertyActionTest : public ActionTest {
protected:
    /// Runs `action` and checks the node's position at each sample time (multiples of 0.25 s).
    void expectPath(Action* action, const std::vector<Sample>& samples, const char* name) {
        node->runAction(action);
        frame(kQuarterSecond);  // first tick: time 0
        float now = 0.0f;
        for (const Sample& sample : samples) {
            while (now < sample.atSeconds) {
                frame(kQuarterSecond);
                now += 0.25f;
            }
            EXPECT_NEAR(node->getPositionX(), sample.position.x, 1e-3f) << name << " at " << sample.atSeconds;
            EXPECT_NEAR(node->getPositionY(), sample.position.y, 1e-3f) << name << " at " << sample.atSeconds;
        }
        // Stopping and putting the node back at the origin lets the next call in the same test
        // start clean, so a path that starts elsewhere must set the position before the call.
        node->stopAllActions();
        node->setPosition(Vec2::ZERO);
    }
};

TEST_F(PropertyActionTest, MovesAndJumpsReachTheirPositionsAtChosenTimes) {
    // A quarter of the way through, the move is a quarter of (100, 40), which is (25, 10).
    expectPath(MoveBy::create(1.0f, Vec2(100, 40)), {{0.0f, {0, 0}}, {0.25f, {25, 10}}, {1.0f, {100, 40}}},
               "MoveBy");
    expectPath(MoveBy::create(1.0f, Vec2(100, 40))->reverse(), {{0.5f, {-50, -20}}, {1.0f, {-100, -40}}},
               "reversed MoveBy");
    // expectPath left the node at the origin, so the start for MoveTo is set here: halfway from
    // (20, 20) to (120, 60) is (70, 40).
    node->setPosition(Vec2(20, 20));
    expectPath(MoveTo::create(1.0f, Vec2(120, 60)), {{0.5f, {70, 40}}, {1.0f, {120, 60}}}, "MoveTo");
    // Two hops in 1 s: each hop takes 0.5 s and peaks at y = 50 halfway through, while x grows by
    // 25 each quarter.
    expectPath(JumpBy::create(1.0f, Vec2(100, 0), 50.0f, 2),
               {{0.25f, {25, 50}}, {0.5f, {50, 0}}, {0.75f, {75, 50}}, {1.0f, {100, 0}}}, "JumpBy");
    // Reversing negates the displacement but not the hop height, so y is still +50 at 0.25 s.
    expectPath(JumpBy::create(1.0f, Vec2(100, 0), 50.0f, 2)->reverse(), {{0.25f, {-25, 50}}, {1.0f, {-100, 0}}},
               "reversed JumpBy hops up too");
    expectPath(JumpBy::create(1.0f, Vec2(100, 20), 50.0f, 0), {{0.5f, {50, 10}}}, "JumpBy without hops");
    // A negative hop count makes create return nullptr.
    EXPECT_EQ(JumpBy::create(1.0f, Vec2(100, 0), 50.0f, -1), nullptr);
}

TEST_F(PropertyActionTest, MovesRunningTogetherAddUpAndKeepTheGamesOffset) {
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    node->runAction(MoveBy::create(1.0f, Vec2(0, 100)));
    frame(kQuarterSecond);
    frame(kQuarterSecond);
    frame(kQuarterSecond);
    node->setPosition(node->getPosition() + Vec2(0, 1000));  // the game moves the node meanwhile
    frame(kQuarterSecond);
    frame(kQuarterSecond);
    // The clock reached 0.25, 0.5, 0.75 and 1.0 s after the tick at time 0. The two moves add
    // (100, 100), and the 1000 added by hand in between stays: 100 + 1000 = 1100.
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 1100.0f, 1e-3f);
}

TEST_F(PropertyActionTest, TwoDimensionalMoveToFlattensZAndMoveByKeepsIt) {
    node->setPositionZ(5.0f);
    // MoveBy keeps the z of 5 that was set above.
    node->runAction(MoveBy::create(0.25f, Vec2(10, 0)));
    frame(kQuarterSecond);
    frame(kQuarterSecond);
    EXPECT_EQ(node->getPosition3D(), Vec3(10, 0, 5));

    // The 2D MoveTo sets z to 0.
    node->runAction(MoveTo::create(0.25f, Vec2(10, 0)));
    frame(kQuarterSecond);
    frame(kQuarterSecond);
    EXPECT_EQ(node->getPosition3D(), Vec3(10, 0, 0));
    // MoveTo has no reverse and gives nullptr.
    EXPECT_EQ(MoveTo::create(1.0f, Vec2(1, 1))->reverse(), nullptr);
}

TEST_F(PropertyActionTest, RotateByTurnsAPlainRotationOrEachSkewAngle) {
    node->setRotation(10.0f);
    node->runAction(RotateBy::create(1.0f, 90.0f));
    frame(kQuarterSecond);
    // Frame lengths are in microseconds (100000 is the 0.1 s of the blink test below), so this one
    // frame covers the whole second: 10 + 90 = 100 for both the rotation and the y skew.
    frame(1000000);
    EXPECT_FLOAT_EQ(node->getRotation(), 100.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 100.0f);

    node->setRotationSkewX(0.0f);
    node->setRotationSkewY(30.0f);
    node->runAction(RotateBy::create(1.0f, 90.0f)->reverse());
    frame(kQuarterSecond);
    frame(500000);
    // Reversed, the turn is -90, and half of it after 0.5 s is -45: x goes 0 - 45 = -45 and y goes
    // 30 - 45 = -15.
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), -45.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), -15.0f);
}

TEST_F(PropertyActionTest, ScaleToGoesFromTheCurrentScaleToTheEnd) {
    node->setScale(2.0f);
    node->runAction(ScaleTo::create(1.0f, 4.0f, 0.0f));
    frame(kQuarterSecond);
    frame(500000);
    // Halfway from 2 to 4 on x gives 3, and halfway from 2 to 0 on y gives 1.
    EXPECT_FLOAT_EQ(node->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(node->getScaleZ(), 1.5f);
    EXPECT_EQ(ScaleTo::create(1.0f, 1.0f)->reverse(), nullptr);
}

TEST_F(PropertyActionTest, BlinkHidesInTheFirstHalfOfEachSliceAndRestoresVisibility) {
    // 12 blinks over 3 s: slices of 0.25 s; frames of 0.1 s land at 0.1 (hidden) and 0.2 (shown)
    // within each slice.
    auto* blink = Blink::create(3.0f, 12);
    // Retained so the blink outlives its first run and can be run a second time below.
    blink->retain();
    node->runAction(blink);
    frame(100000);
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        frame(100000);
        seen.push_back(node->isVisible());
    }
    // The frames land at 0.1, 0.2, 0.3 and 0.4 s, which are 0.1, 0.2, 0.05 and 0.15 s into their
    // slices, so the node is hidden, shown, hidden, shown.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    EXPECT_NE(framesUntilStopped(blink, 100000), -1);
    EXPECT_TRUE(node->isVisible()) << "restored when it ends";

    // Stopped early, while the blinking shows the node, it hides it again as it was found.
    node->setVisible(false);
    node->runAction(blink);
    frame(100000);
    // The tick at time 0, then 0.2 s: the second half of the first slice, where the node is shown.
    frame(200000);
    ASSERT_TRUE(node->isVisible());
    node->stopAllActions();
    blink->stop();
    EXPECT_FALSE(node->isVisible());
    blink->release();

    EXPECT_EQ(Blink::create(1.0f, -1), nullptr);
}

TEST_F(PropertyActionTest, FadesTruncateAndAReversedFadeReturnsToTheStartingOpacity) {
    node->setOpacity(0);
    node->runAction(FadeTo::create(1.0f, 255));
    frame(kQuarterSecond);
    frame(500000);
    // Halfway through, 127.5 truncates to 127.
    EXPECT_EQ(node->getOpacity(), 127);
    node->stopAllActions();

    node->setOpacity(40);
    auto* fadeIn = FadeIn::create(1.0f);
    node->runAction(Sequence::create(fadeIn, fadeIn->reverse(), nullptr));
    frame(kQuarterSecond);
    frame(1000000);
    // After 1 s the fade-in ends at 255; its reverse then returns over the next second to the 40
    // the sequence started from.
    EXPECT_EQ(node->getOpacity(), 255);
    frame(1000000);
    EXPECT_EQ(node->getOpacity(), 40);
}

TEST_F(PropertyActionTest, ReversedFadeKeepsTheFadeItReversesAlive) {
    node->setOpacity(60);
    auto* fadeOut = FadeOut::create(1.0f);
    fadeOut->retain();
    node->runAction(fadeOut);
    frame(kQuarterSecond);
    frame(1000000);
    EXPECT_EQ(node->getOpacity(), 0);

    Action* back = fadeOut->reverse();
    back->retain();
    EXPECT_EQ(fadeOut->getReferenceCount(), 2u) << "held by the test and by its reverse";
    fadeOut->release();
    // Once the pool is drained, only the reverse's reference keeps fadeOut alive while back runs.
    drainPool();
    node->runAction(back);
    frame(kQuarterSecond);
    frame(1000000);
    EXPECT_EQ(node->getOpacity(), 60) << "back to where the fade-out started";
    back->release();
}

} // namespace
} // namespace actiontest
