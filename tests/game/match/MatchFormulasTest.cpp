/*
 * Checks the match's stat and skin formulas: reference values for kick power, run speed and the
 * two knock-down times, their bit-exact single-precision results, and the skin-tone curves with
 * their clamping of the slider and of each channel.
 */
#include "game/match/MatchFormulas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using Formula = float (*)(float, float, float);

struct FormulaCase {
    const char* name;
    Formula formula;
    float a, s, m;
    double expected;
};

// Lets a float be compared bit for bit, so a difference in the last rounding step fails the test
// even where a tolerance would let it pass.
uint32_t bitsOf(float value) {
    uint32_t bits;
    // memcpy reads the float's bytes without breaking aliasing rules, as a pointer cast would.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Stamina scales the results: a fifth of full stamina gives 0.6 of the full kick (4.3008 against
// 7.168) and a fifth of the run speed (1.01 against 5.05), and makes both knock-downs last five
// times as long.
TEST(MatchFormulas, StatFormulasGiveTheirReferenceValues) {
    const FormulaCase cases[] = {
        {"kick at full stamina", kickPowerFactor, 100, 100, 100, 7.168},
        {"kick at the stamina floor", kickPowerFactor, 100, 20, 100, 4.3008},
        {"kick with no power", kickPowerFactor, 0, 50, 50, 2.304},
        {"run at full stamina", runSpeedFactor, 100, 80, 80, 5.05},
        {"run of a fast figure", runSpeedFactor, 140, 70, 70, 5.875},
        {"run at the stamina floor", runSpeedFactor, 100, 16, 80, 1.01},
        {"run of the wastebasket", runSpeedFactor, 0, 40, 40, 0.1},
        {"knock-down", knockDownTime, 45, 100, 100, 375},
        {"knock-down at a fifth of stamina", knockDownTime, 45, 20, 100, 1875},
        {"keeper knock-down", keeperKnockDownTime, 45, 100, 100, 27.5},
        {"keeper knock-down at a fifth of stamina", keeperKnockDownTime, 45, 20, 100, 137.5},
    };
    for (const FormulaCase& c : cases) {
        const double result = c.formula(c.a, c.s, c.m);
        // The tolerance is relative, one part in a million of the expected value.
        EXPECT_NEAR(result, c.expected, c.expected * 1e-6) << c.name;
    }
}

// Inputs whose last bit changes when a formula is evaluated in double precision and rounded once,
// or in single precision in another order (as its one-line form reads), so these pin the steps.
TEST(MatchFormulas, StatFormulasRoundEveryStepToSinglePrecision) {
    const struct {
        const char* name;
        Formula formula;
        float a, s, m;
        uint32_t expectedBits;
    } cases[] = {
        {"kick", kickPowerFactor, 167, 290, 297, 0x40fa6b1bu},
        {"run", runSpeedFactor, 202, 373, 392, 0x40ccac72u},
        {"knock-down", knockDownTime, 144, 257, 282, 0x446ea857u},
        {"keeper knock-down", keeperKnockDownTime, 213, 61, 96, 0x432f79b5u},
    };
    for (const auto& c : cases) {
        // Exact bit patterns: a formula evaluated with the same operations in a different order or
        // precision misses by one bit.
        EXPECT_EQ(bitsOf(c.formula(c.a, c.s, c.m)), c.expectedBits) << c.name;
    }
}

// Each slider value maps to one red, green and blue; the blue channel equals the slider in every
// case here.
TEST(MatchFormulas, SkinCurvesOverTheOfferedRange) {
    const struct {
        float slider;
        engine::Color3B tone;
    } cases[] = {
        {10, {96, 49, 10}},
        {50, {200, 110, 50}},
        {100, {246, 165, 100}},
        {150, {253, 205, 150}},
        {190, {255, 230, 190}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(skinRedFromSlider(c.slider), c.tone.r) << c.slider;
        EXPECT_EQ(skinGreenFromSlider(c.slider), c.tone.g) << c.slider;
        EXPECT_EQ(skinToneFromSlider(c.slider), c.tone) << c.slider;
    }
}

// Past the offered range a curve reaches 256; taken as a byte that would turn the tint dark.
TEST(MatchFormulas, SkinChannelsStopAt255) {
    // Red reaches 255 by slider 222 and green by 240, and both stay there up to 255.
    EXPECT_EQ(skinRedFromSlider(222), 255.0f);
    EXPECT_EQ(skinRedFromSlider(255), 255.0f);
    EXPECT_EQ(skinGreenFromSlider(240), 255.0f);
    EXPECT_EQ(skinToneFromSlider(240), engine::Color3B(255, 255, 240));
    EXPECT_EQ(skinToneFromSlider(255), engine::Color3B(255, 255, 255));
}

// NaN and values below 0 give the same tone as 0, and values above 255 give the same tone as 255.
TEST(MatchFormulas, SkinSliderOutsideItsRangeIsClampedFirst) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        float slider;
        float clampedTo;
    } cases[] = {{nan, 0}, {-4, 0}, {-infinity, 0}, {300, 255}, {1e30f, 255}, {infinity, 255}};
    for (const auto& c : cases) {
        EXPECT_EQ(skinRedFromSlider(c.slider), skinRedFromSlider(c.clampedTo)) << c.slider;
        EXPECT_EQ(skinGreenFromSlider(c.slider), skinGreenFromSlider(c.clampedTo)) << c.slider;
        EXPECT_EQ(skinToneFromSlider(c.slider), skinToneFromSlider(c.clampedTo)) << c.slider;
    }
    // Pins the low end itself: a NaN slider gives (94, 31, 0), the tone of slider 0.
    EXPECT_EQ(skinToneFromSlider(nan), engine::Color3B(94, 31, 0));
}

} // namespace
