/*
 * Checks the guards on values read from a save. checkedSaveInt clamps an index into its range, and
 * writes the key's name to stderr only when the value was out of range. Colour checks bound a
 * fraction to 0 to 1 and a tint value to 0 to 255. NaN and minus infinity both become 0, and every
 * changed value is logged.
 */
#include "game/screens/SaveValueChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

TEST(SaveValueChecks, IndexesOutsideTheirRangeLogAndClamp) {
    const struct {
        int value;
        SaveRange range;
        int used;
        bool logged;
    } cases[] = {
        {0, SaveRanges::kHairType, 1, true},       {900, SaveRanges::kHairType, 70, true},
        {70, SaveRanges::kHairType, 70, false},    {9, SaveRanges::kLeague, 8, true},
        {-1, SaveRanges::kLeague, 0, true},        {1, SaveRanges::kFinalSlotCount, 2, true},
        {2000000000, SaveRanges::kSlotCount, 28, true}, {-7, SaveRanges::kTeamIndex, 0, true},
        {16, SaveRanges::kFormation, 15, true},    {5, SaveRanges::kStadium, 5, false},
    };
    for (const auto& c : cases) {
        CaptureStderr();
        EXPECT_EQ(checkedSaveInt("SomeKey", c.value, c.range), c.used) << c.value;
        const std::string log = GetCapturedStderr();
        EXPECT_EQ(log.find("SomeKey") != std::string::npos, c.logged) << c.value << ": " << log;
    }
}

TEST(SaveValueChecks, ColoursBecomeTintsSafely) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        float fraction;
        float colorValue;
        bool logged;
    } cases[] = {
        {0.5f, 0.5f, 0.5f, false}, {1.0f, 1.0f, 1.0f, false}, {-3.0f, 0.0f, 0.0f, true},
        {1e30f, 1.0f, 255.0f, true}, {nan, 0.0f, 0.0f, true}, {-inf, 0.0f, 0.0f, true},
    };
    for (const auto& c : cases) {
        CaptureStderr();
        EXPECT_EQ(checkedColorFraction("MyColor10", c.value), c.fraction) << c.value;
        EXPECT_EQ(checkedColorValue("SkinColor_B0", c.value), c.colorValue) << c.value;
        EXPECT_EQ(!GetCapturedStderr().empty(), c.logged) << c.value;
    }
    // A value inside the range passes through unrounded.
    EXPECT_EQ(checkedColorValue("SkinColor_B0", 188.7f), 188.7f);
    EXPECT_EQ(checkedColorFraction("MyColor02", 2.0f), 1.0f);
}

} // namespace
