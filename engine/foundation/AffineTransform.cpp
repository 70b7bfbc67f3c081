/*
 * Free functions for 2D affine transforms held as a, b, c, d, tx, ty: they apply one to points and
 * rectangles, and build translated, rotated, combined and inverted transforms. They also take the
 * 2D part of a Mat4. Rectangle results are the axis-aligned bounds of the four transformed
 * corners, found by one helper that the affine and Mat4 paths share.
 */
#include "engine/foundation/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The axis-aligned rectangle around four points.
Rect boundsOf(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3)
{
    const float minX = std::min(std::min(p0.x, p1.x), std::min(p2.x, p3.x));
    const float maxX = std::max(std::max(p0.x, p1.x), std::max(p2.x, p3.x));
    const float minY = std::min(std::min(p0.y, p1.y), std::min(p2.y, p3.y));
    const float maxY = std::max(std::max(p0.y, p1.y), std::max(p2.y, p3.y));
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Vec2 transformedPoint(const Mat4& transform, float x, float y)
{
    Vec3 out;
    transform.transformVector(x, y, 0.0f, 1.0f, &out);
    return Vec2(out.x, out.y);
}

} // namespace

Vec2 pointApplyAffineTransform(const Vec2& point, const AffineTransform& t)
{
    return Vec2(static_cast<float>(static_cast<double>(t.a) * point.x + static_cast<double>(t.c) * point.y + t.tx),
                static_cast<float>(static_cast<double>(t.b) * point.x + static_cast<double>(t.d) * point.y + t.ty));
}

Rect rectApplyAffineTransform(const Rect& rect, const AffineTransform& t)
{
    const float left = rect.getMinX();
    const float right = rect.getMaxX();
    const float bottom = rect.getMinY();
    const float top = rect.getMaxY();
    // All four corners are needed because under rotation or shear any corner can be the extreme: a
    // 90° turn (b = 1, c = -1) sends (right, bottom) to the largest y.
    return boundsOf(pointApplyAffineTransform(Vec2(left, bottom), t),
                    pointApplyAffineTransform(Vec2(right, bottom), t),
                    pointApplyAffineTransform(Vec2(left, top), t),
                    pointApplyAffineTransform(Vec2(right, top), t));
}

Rect rectApplyTransform(const Rect& rect, const Mat4& transform)
{
    const float left = rect.getMinX();
    const float right = rect.getMaxX();
    const float bottom = rect.getMinY();
    const float top = rect.getMaxY();
    return boundsOf(transformedPoint(transform, left, bottom), transformedPoint(transform, right, bottom),
                    transformedPoint(transform, left, top), transformedPoint(transform, right, top));
}

AffineTransform affineTransformTranslate(const AffineTransform& t, float tx, float ty)
{
    // The offset is mapped through t's linear part, so the move takes place before t: with a = d =
    // 2 and a move of (1, 0), tx grows by 2.
    return AffineTransform(t.a, t.b, t.c, t.d, t.a * tx + t.c * ty + t.tx, t.b * tx + t.d * ty + t.ty);
}

AffineTransform affineTransformRotate(const AffineTransform& t, float angleRadians)
{
    const float sine = std::sin(angleRadians);
    const float cosine = std::cos(angleRadians);
    // The new linear part is t's times a rotation: at π/2 (sine 1, cosine 0), a and b become the
    // old c and d, and c and d become -a and -b.
    return AffineTransform(t.a * cosine + t.c * sine, t.b * cosine + t.d * sine, t.c * cosine - t.a * sine,
                           t.d * cosine - t.b * sine, t.tx, t.ty);
}

AffineTransform affineTransformConcat(const AffineTransform& t1, const AffineTransform& t2)
{
    // t2's linear part is applied to t1's translation before t2's own translation is added, as
    // running t1 first and then t2 requires.
    return AffineTransform(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d, t1.c * t2.a + t1.d * t2.c,
                           t1.c * t2.b + t1.d * t2.d, t1.tx * t2.a + t1.ty * t2.c + t2.tx,
                           t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

AffineTransform affineTransformInvert(const AffineTransform& t)
{
    // k is one over the determinant. For a = d = 2 and tx = 4 it gives k = 0.25, a = d = 0.5 and
    // tx = -2, which maps 6 back to 1.
    const float k = 1.0f / (t.a * t.d - t.b * t.c);
    return AffineTransform(t.d * k, -t.b * k, -t.c * k, t.a * k, k * (t.c * t.ty - t.d * t.tx),
                           k * (t.b * t.tx - t.a * t.ty));
}

void mat4ToAffineTransform(const Mat4& m, AffineTransform* out)
{
    *out = AffineTransform(m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]);
}

} // namespace engine
