/*
 * Per-frame position steps for the weather effects: each takes the current position and the
 * frame's time scale and returns the next one. A cloud, rain sheet or fog sheet wraps back once it
 * has gone far enough, and the glow snaps onto the shadow once it is close. The lightning is
 * placed in two calls: lightningLean turns the shadow's place into a lean, and leanedFlashPosition
 * applies that lean to a flash's base spot.
 */
#include "game/match/WeatherMotion.h"

#include "game/match/Heading.h"
#include "game/match/MatchAngles.h"

#include <algorithm>
#include <cmath>

namespace {

/// Within this many points (|dx| + |dy|) the glow sits on the ball's shadow.
constexpr float kGlowCatch = 10.0f;

// The lightning's lean.
constexpr float kLeanCapX = 0.9f;
// With these caps and the fixed values below the thresholds, lean x always lies in -0.4..0.4 and
// lean y in -0.1..0.1.
constexpr float kLeanCapY = 0.6f;
constexpr float kLeftTenth = 0.1f;
constexpr float kLowerBand = 0.4f;
constexpr float kLeftTenthLean = -0.4f;
constexpr float kLowerBandLean = -0.1f;
constexpr float kLeanSwingX = 1.5f;
constexpr float kLeanSwingY = 0.5f;

// Orders the bounds first because std::clamp needs low <= high, and an overlay larger than the
// world gives a first bound above the second.
float clampBetween(float value, float bound1, float bound2) {
    const float low = std::min(bound1, bound2);
    const float high = std::max(bound1, bound2);
    return std::clamp(value, low, high);
}

engine::Vec2 screenCentre(const engine::Size& visibleSize) {
    return {visibleSize.width / 2, visibleSize.height / 2};
}

} // namespace

engine::Vec2 stepCloud(const CloudMove& cloud, float windDrift, float timeScale, int direction,
                       float worldWidth, float pitchScale) {
    engine::Vec2 moved(cloud.position.x + cloud.speed * timeScale, cloud.position.y + windDrift + cloud.ownDrift);
    const float halfWidth = cloud.pictureWidth * pitchScale * 0.5f;
    // Only the edge on the drift side is checked. With picture width 200 at pitch scale 1,
    // halfWidth is 100, and a left-drifting cloud at x -100 comes back at worldWidth + 100, its y
    // reset to baseHeight, dropping all the drift it gathered.
    if (direction == kDriftTowardsLeft && moved.x <= -halfWidth) {
        moved = engine::Vec2(worldWidth + halfWidth, cloud.baseHeight);
    } else if (direction == kDriftTowardsRight && moved.x >= worldWidth + halfWidth) {
        moved = engine::Vec2(-halfWidth, cloud.baseHeight);
    }
    return moved;
}

engine::Vec2 stepRainSheet(const engine::Vec2& position, float fallSpeed, float angleDegrees, float pictureHeight,
                           float timeScale, const engine::Size& visibleSize) {
    const engine::Vec2 moved(position.x, position.y - fallSpeed * timeScale);
    // At angle 0 with picture height 300, the sheet goes back to the centre once its y reaches
    // half the screen height minus 600.
    const float lowest =
        visibleSize.height / 2 - 2.0f * pictureHeight * std::fabs(std::cos(radiansFromDegrees(angleDegrees)));
    return moved.y <= lowest ? screenCentre(visibleSize) : moved;
}

engine::Vec2 stepFogSheet(const engine::Vec2& position, float drift, int direction, float pictureWidth,
                          float timeScale, float pitchScale, const engine::Size& visibleSize) {
    const engine::Vec2 moved(position.x + drift * timeScale, position.y);
    const float width = pictureWidth * pitchScale;
    const bool gone = (direction == kDriftTowardsLeft && moved.x <= -(width * 0.5f)) ||
                      (direction == kDriftTowardsRight && moved.x >= visibleSize.width / 2 + width);
    return gone ? screenCentre(visibleSize) : moved;
}

engine::Vec2 stepGlow(const engine::Vec2& glow, const engine::Vec2& shadow, float speed, float timeScale) {
    const engine::Vec2 offset(glow.x - shadow.x, glow.y - shadow.y);
    // The closeness test adds |dx| and |dy|: offset (6, -4) sums to 10 and snaps, while (8, 5)
    // sums to 13 and takes a step.
    if (std::fabs(offset.x) + std::fabs(offset.y) <= kGlowCatch) {
        return shadow;
    }
    // The offset runs from the shadow to the glow, the same order as a figure's offset to its
    // target, and this step uses the near-vertical adjustment.
    return headingStep(offset, speed, NearVertical::Adjust).movedFrom(glow, timeScale);
}

engine::Vec2 clampedOverlayPosition(const engine::Vec2& followed, const engine::Size& overlaySize,
                                    const engine::Size& worldSize) {
    // An overlay 800 wide in a world 1200 wide keeps x in 400..800; one 1600 wide gives bounds 800
    // and 400, which swap, so x is also held in 400..800.
    return {clampBetween(followed.x, overlaySize.width / 2, worldSize.width - overlaySize.width / 2),
            clampBetween(followed.y, overlaySize.height / 2, worldSize.height - overlaySize.height / 2)};
}

engine::Vec2 lightningLean(const engine::Vec2& shadow, const engine::Size& worldSize) {
    // A shadow at (600, 300) in a 1200 x 600 world gives u and v of 0.5, so a lean of (0, 0) and a
    // flash left at its base.
    const float u = std::min(shadow.x / worldSize.width, kLeanCapX);
    const float v = std::min(shadow.y / worldSize.height, kLeanCapY);
    return {u > kLeftTenth ? u - 0.5f : kLeftTenthLean, v > kLowerBand ? v - 0.5f : kLowerBandLean};
}

engine::Vec2 leanedFlashPosition(const engine::Vec2& base, const engine::Vec2& lean, const engine::Size& pictureSize,
                                 float pitchScale) {
    // With |lean x| at most 0.4 and |lean y| at most 0.1, a flash moves at most 0.6 picture widths
    // sideways and 0.05 picture heights up or down, each times the pitch scale.
    return {base.x + lean.x * pictureSize.width * kLeanSwingX * pitchScale,
            base.y + lean.y * pictureSize.height * kLeanSwingY * pitchScale};
}
