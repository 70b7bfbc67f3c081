#pragma once
// Thresholds shared by the math records.

#include <cfloat>

namespace engine {

/// Below this length (or absolute determinant) a vector or matrix counts as degenerate: it is
/// left unchanged rather than divided by.
constexpr float kMathTolerance = 2e-37f;

/// Tolerance of the float equality of points, sizes and rectangles (2^-23), compared strictly.
constexpr float kPointEpsilon = FLT_EPSILON;

} // namespace engine
