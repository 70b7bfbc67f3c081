/*
 * Checks the aiming helpers against worked drags and frame-by-frame arrow swings: aimFromDrag
 * turns a drag from a start point into an angle, an arrow rotation, a kick direction, a power and
 * two arrow scales, and swingArrow moves a rotation one frame up or down around the aim.
 */
#include "game/match/AimMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The table bears out that the power is the drag length over 50, capped at 2, with arrow scales of
// half and a quarter of it. For example, (30, 40) is 50 long, giving power 1.0, arrow 0.5 and mini
// arrow 0.25; (-300, -400) is capped at 2.0. The rotation is 270 minus the angle, and the
// direction is 180 plus it, so -126.87 gives 396.87 and 53.13.
TEST(AimMath, DragGivesDirectionPowerAndArrowScales) {
    const engine::Vec2 start(500.0f, 400.0f);
    const struct {
        const char* name;
        engine::Vec2 drag;
        float angle, rotation, direction, power, arrow, mini;
    } cases[] = {
        {"60 to the right", {60, 0}, 0.0f, 270.0f, 180.0f, 1.2f, 0.6f, 0.3f},
        {"(+30, +40)", {30, 40}, 53.13f, 216.87f, 233.13f, 1.0f, 0.5f, 0.25f},
        {"40 straight down", {0, -40}, -90.0f, 360.0f, 90.0f, 1.0f, 0.5f, 0.25f},
        {"75 left", {-75, 0}, 180.0f, 90.0f, 360.0f, 1.5f, 0.75f, 0.375f},
        {"exactly 100", {0, 100}, 90.0f, 180.0f, 270.0f, 2.0f, 1.0f, 0.5f},
        {"far beyond", {-300, -400}, -126.87f, 396.87f, 53.13f, 2.0f, 1.0f, 0.5f},
    };
    for (const auto& c : cases) {
        const Aim aim = aimFromDrag(start, start + c.drag);
        EXPECT_NEAR(aim.dragAngleDegrees, c.angle, 0.005) << c.name;
        EXPECT_NEAR(aim.arrowRotation, c.rotation, 0.005) << c.name;
        EXPECT_NEAR(aim.kickDirection, c.direction, 0.005) << c.name;
        EXPECT_FLOAT_EQ(aim.power, c.power) << c.name;
        EXPECT_FLOAT_EQ(aim.arrowScale, c.arrow) << c.name;
        EXPECT_FLOAT_EQ(aim.miniArrowScale, c.mini) << c.name;
    }
    // A drag of 39.9 stays under kAimStartDistance and one of 40 reaches it, so 40 is where aiming
    // starts.
    EXPECT_LT(aimFromDrag(start, start + engine::Vec2(0, 39.9f)).dragLength, kAimStartDistance);
    EXPECT_GE(aimFromDrag(start, start + engine::Vec2(0, 40)).dragLength, kAimStartDistance);
}

TEST(AimMath, ArrowTremblesWithinPowerMinusOneOfTheAim) {
    const float dragAngle = 30.0f;
    const float base = 270.0f - dragAngle;
    const float power = 1.5f;
    ArrowSwing swing{base, true};
    float lowest = base;
    float highest = base;
    int turns = 0;
    // Each frame moves the rotation by 0.5. With power 1.5 the swing stays within 0.5 of the base
    // and turns often over 40 frames.
    for (int frame = 0; frame < 40; ++frame) {
        const ArrowSwing next = swingArrow(swing, dragAngle, power);
        EXPECT_FLOAT_EQ(std::fabs(next.rotation - swing.rotation), 0.5f) << frame;
        turns += next.turningUp != swing.turningUp;
        swing = next;
        lowest = std::min(lowest, swing.rotation);
        highest = std::max(highest, swing.rotation);
    }
    EXPECT_FLOAT_EQ(lowest, base - 0.5f);
    EXPECT_FLOAT_EQ(highest, base + 0.5f);
    EXPECT_GE(turns, 10);

    // At power 1 the range is zero, so the arrow keeps its rotation and its direction.
    const ArrowSwing still = swingArrow({base, true}, dragAngle, 1.0f);
    EXPECT_EQ(still.rotation, base);
    EXPECT_TRUE(still.turningUp);
}

} // namespace
