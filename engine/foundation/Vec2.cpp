/*
 * Implements the Vec2 measures and geometry that need square roots or trigonometry: lengths,
 * normalising, tolerant comparison, rotation about a pivot and the intersection of two lines.
 */
#include "engine/foundation/Vec2.h"

#include "engine/foundation/MathConstants.h"

#include <cmath>

namespace engine {

float Vec2::length() const
{
    return std::sqrt(x * x + y * y);
}

float Vec2::distance(const Vec2& p) const
{
    const float dx = p.x - x;
    const float dy = p.y - y;
    return std::sqrt(dx * dx + dy * dy);
}

Vec2 Vec2::getNormalized() const
{
    // The squared length is compared with 1 first, so a unit vector skips the square root and the
    // division.
    float n = x * x + y * y;
    if (n == 1.0f) {
        return *this;
    }
    n = std::sqrt(n);
    if (n < kMathTolerance) {
        return *this;
    }
    n = 1.0f / n;
    return Vec2(x * n, y * n);
}

bool Vec2::equals(const Vec2& p) const
{
    return std::fabs(x - p.x) < kPointEpsilon && std::fabs(y - p.y) < kPointEpsilon;
}

Vec2 Vec2::rotateByAngle(const Vec2& pivot, float angleRadians) const
{
    const float cosine = std::cos(angleRadians);
    const float sine = std::sin(angleRadians);
    const float dx = x - pivot.x;
    const float dy = y - pivot.y;
    return Vec2(pivot.x + dx * cosine - dy * sine, pivot.y + dx * sine + dy * cosine);
}

bool Vec2::isLineIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D, float* s, float* t)
{
    if ((A.x == B.x && A.y == B.y) || (C.x == D.x && C.y == D.y)) {
        return false;
    }
    // denom is the cross product of the directions (D - C) and (B - A), zero for parallel or
    // coincident lines. For A(0,0), B(1,0), C(0,-1), D(0,1): denom = 2, s = 0 and t = 0.5, which
    // is the origin.
    const float denom = (D.y - C.y) * (B.x - A.x) - (D.x - C.x) * (B.y - A.y);
    if (denom == 0.0f) {
        return false;
    }
    if (s != nullptr) {
        *s = ((D.x - C.x) * (A.y - C.y) - (D.y - C.y) * (A.x - C.x)) / denom;
    }
    if (t != nullptr) {
        *t = ((A.y - C.y) * (B.x - A.x) - (A.x - C.x) * (B.y - A.y)) / denom;
    }
    return true;
}

} // namespace engine
