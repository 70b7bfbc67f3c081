/*
 * Converts between slider values 0..1 and knob x positions measured from the origin X0, clamps
 * drags to each slider's window, turns the skin value into its colour row and picks the knob under
 * a touch. Callers get X0 from sliderOrigin first and pass it to every position function.
 */
#include "game/screens/SliderMath.h"

#include "game/match/MatchFormulas.h"

namespace {

constexpr float kOriginOffset = 516;     // from the screen's centre to X0
constexpr float kTrackStart = 536;       // from X0 to the knob of value 0
constexpr float kTrackLength = 400;      // from value 0 to value 1
constexpr float kSkinWindowStart = 552;  // v 0.04
constexpr float kSkinWindowEnd = 832;    // v 0.74
constexpr float kTouchSquare = 60;

} // namespace

// The cast truncates: a visible width of 2048 gives 1024 - 516 = 508.
int sliderOrigin(float visibleWidth) { return static_cast<int>(visibleWidth / 2 - kOriginOffset); }

// With X0 508 the window runs from 1044 to 1444, the knob positions of values 0 and 1.
SliderWindow colorSliderWindow(int origin) { return {origin + kTrackStart, origin + kTrackStart + kTrackLength}; }

SliderWindow skinSliderWindow(int origin) { return {origin + kSkinWindowStart, origin + kSkinWindowEnd}; }

// Value 0.5 with X0 508 gives 508 + 536 + 200 = 1244.
float knobXForValue(int origin, float value) { return origin + kTrackStart + value * kTrackLength; }

// The inverse of knobXForValue: 1244 with X0 508 gives 0.5.
float valueForKnobX(int origin, float knobX) { return (knobX - (origin + kTrackStart)) / kTrackLength; }

std::optional<float> draggedKnobX(const SliderWindow& window, float touchX) {
    // Both ends are inclusive, so a touch exactly on an edge still moves the knob there.
    if (touchX < window.left || touchX > window.right) return std::nullopt;
    return touchX;
}

SkinRow skinRowForValue(float value) {
    // The skin curves take the 0..255 scale, so 0.5 becomes 127.5 before both curves run.
    const float skin = value * 255;
    return {skinRedFromSlider(skin), skinGreenFromSlider(skin), value};
}

int knobUnderTouch(const engine::Vec2& touch, const std::array<engine::Rect, 3>& knobBoxes) {
    // The square is built from its lower-left corner, half a side back on each axis, so it is
    // centred on the touch.
    const engine::Rect square(touch.x - kTouchSquare / 2, touch.y - kTouchSquare / 2, kTouchSquare, kTouchSquare);
    for (int knob = 0; knob < static_cast<int>(knobBoxes.size()); ++knob) {
        // Boxes are tried in array order, so an overlap of two knobs goes to the lower index.
        if (square.intersectsRect(knobBoxes[knob])) return knob;
    }
    return -1;
}
