/*
 * Classifies one meeting between a figure and the ball from a ContactProbe, and predicts where a
 * deflected ball lands by reusing secondsUntilFall from the ball physics.
 */
#include "game/match/BallContact.h"

#include "game/match/BallPhysics.h"

namespace {

/// Heights in points of the pitch layer (not scaled by the pitch scale).
constexpr float kKeeperCatchBelow = 20.0f;
constexpr float kKeeperReachBelow = 70.0f;
constexpr float kFieldReachBelow = 15.0f;
constexpr float kPredictionStepsPerSecond = 60.0f;

} // namespace

BallContact ballContactOf(const ContactProbe& probe) {
    const float h = probe.height;
    const bool punchHeight = h >= kKeeperCatchBelow && h < kKeeperReachBelow;
    // The goalkeeper's reach is tested before any body box, so a ball at punch height within reach
    // is punched even when the body misses it.
    if (probe.goalkeeper && probe.catchBoxHit && punchHeight) {
        return BallContact::Punch;
    }
    if (!probe.bodyBoxHit) {
        return BallContact::None;
    }
    if (probe.goalkeeper) {
        if (h < kKeeperCatchBelow) {
            return BallContact::Catch;
        }
        return punchHeight ? BallContact::Punch : BallContact::None;
    }
    if (h >= kFieldReachBelow) {
        return BallContact::None;
    }
    // KnockDown needs both a rising ball and no bounce since the kick; a low ball that is falling
    // or has bounced is trapped.
    return probe.verticalSpeed > 0.0f && probe.justKicked ? BallContact::KnockDown : BallContact::Trap;
}

engine::Vec2 deflectedLandingSpot(const engine::Vec2& shadow, const engine::Vec2& velocity, float verticalSpeed) {
    const float t = secondsUntilFall(verticalSpeed);
    return {shadow.x + 2.0f * (t * velocity.x * kPredictionStepsPerSecond),
            shadow.y + 2.0f * (t * velocity.y * kPredictionStepsPerSecond)};
}
