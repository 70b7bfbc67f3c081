#pragma once
// The colour pop-up's sliders. Knob positions are x on the colour layer, in design points, from
// the origin X0 = trunc(visible width / 2 - 516): a value v (0..1) sits at X0 + 536 + 400 v.
// Shirt and trunks knobs move over the whole track; the skin knob only over v 0.04 .. 0.74, and
// the skin's red and green follow its value through the skin curves.

#include "engine/foundation/Geometry.h"

#include <array>
#include <optional>

/// X0 for the visible width, in points.
int sliderOrigin(float visibleWidth);

/// The x a knob may be dragged to, both ends included.
struct SliderWindow {
    float left;
    float right;
};

/// Shirt and trunks sliders: v 0..1.
SliderWindow colorSliderWindow(int origin);
/// The skin slider: v 0.04..0.74 (skin values 10.2..188.7).
SliderWindow skinSliderWindow(int origin);

/// The knob's x for a value 0..1.
float knobXForValue(int origin, float value);
/// The value a knob at x stands for.
float valueForKnobX(int origin, float knobX);

/// The knob's new x when a touch moves to `touchX`: the touch x inside the window, none outside
/// (the knob stays, so it never leaves its window).
std::optional<float> draggedKnobX(const SliderWindow& window, float touchX);

/// The skin row of "MyColor%d%d" for the skin slider's value v: red and green from the skin
/// curves of v x 255 (0..255 scale), and v itself.
struct SkinRow {
    float red;
    float green;
    float fraction;
};
SkinRow skinRowForValue(float value);

/// The knob a touch moves: the first of `knobBoxes` (red, green, blue) whose bounding box the
/// 60 x 60 square centred on the touch meets (touching edges count); -1 for none.
int knobUnderTouch(const engine::Vec2& touch, const std::array<engine::Rect, 3>& knobBoxes);
