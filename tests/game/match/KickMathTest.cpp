/*
 * Checks the kick arithmetic. launchBall turns an aim (direction, power, loft, errors, throw-in
 * flag and spot), the kicker's stats and a ball kind into the ball's first motion and its picture
 * settings. kickErrorsFromDraws maps four 32-bit draws, the power and the loft to direction and
 * loft errors. rollKickErrors makes those draws from a mt19937 only when the power is above 1, and
 * it still makes them for a throw-in. The tests compare whole engine states, so the number of
 * draws matters, not just the errors.
 */
#include "game/match/KickMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// The kick spot, in world coordinates, used by every launch here.
const engine::Vec2 kCentreSpot{3240.0f, 1890.0f};
const KickerStats kForward{90, 70, 70, 20};

// Builds a kick at loft 20 with no errors from the centre spot, using the stats and ball kind 1
// shared by these tests.
KickLaunch kickWithBall1(float direction, float power, bool throwIn = false) {
    return launchBall({direction, power, 20.0f, {}, throwIn, kCentreSpot}, kForward, GameContent::ballKind(1));
}

// Direction 0 puts all ground speed on +x, and the ball lands about 998.92 right of the centre
// spot. With no errors the loft stays at 20, and the spin is 12 × 0.95.
TEST(KickMath, ForwardsKickWithBallKind1FromTheCentre) {
    const KickLaunch launch = kickWithBall1(0.0f, 1.0f);
    const BallMotion& motion = launch.motion;
    EXPECT_NEAR(motion.velocity.x, 8.970172f, 5e-7);
    EXPECT_EQ(motion.velocity.y, 0.0f);
    EXPECT_NEAR(motion.verticalSpeed, 1.771886f, 5e-7);
    EXPECT_NEAR(motion.landingSpot.x, 4238.92f, 0.005f);
    EXPECT_EQ(motion.landingSpot.y, kCentreSpot.y);
    EXPECT_EQ(launch.loftDegrees, 20.0f);
    EXPECT_FLOAT_EQ(motion.spinDegrees, 12.0f * 0.95f);
    EXPECT_EQ(motion.spinDirection, SpinDirection::Right);
    EXPECT_FLOAT_EQ(launch.rollFrameSeconds, 0.6f);
    EXPECT_TRUE(launch.rollsUpScreen);
    EXPECT_EQ(motion.bounceKeep, 0.9f);
    EXPECT_EQ(motion.bounceLift, -0.5f);
    EXPECT_TRUE(motion.justKicked);
    EXPECT_FALSE(motion.grounded);
    EXPECT_EQ(motion.secondsSinceKick, 0.0f);
}

// The cases trace the edges: spin is Right for directions in [0, 90) and [270, 360) and Left for
// [90, 270). The ball rolls up the screen for [0, 180) and down for [180, 360).
TEST(KickMath, DirectionEdgesForSpinAndRollingPictures) {
    const struct {
        float direction;
        SpinDirection spin;
        bool rollsUp;
    } cases[] = {
        {0.0f, SpinDirection::Right, true},      {89.9f, SpinDirection::Right, true},
        {90.0f, SpinDirection::Left, true},      {179.9f, SpinDirection::Left, true},
        {180.0f, SpinDirection::Left, false},    {269.9f, SpinDirection::Left, false},
        {270.0f, SpinDirection::Right, false},   {359.9f, SpinDirection::Right, false},
    };
    for (const auto& c : cases) {
        const KickLaunch launch = kickWithBall1(c.direction, 1.0f);
        EXPECT_EQ(launch.motion.spinDirection, c.spin) << c.direction;
        EXPECT_EQ(launch.rollsUpScreen, c.rollsUp) << c.direction;
    }
}

TEST(KickMath, ErrorsFromDrawsGrowWithPowerAndShrinkWithLoft) {
    // The middle of the 32-bit draw range.
    constexpr uint32_t kHalf = 0x80000000u;
    const struct {
        KickErrorDraws draws;
        float power;
        float loft;
        float direction;
        float loftError;
    } cases[] = {
        {{kHalf, kHalf, 1, 2}, 2.0f, 20.0f, -5.0f, 2.5f},
        {{kHalf, kHalf, 2, 1}, 2.0f, 30.0f, 5.0f, -1.25f},
        {{kHalf, 0, 2, 2}, 1.5f, 20.0f, 2.5f, 0.0f},
        {{0xFFFFFFFFu, kHalf, 2, 2}, 2.0f, 60.0f, 10.0f, 0.5f},
    };
    // In these cases the direction error is the first draw's share of the range times 10 times
    // (power - 1): half gives 5 at power 2 and 2.5 at power 1.5, and the full range gives 10. The
    // loft error shrinks as the loft rises: 2.5 at 20, 1.25 at 30, 0.5 at 60, and 0 for a zero
    // second draw. For each error, a sign draw of 1 makes it negative and a 2 makes it positive.
    for (const auto& c : cases) {
        const KickErrors errors = kickErrorsFromDraws(c.draws, c.power, c.loft);
        EXPECT_FLOAT_EQ(errors.directionDegrees, c.direction) << c.power << " " << c.loft;
        EXPECT_FLOAT_EQ(errors.loftDegrees, c.loftError) << c.power << " " << c.loft;
    }
}

TEST(KickMath, RolledErrorsDrawOnlyAboveFullAccuracyAndAThrowInDiscardsThem) {
    std::mt19937 random(7);
    // A copy of the engine, to prove afterwards that no draw was taken.
    std::mt19937 untouched = random;
    const KickErrors accurate = rollKickErrors(random, 1.0f, 20.0f, false);
    EXPECT_EQ(accurate.directionDegrees, 0.0f);
    EXPECT_EQ(accurate.loftDegrees, 0.0f);
    EXPECT_EQ(random, untouched) << "a kick at power 1 draws nothing";

    std::mt19937 same = random;
    const KickErrors thrown = rollKickErrors(random, 2.0f, 20.0f, true);
    EXPECT_EQ(thrown.directionDegrees, 0.0f);
    EXPECT_EQ(thrown.loftDegrees, 0.0f);
    drawKickErrors(same);
    EXPECT_EQ(random, same) << "a throw-in still makes the four draws";

    // Across 200 seeds at power 2 and loft 20, the errors stay within 10 degrees of direction and
    // 5 of loft.
    for (int seed = 0; seed < 200; ++seed) {
        std::mt19937 seeded(seed);
        const KickErrors errors = rollKickErrors(seeded, 2.0f, 20.0f, false);
        EXPECT_LE(std::fabs(errors.directionDegrees), 10.0f) << seed;
        EXPECT_LE(std::fabs(errors.loftDegrees), 5.0f) << seed;
    }
}

TEST(KickMath, ErrorsBendTheLaunchAndTheLoftCarriesOver) {
    KickErrors errors;
    errors.directionDegrees = 90.0f;
    errors.loftDegrees = 25.0f;
    // The errors add to the aim: direction 0 + 90 sends the ball along +y, and loft 20 + 25 gives
    // 45.
    const KickLaunch launch = launchBall({0.0f, 1.0f, 20.0f, errors, false, kCentreSpot}, kForward,
                                         GameContent::ballKind(1));
    EXPECT_EQ(launch.loftDegrees, 45.0f);
    EXPECT_NEAR(launch.motion.velocity.x, 0.0f, 1e-5);
    EXPECT_GT(launch.motion.velocity.y, 0.0f);
    // At a loft of 45 degrees the ball rises as fast as it travels.
    EXPECT_FLOAT_EQ(launch.motion.velocity.y, launch.motion.verticalSpeed);
    // The spin side follows the aimed direction, not the error.
    EXPECT_EQ(launch.motion.spinDirection, SpinDirection::Right);
}

// A power 2 throw-in flies exactly like a power 1 kick, but it spins like a power 2 one. Its roll
// frame time of 0.2 differs from the 0.6 of the power 1 kick.
TEST(KickMath, AThrowInFliesAtHalfPowerButSpinsAndRollsAtFull) {
    const KickLaunch thrown = kickWithBall1(0.0f, 2.0f, true);
    const KickLaunch soft = kickWithBall1(0.0f, 1.0f);
    const KickLaunch hard = kickWithBall1(0.0f, 2.0f);
    EXPECT_EQ(thrown.motion.velocity, soft.motion.velocity);
    EXPECT_EQ(thrown.motion.verticalSpeed, soft.motion.verticalSpeed);
    EXPECT_EQ(thrown.motion.landingSpot, soft.motion.landingSpot);
    EXPECT_EQ(thrown.motion.spinDegrees, hard.motion.spinDegrees);
    EXPECT_FLOAT_EQ(thrown.rollFrameSeconds, 0.2f);
}

} // namespace
