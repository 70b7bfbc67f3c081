/*
 * Checks headingStep, which turns an offset from target to mover into a heading in degrees and a
 * velocity of the given speed pointing at the target. The heading is atan2 of the offset plus 180;
 * for example, an offset of (40, 0) means the target lies 40 to the left. NearVertical::Adjust
 * bends the x speed close to 90 and 270 degrees, while Keep leaves it plain. movedFrom then
 * applies the velocity scaled by the time scale.
 */
#include "game/match/Heading.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// A unit offset whose heading comes out at `headingDegrees` (atan2 + 180).
engine::Vec2 offsetHeading(double headingDegrees) {
    // Undoes the plus 180 and converts to radians, so atan2 of the result gives back the heading.
    // For example, 90 becomes -90 degrees and the offset (0, -1), matching "target 30 above".
    const double radians = (headingDegrees - 180.0) * 3.14159265358979323846 / 180.0;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

TEST(Heading, StepsRunSpeedTowardsTheTarget) {
    const struct {
        const char* name;
        engine::Vec2 offset;
        float heading;
        engine::Vec2 velocity;
    } cases[] = {
        {"target 40 to the left", {40, 0}, 180.0f, {-5, 0}},
        {"target 30 above", {0, -30}, 90.0f, {0, 5}},
        {"target 20 below", {0, 20}, 270.0f, {0, -5}},
        {"target on the mover", {0, 0}, 180.0f, {-5, 0}},
        {"target 3 right, 4 above", {-3, -4}, 53.13f, {3, 4}},
    };
    // A zero offset falls to atan2(0, 0) = 0, hence heading 180 and speed towards -x. (-3, -4)
    // gives atan2 = -126.87 + 180 = 53.13 and velocity (3, 4) of length 5.
    for (const auto& c : cases) {
        const HeadingStep step = headingStep(c.offset, 5.0f, NearVertical::Adjust);
        EXPECT_NEAR(step.headingDegrees, c.heading, 0.005) << c.name;
        EXPECT_NEAR(step.velocity.x, c.velocity.x, 1e-5) << c.name;
        EXPECT_NEAR(step.velocity.y, c.velocity.y, 1e-5) << c.name;
    }
}

TEST(Heading, NearVerticalStepsBendTheirXSpeed) {
    const struct {
        double heading;
        float factor; ///< on the unbent x speed
    } cases[] = {
        {89.5, 0.0f}, {90.5, 2.0f}, {91.5, 1.0f}, {88.5, 1.0f},
        {269.5, 2.0f}, {270.5, 0.0f}, {268.5, 1.0f}, {271.5, 1.0f},
    };
    // In these cases, half a degree below 90 zeroes the x speed and half a degree above doubles
    // it. Around 270 it is the other way round, and 1.5 degrees off leaves x unchanged. y is never
    // bent.
    for (const auto& c : cases) {
        const engine::Vec2 offset = offsetHeading(c.heading);
        const HeadingStep bent = headingStep(offset, 5.0f, NearVertical::Adjust);
        const HeadingStep plain = headingStep(offset, 5.0f, NearVertical::Keep);
        ASSERT_NEAR(bent.headingDegrees, c.heading, 1e-3);
        // A non-zero plain x speed is needed, or factors 0, 1 and 2 would all look alike.
        ASSERT_NE(plain.velocity.x, 0.0f) << c.heading;
        EXPECT_EQ(bent.velocity.x, plain.velocity.x * c.factor) << c.heading;
        EXPECT_EQ(bent.velocity.y, plain.velocity.y) << c.heading;
    }
}

TEST(Heading, TheMoveScalesWithTimeScale) {
    // The offset (40, 0) gives velocity (-5, 0). Starting from x = 100, the time scales 1, 2 and
    // 0.5 move to 95, 90 and 97.5.
    const HeadingStep step = headingStep({40, 0}, 5.0f, NearVertical::Adjust);
    const engine::Vec2 from(100, 100);
    EXPECT_NEAR(step.movedFrom(from, 1.0f).x, 95.0f, 1e-4);
    EXPECT_NEAR(step.movedFrom(from, 2.0f).x, 90.0f, 1e-4);
    EXPECT_NEAR(step.movedFrom(from, 0.5f).x, 97.5f, 1e-4);
}

} // namespace
