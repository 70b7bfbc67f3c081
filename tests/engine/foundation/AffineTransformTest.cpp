/*
 * Checks the free functions over AffineTransform: applying a transform to points and rectangles,
 * the order of concatenation, translate and rotate in the transform's own space, inversion
 * including a singular case, and taking the x-y part of a Mat4. Transforms are built from the six
 * values a, b, c, d, tx, ty, and results are compared exactly or within 1e-5.
 */
#include "engine/foundation/AffineTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::AffineTransform;
using engine::Mat4;
using engine::Rect;
using engine::Vec2;

namespace {

// Checked at compile time, so IDENTITY must stay a constant expression with a = d = 1 and tx = 0.
static_assert(AffineTransform::IDENTITY.a == 1.0f && AffineTransform::IDENTITY.d == 1.0f &&
              AffineTransform::IDENTITY.tx == 0.0f);

void expectNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(AffineTransform, AppliesToPointsInDoublePrecision)
{
    // x = 2 * 1 + 10 = 12 and y = 3 * 2 + 20 = 26.
    EXPECT_EQ(pointApplyAffineTransform(Vec2(1.0f, 2.0f), AffineTransform(2, 0, 0, 3, 10, 20)), Vec2(12.0f, 26.0f));

    // In float, 1 + 2^-24 + 2^-24 rounds to 1 twice; evaluated in double and rounded once it is 1 + 2^-23.
    const float half = std::ldexp(1.0f, -24);
    const Vec2 p = pointApplyAffineTransform(Vec2(1.0f, half), AffineTransform(1, 0, 1, 1, half, 0));
    EXPECT_EQ(p.x, 1.0f + 2.0f * half);
}

TEST(AffineTransform, RectangleBoundsAfterAQuarterTurnStayPositive)
{
    const AffineTransform quarter =
        affineTransformRotate(AffineTransform::IDENTITY, static_cast<float>(M_PI / 2));
    // The corners (0,0), (10,0), (0,20) and (10,20) turn to (0,0), (0,10), (-20,0) and (-20,10),
    // so the bounds start at (-20, 0) and measure 20 by 10.
    const Rect r = rectApplyAffineTransform(Rect(0.0f, 0.0f, 10.0f, 20.0f), quarter);
    EXPECT_NEAR(r.origin.x, -20.0f, 1e-5f);
    EXPECT_NEAR(r.origin.y, 0.0f, 1e-5f);
    EXPECT_NEAR(r.size.width, 20.0f, 1e-5f);
    EXPECT_NEAR(r.size.height, 10.0f, 1e-5f);
    EXPECT_GE(r.size.width, 0.0f);
    EXPECT_GE(r.size.height, 0.0f);
}

TEST(AffineTransform, RectangleBoundsThroughAMatrix)
{
    Mat4 m(-2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 100, 50, 7, 1); // mirrors x, stretches y, moves
    const Rect r = rectApplyTransform(Rect(1.0f, 2.0f, 4.0f, 5.0f), m);
    // x from 1 to 5 maps through -2x + 100 to 98 down to 90, giving origin 90 and width 8; y from
    // 2 to 7 maps through 3y + 50 to 56 up to 71, giving height 15.
    EXPECT_TRUE(r.equals(Rect(90.0f, 56.0f, 8.0f, 15.0f)));
}

TEST(AffineTransform, ConcatAppliesTheFirstThenTheSecond)
{
    const AffineTransform scale(2, 0, 0, 3, 0, 0);
    const AffineTransform move(1, 0, 0, 1, 5, -5);
    const Vec2 p(1.0f, 1.0f);
    // Scale first: (2, 3) moved by (5, -5) gives (7, -2). Move first: (6, -4) scaled gives (12,
    // -12).
    EXPECT_EQ(pointApplyAffineTransform(p, affineTransformConcat(scale, move)), Vec2(7.0f, -2.0f));
    EXPECT_EQ(pointApplyAffineTransform(p, affineTransformConcat(move, scale)), Vec2(12.0f, -12.0f));
}

TEST(AffineTransform, TranslateAndRotateWorkInTheTransformsOwnSpace)
{
    const AffineTransform scaled(2, 0, 0, 2, 1, 1);
    const AffineTransform moved = affineTransformTranslate(scaled, 3.0f, 4.0f);
    // The offset (3, 4) is scaled by 2 before it is added: 1 + 6 = 7 and 1 + 8 = 9.
    EXPECT_EQ(moved.tx, 7.0f);
    EXPECT_EQ(moved.ty, 9.0f);
    EXPECT_EQ(moved.a, 2.0f);
    EXPECT_EQ(moved.d, 2.0f);

    const AffineTransform turned = affineTransformRotate(moved, static_cast<float>(M_PI / 2));
    EXPECT_EQ(turned.tx, 7.0f);
    EXPECT_EQ(turned.ty, 9.0f);
    // (1, 0) turns to (0, 1), is scaled to (0, 2) and moved by (7, 9).
    expectNear(pointApplyAffineTransform(Vec2(1.0f, 0.0f), turned), Vec2(7.0f, 11.0f));
}

TEST(AffineTransform, InvertUndoesAndASingularTransformGivesNonFiniteValues)
{
    const AffineTransform t(2, 1, -1, 3, 4, 5);
    const Vec2 p(-3.0f, 8.0f);
    expectNear(pointApplyAffineTransform(pointApplyAffineTransform(p, t), affineTransformInvert(t)), p);

    // The determinant 1 * 4 - 2 * 2 is zero, so the inverse divides by zero.
    const AffineTransform singular = affineTransformInvert(AffineTransform(1, 2, 2, 4, 1, 1));
    EXPECT_FALSE(std::isfinite(singular.a));
    EXPECT_FALSE(std::isfinite(singular.tx));
}

TEST(AffineTransform, TakenFromTheXYPartOfAMatrix)
{
    const Mat4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    AffineTransform t;
    // Reads the 1st, 2nd, 5th, 6th, 13th and 14th of the sixteen values.
    mat4ToAffineTransform(m, &t);
    EXPECT_EQ(t.a, 1.0f);
    EXPECT_EQ(t.b, 2.0f);
    EXPECT_EQ(t.c, 5.0f);
    EXPECT_EQ(t.d, 6.0f);
    EXPECT_EQ(t.tx, 13.0f);
    EXPECT_EQ(t.ty, 14.0f);
}

} // namespace
