#include "game/match/BallPhysics.h"

#include <cmath>

namespace {

/// Gravity grows with the time since the kick: -2 x seconds x time scale x this per step.
constexpr float kGravityStepsPerSecond = 60.0f;
/// A rolling ball slower than this in x lies still.
constexpr float kStopSpeed = 1.0f / 30.0f;
/// A bounce that leaves less vertical speed than this lets the ball roll.
constexpr float kRollSpeed = 1.0f / 3.0f;
/// Spin lost per rolling step and per bounce.
constexpr float kRollingSpinKeep = 0.99f;
constexpr float kBounceSpinKeep = 0.8f;
/// Sprite scale change per point of height.
constexpr float kHeightScalePerPoint = 0.002f;
/// The landing prediction's fixed step and the speed it loses per second of that step.
constexpr float kPredictionStepSeconds = 0.016f;
constexpr float kPredictionFall = -1.0f / 15.0f;
constexpr float kHitRectSize = 10.0f;

void integrate(BallMotion& motion, BallPose& pose, float dt, float timeScale,
               const BallConditions& conditions) {
    const float s = timeScale;
    motion.secondsSinceKick += dt;
    motion.gravityStep =
        motion.secondsSinceKick * -2.0f * s * (conditions.pitchScale / kGravityStepsPerSecond);
    // The shadow moves by the speed before this step's friction, the ball by the speed after it.
    const float shadowY = pose.shadow.y + motion.velocity.y * s;
    motion.verticalSpeed += motion.gravityStep;
    if (motion.grounded) {
        motion.verticalSpeed = 0.0f;
        motion.velocity.x *= conditions.rollingFriction;
        motion.velocity.y *= conditions.rollingFriction;
        motion.landingSpot = pose.shadow;
        motion.spinDegrees *= kRollingSpinKeep;
    }
    const float ballX = pose.ball.x + motion.velocity.x * s;
    const float ballY = motion.verticalSpeed + (pose.ball.y + motion.velocity.y * s);
    pose.shadow = {ballX, shadowY};
    pose.ball = {ballX, ballY};

    float rotation = pose.ballRotation;
    if (motion.spinDirection == SpinDirection::Left) {
        rotation -= motion.spinDegrees * s;
    } else {
        rotation += motion.spinDegrees * s;
    }
    pose.ballRotation = rotation + motion.gravityStep;

    const float lift = std::fabs(ballY - shadowY) * kHeightScalePerPoint;
    pose.shadowScale = conditions.pitchScale * (1.0f - lift);
    pose.ballScale = conditions.pitchScale * (1.0f + lift);
}

void stop(BallMotion& motion, BallPose& pose, const BallConditions& conditions) {
    motion.velocity = {0.0f, 0.0f};
    motion.landingSpot = pose.shadow;
    pose.ball = {pose.shadow.x, pose.shadow.y + conditions.restHeight};
    pose.shadowScale = conditions.pitchScale;
    pose.ballScale = conditions.pitchScale;
}

/// Where a ball that just bounced comes down again: products in single precision, sums in double.
engine::Vec2 bounceLandingSpot(const engine::Vec2& shadow, const engine::Vec2& velocity, float seconds) {
    const float runX = seconds * velocity.x * 60.0f * 0.5f;
    const float runY = seconds * velocity.y * 60.0f * 0.5f;
    return {static_cast<float>(static_cast<double>(shadow.x) + runX),
            static_cast<float>(static_cast<double>(shadow.y) + runY)};
}

float bounce(BallMotion& motion, BallPose& pose, const BallConditions& conditions) {
    motion.justKicked = false;
    pose.ball.y = pose.shadow.y + conditions.restHeight;
    motion.velocity.x *= motion.bounceKeep;
    motion.velocity.y *= motion.bounceKeep;
    motion.verticalSpeed *= motion.bounceLift;
    motion.landingSpot =
        bounceLandingSpot(pose.shadow, motion.velocity, secondsUntilFall(motion.verticalSpeed));
    motion.spinDegrees *= kBounceSpinKeep;
    // As the rolling animation was always timed: 1/1.1 s for any spin a kick gives.
    const float rollCycleSeconds = motion.spinDegrees / (motion.spinDegrees * 1.1f);
    if (std::fabs(motion.verticalSpeed) < kRollSpeed) {
        motion.grounded = true;
        motion.verticalSpeed = 0.0f;
    }
    return rollCycleSeconds;
}

} // namespace

BallStepEvents stepBall(BallMotion& motion, BallPose& pose, float dt, float timeScale,
                        const BallConditions& conditions) {
    integrate(motion, pose, dt, timeScale, conditions);
    // The bounce test reads the places integrate left, not those a stop puts right.
    const float shadowY = pose.shadow.y;
    const float ballY = pose.ball.y;

    BallStepEvents events;
    if (motion.grounded && std::fabs(motion.velocity.x) < kStopSpeed) {
        stop(motion, pose, conditions);
        events.stopped = true;
    }
    events.ballBeforeBounce = pose.ball;
    if (ballY - (shadowY + conditions.restHeight) <= 0.0f && !motion.grounded) {
        events.bounced = true;
        events.rollCycleSeconds = bounce(motion, pose, conditions);
    }
    return events;
}

float heightAboveGround(const BallPose& pose, float restHeight) {
    return pose.ball.y - (pose.shadow.y + restHeight);
}

float secondsUntilFall(float verticalSpeed) {
    float seconds = 0.0f;
    float speed = verticalSpeed;
    while (speed > 0.0f) {
        seconds += kPredictionStepSeconds;
        speed += seconds * kPredictionFall;
    }
    return seconds;
}

engine::Rect ballHitRect(const engine::Vec2& ball) {
    const float half = kHitRectSize / 2.0f;
    return {ball.x - half, ball.y - half, kHitRectSize, kHitRectSize};
}

bool ballRunsAtGoal(const engine::Rect& hitRect, float velocityX, const engine::Rect& leftKeeperBox,
                    const engine::Rect& rightKeeperBox) {
    return (hitRect.intersectsRect(leftKeeperBox) && velocityX < 0.0f) ||
           (hitRect.intersectsRect(rightKeeperBox) && velocityX > 0.0f);
}

SlowMotion slowMotionFor(bool runsAtGoal, float timeScale) {
    constexpr float kSlow = 0.5f;
    SlowMotion result{timeScale};
    if (runsAtGoal) {
        if (timeScale >= 1.0f) {
            result.timeScale = kSlow;
            result.entered = true;
        }
    } else if (timeScale == kSlow) {
        result.timeScale = 1.0f;
        result.left = true;
    }
    return result;
}
