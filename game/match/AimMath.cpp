/*
 * Turns a drag vector into an Aim through atan2 and a clamped power, and advances the arrow's
 * tremble one frame at a time from the previous ArrowSwing; both functions are pure and share no
 * state.
 */
#include "game/match/AimMath.h"

#include "game/match/MatchAngles.h"

#include <cmath>

namespace {

/// Points of drag per unit of power.
constexpr float kDragPerPower = 50.0f;
constexpr float kMinPower = 1.0f;
constexpr float kMaxPower = 2.0f;
constexpr float kArrowScalePerPower = 0.5f;
constexpr float kMiniArrowScalePerPower = 0.25f;

} // namespace

Aim aimFromDrag(const engine::Vec2& start, const engine::Vec2& finger) {
    Aim aim{};
    aim.dragLength = start.distance(finger);
    aim.dragAngleDegrees = std::atan2(finger.y - start.y, finger.x - start.x) * kDegreesPerRadian;
    aim.kickDirection = aim.dragAngleDegrees + 180.0f;
    aim.arrowRotation = 270.0f - aim.dragAngleDegrees;

    // Example: a 75-point drag gives 1.5 units, so power 1.5, arrow scale 0.75 and mini-arrow
    // scale 0.375; a 30-point drag clamps to 1 and a 130-point drag to 2.
    const float units = aim.dragLength / kDragPerPower;
    if (units < kMinPower) {
        aim.power = kMinPower;
    } else if (units < kMaxPower) {
        aim.power = units;
    } else {
        aim.power = kMaxPower;
    }
    aim.arrowScale = aim.power * kArrowScalePerPower;
    aim.miniArrowScale = aim.power * kMiniArrowScalePerPower;
    return aim;
}

ArrowSwing swingArrow(const ArrowSwing& swing, float dragAngleDegrees, float power) {
    const float w = power - 1.0f;
    if (w == 0.0f) {
        return swing;
    }
    ArrowSwing next = swing;
    next.rotation = swing.turningUp ? swing.rotation + w : swing.rotation - w;
    const float base = 270.0f - dragAngleDegrees;
    // The bounds are tested after the turn. With w = 1 and base 270, the rotation reaches 271 and
    // flips down, then turns back up at 269.
    if (next.rotation >= base + w) {
        next.turningUp = false;
    } else if (next.rotation <= base - w) {
        next.turningUp = true;
    }
    return next;
}
