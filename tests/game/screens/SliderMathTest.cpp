/*
 * Checks slider geometry: the origin taken from the visible width, the skin and colour knob
 * windows, knob x against value, and which knob a touch picks.
 */
#include "game/screens/SliderMath.h"

#include <gtest/gtest.h>

namespace {

constexpr float kVisibleWidth = 1280;

// 1001 gives −15 rather than −16, so the halving truncates toward zero instead of flooring, as
// 1281 also drops its half.
TEST(SliderMath, OriginIsTheTablesLeftEdge) {
    EXPECT_EQ(sliderOrigin(1280), 124);
    EXPECT_EQ(sliderOrigin(1281), 124) << "truncated";
    EXPECT_EQ(sliderOrigin(1000), -16);
    EXPECT_EQ(sliderOrigin(1001), -15) << "toward zero";
}

// Dragging to either end of the skin window yields its end rows, fractions 0.04 and 0.74 with
// their red and green; half a point outside yields no knob.
TEST(SliderMath, SkinWindowEndsGiveTheOfferedTones) {
    const int origin = sliderOrigin(kVisibleWidth);
    const SliderWindow window = skinSliderWindow(origin);
    const struct {
        float touchX;
        float value;
        float red;
        float green;
    } ends[] = {{window.left, 0.04f, 96, 50}, {window.right, 0.74f, 255, 230}};
    for (const auto& end : ends) {
        const std::optional<float> knob = draggedKnobX(window, end.touchX);
        ASSERT_TRUE(knob.has_value());
        const SkinRow row = skinRowForValue(valueForKnobX(origin, *knob));
        EXPECT_FLOAT_EQ(row.fraction, end.value);
        EXPECT_EQ(row.red, end.red);
        EXPECT_EQ(row.green, end.green);
    }
    EXPECT_FALSE(draggedKnobX(window, window.left - 0.5f).has_value());
    EXPECT_FALSE(draggedKnobX(window, window.right + 0.5f).has_value());
}

TEST(SliderMath, ColourKnobsRunOverTheWholeTrack) {
    const int origin = sliderOrigin(kVisibleWidth);
    const SliderWindow window = colorSliderWindow(origin);
    EXPECT_EQ(window.left, knobXForValue(origin, 0));
    EXPECT_EQ(window.right, knobXForValue(origin, 1));
    EXPECT_EQ(valueForKnobX(origin, *draggedKnobX(window, window.right)), 1.0f);
    EXPECT_FALSE(draggedKnobX(window, window.right + 1).has_value()) << "past the end the knob stays";
    EXPECT_EQ(valueForKnobX(origin, knobXForValue(origin, 0.5f)), 0.5f);
    // The expected sum reads as the origin, 536 more to the track's start and 100 for a quarter of
    // the track.
    EXPECT_EQ(knobXForValue(origin, 0.25f), 124 + 536 + 100);
}

// A touch is a square around its point (y 476 gives 446..506), edges that merely touch count, the
// lowest index wins, and −1 means none.
TEST(SliderMath, TouchMovesOnlyTheFirstKnobItsSquareMeets) {
    // Knobs 48 points high and 96 apart, as on the colour layer; x 760..808.
    const std::array<engine::Rect, 3> knobs = {engine::Rect(760, 500, 48, 48), engine::Rect(760, 404, 48, 48),
                                               engine::Rect(760, 308, 48, 48)};
    const struct {
        engine::Vec2 touch;
        int knob;
    } cases[] = {
        {{780, 476}, 0},  // the square (446..506) meets both the red and the green knob
        {{780, 440}, 1},
        {{730, 524}, 0},  // the square's right edge touches the red knob's left edge
        {{729, 524}, -1},
        {{780, 200}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(knobUnderTouch(c.touch, knobs), c.knob) << c.touch.x << "," << c.touch.y;
}

} // namespace
