#pragma once
// The 2D affine transform, used where only x and y matter (bounding boxes, world/node points):
// x' = a*x + c*y + tx, y' = b*x + d*y + ty.

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Mat4.h"
#include "engine/foundation/Vec2.h"

namespace engine {

struct AffineTransform {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float aValue, float bValue, float cValue, float dValue, float txValue, float tyValue)
        : a(aValue), b(bValue), c(cValue), d(dValue), tx(txValue), ty(tyValue) {}

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

/// The transformed point, each component evaluated in double precision and rounded once.
Vec2 pointApplyAffineTransform(const Vec2& point, const AffineTransform& t);
/// The axis-aligned bounds of the transformed rectangle's four corners.
Rect rectApplyAffineTransform(const Rect& rect, const AffineTransform& t);
/// The axis-aligned bounds of the rectangle's corners, taken as points (x, y, 0), through `transform`.
Rect rectApplyTransform(const Rect& rect, const Mat4& transform);

/// `t` moved by (tx, ty) in its own space: a, b, c, d are kept.
AffineTransform affineTransformTranslate(const AffineTransform& t, float tx, float ty);
/// `t` rotated by `angleRadians` in its own space: tx, ty are kept.
AffineTransform affineTransformRotate(const AffineTransform& t, float angleRadians);
/// `t1` followed by `t2`.
AffineTransform affineTransformConcat(const AffineTransform& t1, const AffineTransform& t2);
/// The inverse. A zero determinant is not reported: it gives infinities or NaN.
AffineTransform affineTransformInvert(const AffineTransform& t);
/// The 2D part of `m` (its x and y rows and columns and translation).
void mat4ToAffineTransform(const Mat4& m, AffineTransform* out);

} // namespace engine
