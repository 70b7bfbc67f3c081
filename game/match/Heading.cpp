/*
 * Turns an offset into a heading in degrees and a per-frame velocity, can bend the x speed near
 * the vertical, and moves a position by that velocity.
 */
#include "game/match/Heading.h"

#include "game/match/MatchAngles.h"

#include <cmath>

namespace {

float bentXSpeed(float headingDegrees, float vx) {
    const float a = headingDegrees;
    // Example: a heading of 90.5 doubles vx. Exactly 90 fails this test and falls to the next one,
    // which gives 0.
    if ((a > 90.0f && a <= 91.0f) || (a >= 269.0f && a < 270.0f)) {
        return vx * 2.0f;
    }
    if ((a > 89.0f && a <= 90.0f) || (a >= 270.0f && a < 271.0f)) {
        return 0.0f;
    }
    return vx;
}

} // namespace

float headingDegreesOf(const engine::Vec2& offset) {
    // atan2 points from the target to the mover, and adding 180 turns it to face the target. An
    // offset of (10, 0) gives 180 degrees, so the step goes towards -x.
    return std::atan2(offset.y, offset.x) * kDegreesPerRadian + 180.0f;
}

engine::Vec2 HeadingStep::movedFrom(const engine::Vec2& position, float timeScale) const {
    return {position.x + velocity.x * timeScale, position.y + velocity.y * timeScale};
}

HeadingStep headingStep(const engine::Vec2& offset, float speed, NearVertical nearVertical) {
    HeadingStep step;
    step.headingDegrees = headingDegreesOf(offset);
    const float radians = radiansFromDegrees(step.headingDegrees);
    step.velocity.x = speed * std::cos(radians);
    step.velocity.y = speed * std::sin(radians);
    if (nearVertical == NearVertical::Adjust) {
        step.velocity.x = bentXSpeed(step.headingDegrees, step.velocity.x);
    }
    return step;
}
