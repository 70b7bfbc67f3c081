#include "game/match/ComputerShot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float kPitchScale = 4.0f;
/// A goalkeeper of power 100 at full stamina (80 of 80) with his loft of 23.
const KickerStats kKeeper{100, 80, 80, 23};

TEST(ComputerShot, PowerFromTheDistanceAlongThePitch) {
    testing::internal::CaptureStdout();
    EXPECT_NEAR(computeShotPower(1500.0f, kKeeper, kPitchScale), 1.613046f, 5e-7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "AI POW : 7.130456\n");

    // The quotient is 1500 / 7.130456 = 210.365 points per unit; only |dx| counts.
    const struct {
        float dx;
        float power;
    } cases[] = {
        {-1500.0f, 1.613046f},
        {0.0f, 0.9f},
        {210.0f, 0.9f},   // quotient just under 1
        {211.0f, 1.0003f}, // just over 1: the power jumps to 1.0
        {2103.0f, 1.89969f},
        {2104.0f, 1.9f},   // from a quotient of 10
        {6000.0f, 1.9f},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_NEAR(computeShotPower(c.dx, kKeeper, kPitchScale), c.power, 5e-5) << c.dx;
        testing::internal::GetCapturedStdout();
    }
}

} // namespace
