/*
 * Each formula runs one float operation per statement, in the order the header fixes, so its
 * rounding stays the same on every build. The two skin curves share two steps: the slider is
 * clamped first, and the result is truncated and then capped at 255.
 */
#include "game/match/MatchFormulas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kChannelMax = 255.0f;

// NaN fails every comparison, so std::clamp would pass it through unchanged; it is turned into 0
// before the clamp.
float clampedSlider(float x) {
    if (std::isnan(x)) {
        return 0.0f;
    }
    return std::clamp(x, 0.0f, kChannelMax);
}

// Truncation comes before the cap. For example, green at slider 240 gives -100000 / 468 + 470 ≈
// 256.3, which truncates to 256 and is held at 255.
float wholeChannel(float curve) {
    return std::min(std::trunc(curve), kChannelMax);
}

} // namespace

float kickPowerFactor(float p, float s, float m) {
    // The halved sum is doubled instead of adding 1 + s / m, and this order is part of the fixed
    // rounding.
    float a = (s + m) / (m + m);
    a = a + a;
    const float b = (p + 12.0f) * a;
    return b / (p + 50.0f) * 4.8f;
}

float runSpeedFactor(float v, float s, float m) {
    float a = (v + 1.0f) / (v + 100.0f);
    a = a + a;
    return a * (s / m) * 5.0f;
}

float knockDownTime(float h, float s, float m) {
    return (h + 30.0f) * 5.0f * (m / s);
}

float keeperKnockDownTime(float h, float s, float m) {
    return (h + 10.0f) * ((m * 0.5f) / s);
}

float skinGreenFromSlider(float x) {
    x = clampedSlider(x);
    return wholeChannel(-100000.0f / (x + 228.0f) + 470.0f);
}

float skinRedFromSlider(float x) {
    x = clampedSlider(x);
    const float cube = (x * x) * x;
    return wholeChannel(-10900000.0f / (cube + 67000.0f) + 257.0f);
}

engine::Color3B skinToneFromSlider(float x) {
    // Each value here is a whole number in 0..255 (at slider 0, red is 94 and green 31), so the
    // narrowing cast is exact.
    const auto channel = [](float value) { return static_cast<uint8_t>(value); };
    return engine::Color3B(channel(skinRedFromSlider(x)), channel(skinGreenFromSlider(x)),
                           channel(clampedSlider(x)));
}
