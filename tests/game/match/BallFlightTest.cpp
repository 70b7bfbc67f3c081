#include "game/match/BallPhysics.h"
#include "game/match/KickMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kPitchScale = 4.0f;
constexpr float kFrameSeconds = 1.0f / 60.0f;
/// The ball picture is 8 points high: it rests 4 x 4 points above its shadow.
constexpr float kRestHeight = 16.0f;
const engine::Vec2 kCentreSpot{3240.0f, 1890.0f};

/// A forward of power 90 at full stamina (70 of 70) kicks at power 1 towards +x with his loft of
/// 20, ball kind 1, from the centre spot.
struct CentreKick {
    KickLaunch launch;
    BallMotion motion;
    BallPose pose;
    BallConditions conditions;

    CentreKick() {
        const BallKind& kind = GameContent::ballKind(1);
        const KickRequest request{0.0f, 1.0f, 20.0f, {}, false, kCentreSpot};
        launch = launchBall(request, {90, 70, 70, 20}, kind);
        motion = launch.motion;
        pose = {kCentreSpot, {kCentreSpot.x, kCentreSpot.y + kRestHeight}, 0.0f, kPitchScale, kPitchScale};
        conditions = {kPitchScale, kind.rollingFriction, kRestHeight};
    }

    BallStepEvents step(float timeScale = 1.0f) {
        return stepBall(motion, pose, kFrameSeconds, timeScale, conditions);
    }
};

TEST(BallFlight, KickFromTheCentreBouncesFourTimesAndRollsToItsStop) {
    CentreKick kick;
    struct Bounce {
        int step;
        float x;
        bool grounded;
        float nextLandingX;
    };
    std::vector<Bounce> bounces;
    int stopStep = 0;
    for (int step = 1; step <= 1000 && stopStep == 0; ++step) {
        const BallStepEvents events = kick.step();
        if (events.bounced) {
            bounces.push_back({step, kick.pose.shadow.x, kick.motion.grounded, kick.motion.landingSpot.x});
            EXPECT_FALSE(kick.motion.justKicked);
            EXPECT_NEAR(events.rollCycleSeconds, 1.0f / 1.1f, 1e-6) << "bounce at " << step;
        }
        if (events.stopped) {
            stopStep = step;
        }
    }
    ASSERT_EQ(bounces.size(), 4u);
    EXPECT_EQ(bounces[0].step, 68);
    EXPECT_NEAR(bounces[0].x, 3849.97f, 0.005f);
    // The figures run to the next landing: half the kick's reach from the same fall time.
    EXPECT_NEAR(bounces[0].nextLandingX, 4070.86f, 0.005f);
    EXPECT_FALSE(bounces[2].grounded);
    EXPECT_EQ(bounces[3].step, 99);
    EXPECT_TRUE(bounces[3].grounded);
    EXPECT_EQ(stopStep, 614);
    EXPECT_NEAR(kick.pose.shadow.x, 4668.54f, 0.005f);

    // At rest: on its shadow, unscaled by height, still; and it stays so step after step.
    EXPECT_EQ(kick.motion.velocity, engine::Vec2(0, 0));
    EXPECT_EQ(kick.motion.landingSpot, kick.pose.shadow);
    EXPECT_EQ(kick.pose.ball, engine::Vec2(kick.pose.shadow.x, kick.pose.shadow.y + kRestHeight));
    EXPECT_EQ(kick.pose.ballScale, kPitchScale);
    EXPECT_EQ(kick.pose.shadowScale, kPitchScale);
    const BallPose still = kick.pose;
    EXPECT_TRUE(kick.step().stopped);
    EXPECT_EQ(kick.pose.ball, still.ball);
    EXPECT_EQ(kick.pose.shadow, still.shadow);
}

TEST(BallFlight, HalfTimeScaleHalvesGroundMotionAndSpinButNotTheRise) {
    CentreKick normal;
    CentreKick slow;
    normal.step(1.0f);
    slow.step(0.5f);
    const float vx = normal.launch.motion.velocity.x;
    const float vz = normal.launch.motion.verticalSpeed;
    // Positions near x 3240 hold about four decimals.
    constexpr float kPlace = 1e-3f;
    EXPECT_NEAR(normal.pose.shadow.x - kCentreSpot.x, vx, kPlace);
    EXPECT_NEAR(slow.pose.shadow.x - kCentreSpot.x, vx * 0.5f, kPlace);
    // Gravity halves with the time scale; the vertical speed is applied in full.
    EXPECT_FLOAT_EQ(slow.motion.gravityStep, normal.motion.gravityStep * 0.5f);
    EXPECT_NEAR(heightAboveGround(slow.pose, kRestHeight), vz + slow.motion.gravityStep, kPlace);
    EXPECT_NEAR(heightAboveGround(normal.pose, kRestHeight), vz + normal.motion.gravityStep, kPlace);
    const float spin = normal.launch.motion.spinDegrees;
    EXPECT_FLOAT_EQ(normal.pose.ballRotation, spin + normal.motion.gravityStep);
    EXPECT_FLOAT_EQ(slow.pose.ballRotation, spin * 0.5f + slow.motion.gravityStep);
    // Height shows as a bigger ball over a smaller shadow.
    EXPECT_GT(normal.pose.ballScale, kPitchScale);
    EXPECT_LT(normal.pose.shadowScale, kPitchScale);
}

TEST(BallFlight, RollingStepsMoveTheShadowBeforeFrictionAndTestOnlyXToStop) {
    const struct {
        const char* name;
        engine::Vec2 velocity;
        bool stops;
    } cases[] = {
        {"fast along y only", {0.0f, 6.0f}, true},
        {"just under the stop speed in x", {-0.0336f, 6.0f}, true},
        {"just over it", {0.0337f, 6.0f}, false},
    };
    const BallConditions conditions{kPitchScale, 0.99f, kRestHeight};
    for (const auto& c : cases) {
        BallMotion motion;
        motion.grounded = true;
        motion.velocity = c.velocity;
        motion.verticalSpeed = 3.0f; // a grounded ball has none
        BallPose pose{{100.0f, 200.0f}, {100.0f, 216.0f}, 0.0f, kPitchScale, kPitchScale};
        const BallStepEvents events = stepBall(motion, pose, kFrameSeconds, 1.0f, conditions);
        EXPECT_EQ(events.stopped, c.stops) << c.name;
        EXPECT_FALSE(events.bounced) << c.name;
        EXPECT_EQ(motion.verticalSpeed, 0.0f) << c.name;
        EXPECT_EQ(pose.shadow.y, 200.0f + c.velocity.y) << c.name;
        if (!c.stops) {
            // The ball moves by the speed after friction and drifts from its shadow.
            EXPECT_EQ(pose.ball.y, 216.0f + c.velocity.y * 0.99f) << c.name;
            EXPECT_EQ(motion.landingSpot, engine::Vec2(100.0f, 200.0f)) << c.name;
        }
    }
}

TEST(BallFlight, SlowMotionWhileTheBallRunsAtAGoal) {
    const engine::Rect left(424, 1484, 216, 812);
    const engine::Rect right(5840, 1484, 216, 812);
    const struct {
        const char* name;
        engine::Vec2 ball;
        float vx;
        bool runsAtGoal;
    } runs[] = {
        {"into the left box, leftwards", {500, 1800}, -3.0f, true},
        {"into the left box, rightwards", {500, 1800}, 3.0f, false},
        {"touching the right box's edge", {5835, 1800}, 3.0f, true},
        {"into the right box, standing", {5900, 1800}, 0.0f, false},
        {"midfield", {3240, 1800}, -3.0f, false},
    };
    for (const auto& r : runs) {
        EXPECT_EQ(ballRunsAtGoal(ballHitRect(r.ball), r.vx, left, right), r.runsAtGoal) << r.name;
    }

    const struct {
        bool runsAtGoal;
        float timeScale;
        float next;
        bool entered;
        bool left;
    } scales[] = {
        {true, 1.0f, 0.5f, true, false},
        {true, 2.0f, 0.5f, true, false}, // fast-forward gives way
        {true, 0.5f, 0.5f, false, false},
        {false, 0.5f, 1.0f, false, true}, // back to 1, not to the 2 a held finger had
        {false, 2.0f, 2.0f, false, false},
        {false, 1.0f, 1.0f, false, false},
    };
    for (const auto& c : scales) {
        const SlowMotion slow = slowMotionFor(c.runsAtGoal, c.timeScale);
        EXPECT_EQ(slow.timeScale, c.next) << c.runsAtGoal << " at " << c.timeScale;
        EXPECT_EQ(slow.entered, c.entered) << c.runsAtGoal << " at " << c.timeScale;
        EXPECT_EQ(slow.left, c.left) << c.runsAtGoal << " at " << c.timeScale;
    }
}

} // namespace
