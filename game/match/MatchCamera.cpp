/*
 * Computes the camera's centring point from the ball and its shadow, the clamped pitch-layer
 * offset that puts that point at the screen centre, and the sunshine overlay's counter-drift.
 */
#include "game/match/MatchCamera.h"

#include <algorithm>

namespace {

constexpr float kTargetLift = 10.0f;
constexpr float kSunDriftX = -0.93f;
constexpr float kSunDriftY = -0.885f;

float heldWithin(float position, float visible, float world) {
    const float low = visible - world;
    if (low > 0.0f) {
        return low / 2.0f;
    }
    // Example: visible 1024 and world 1620 give low = -596. A target x of 100 asks for 412, which
    // is held at 0.
    return std::clamp(position, low, 0.0f);
}

} // namespace

engine::Vec2 cameraTargetFor(const engine::Vec2& ball, const engine::Vec2& shadow) {
    // The y is the mean of ball and shadow, lifted by 10.
    return {ball.x, (ball.y + shadow.y) * 0.5f + kTargetLift};
}

engine::Vec2 pitchLayerPositionFor(const engine::Vec2& target, const engine::Size& visibleSize,
                                   const engine::Size& worldSize) {
    return {heldWithin(visibleSize.width / 2.0f - target.x, visibleSize.width, worldSize.width),
            heldWithin(visibleSize.height / 2.0f - target.y, visibleSize.height, worldSize.height)};
}

engine::Vec2 sunshineDrift(const engine::Vec2& overlayPosition, const engine::Vec2& layerMove) {
    return {overlayPosition.x + kSunDriftX * layerMove.x, overlayPosition.y + kSunDriftY * layerMove.y};
}
