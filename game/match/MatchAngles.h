#pragma once
// Angle conversions as the match makes them, so that every caller rounds the same way.

/// atan2 results times this give degrees (single precision).
constexpr float kDegreesPerRadian = 57.29578f;

/// Degrees to radians, worked in double precision and rounded once to single.
inline float radiansFromDegrees(float degrees) {
    return static_cast<float>(degrees * 3.14159265358979323846 / 180.0);
}
