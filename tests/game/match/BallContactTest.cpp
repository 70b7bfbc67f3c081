/*
 * Checks which contact a touch of the ball gives, keeper or field player, by height and motion,
 * and where a deflected ball comes down, using tables of probes and worked numbers.
 */
#include "game/match/BallContact.h"

#include <gtest/gtest.h>

namespace {

// The keeper rows set the bounds: with the body, a catch is below 20, a punch is from 20 to below
// 70, and there is nothing at 70. A reach alone punches at 30 but gives nothing at 10 or 70. A
// field player knocks down a ball that rises before its first bounce below 15 and traps it
// otherwise.
TEST(BallContact, KeepersCatchLowPunchMiddleAndLetHighBallsPass) {
    const struct {
        const char* name;
        ContactProbe probe;
        BallContact contact;
    } cases[] = {
        {"keeper, body, 19.9", {true, false, true, 19.9f, -1.0f, false}, BallContact::Catch},
        {"keeper, body, 20", {true, false, true, 20.0f, -1.0f, false}, BallContact::Punch},
        {"keeper, body, 69.9", {true, false, true, 69.9f, 1.0f, true}, BallContact::Punch},
        {"keeper, body, 70", {true, false, true, 70.0f, 1.0f, true}, BallContact::None},
        {"keeper, reach only, 30", {true, true, false, 30.0f, 1.0f, true}, BallContact::Punch},
        {"keeper, reach only, 10", {true, true, false, 10.0f, 1.0f, true}, BallContact::None},
        {"keeper, reach only, 70", {true, true, false, 70.0f, 1.0f, true}, BallContact::None},
        {"field, rising before the first bounce", {false, false, true, 14.9f, 0.5f, true}, BallContact::KnockDown},
        {"field, falling before the first bounce", {false, false, true, 14.9f, -0.5f, true}, BallContact::Trap},
        {"field, rising after a bounce", {false, false, true, 14.9f, 0.5f, false}, BallContact::Trap},
        {"field, rolling", {false, false, true, 0.0f, 0.0f, false}, BallContact::Trap},
        {"field, 15 up", {false, false, true, 15.0f, 0.5f, true}, BallContact::None},
        {"field, a reach is no body", {false, true, false, 5.0f, 0.5f, true}, BallContact::None},
        {"nobody touched", {true, false, false, 5.0f, 0.0f, false}, BallContact::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ballContactOf(c.probe), c.contact) << c.name;
    }
}

TEST(BallContact, ADeflectedBallComesDownTwiceItsRiseAway) {
    // Rising at 0.5: 31 prediction steps of 0.016 s, then 2 x (t x v x 60) on each axis.
    const engine::Vec2 spot = deflectedLandingSpot({1000, 500}, {-3, 1.5f}, 0.5f);
    EXPECT_NEAR(spot.x, 1000 + 2 * (0.496f * -3 * 60), 1e-3f);
    EXPECT_NEAR(spot.y, 500 + 2 * (0.496f * 1.5f * 60), 1e-3f);
    // A falling ball, here at -2.0, leaves the spot where it is.
    EXPECT_EQ(deflectedLandingSpot({1000, 500}, {-3, 1.5f}, -2.0f), engine::Vec2(1000, 500));
}

} // namespace
