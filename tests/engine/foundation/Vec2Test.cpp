/*
 * Tests for engine::Vec2: named points that are compile-time constants, a layout of exactly two
 * floats, and equality within FLT_EPSILON. They also cover normalising with degenerate inputs,
 * length and distance, in-place arithmetic, rotation about a pivot, and infinite-line intersection
 * with its parameters along both lines.
 */
#include "engine/foundation/Vec2.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using engine::Vec2;

namespace {

// The named points are usable from other files' static initialisers only if they are constants.
static_assert(Vec2::ZERO.x == 0.0f && Vec2::ZERO.y == 0.0f);
static_assert(Vec2::ANCHOR_MIDDLE.x == 0.5f && Vec2::ANCHOR_MIDDLE.y == 0.5f);
static_assert(Vec2::ANCHOR_TOP_LEFT.x == 0.0f && Vec2::ANCHOR_TOP_LEFT.y == 1.0f);
// No padding or extra members, so a Vec2 occupies exactly its x and y.
static_assert(sizeof(Vec2) == 2 * sizeof(float));

// Each component must differ by strictly less than FLT_EPSILON. 1e-7 is below it either way in
// sign, while a difference of exactly FLT_EPSILON is unequal. Both argument orders are checked, so
// the test is symmetric.
TEST(Vec2, EqualsIsStrictlyWithinFloatEpsilon)
{
    struct Case {
        Vec2 a;
        Vec2 b;
        bool equal;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, {1e-7f, 0.0f}, true},
        {{1.0f, 1.0f}, {1.0f + FLT_EPSILON, 1.0f}, false}, // a difference of exactly the epsilon
        {{1.0f, 1.0f}, {1.0f, 1.0f + FLT_EPSILON}, false},
        {{5.0f, -3.0f}, {5.0f, -3.0f}, true},
        {{0.0f, 0.0f}, {0.0f, -1e-7f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.equals(c.b), c.equal) << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y;
        EXPECT_EQ(c.b.equals(c.a), c.equal);
    }
}

TEST(Vec2, NormalizedHasUnitLengthAndLeavesDegenerateVectorsAlone)
{
    // (3, 4) has length 5, so dividing each component gives (0.6, 0.8). A zero vector has nothing
    // to scale and comes back unchanged.
    EXPECT_EQ(Vec2(3.0f, 4.0f).getNormalized(), Vec2(0.6f, 0.8f));
    EXPECT_EQ(Vec2(1.0f, 0.0f).getNormalized(), Vec2(1.0f, 0.0f));
    EXPECT_EQ(Vec2(0.0f, 0.0f).getNormalized(), Vec2(0.0f, 0.0f));
    // The squared length underflows to zero, so the vector cannot be scaled and stays as it is.
    EXPECT_EQ(Vec2(1e-30f, 0.0f).getNormalized(), Vec2(1e-30f, 0.0f));

    // Besides unit length, the sign of x must survive, so normalising only scales and never flips
    // direction.
    const Vec2 n = Vec2(-7.0f, 2.5f).getNormalized();
    EXPECT_NEAR(n.length(), 1.0f, 1e-6f);
    EXPECT_LT(n.x, 0.0f);
}

// The distance from (1, 1) to (4, -3) has differences 3 and -4, giving 5. Equal points give
// exactly 0.
TEST(Vec2, LengthAndDistance)
{
    EXPECT_EQ(Vec2(3.0f, 4.0f).length(), 5.0f);
    EXPECT_EQ(Vec2(1.0f, 1.0f).distance(Vec2(4.0f, -3.0f)), 5.0f);
    EXPECT_EQ(Vec2(2.0f, 2.0f).distance(Vec2(2.0f, 2.0f)), 0.0f);
}

// Each call changes v itself: (1, 2) plus (3, 4) is (4, 6), minus (1, 1) is (3, 5), and scaled by
// -2 is (-6, -10).
TEST(Vec2, InPlaceArithmetic)
{
    Vec2 v(1.0f, 2.0f);
    v.add(Vec2(3.0f, 4.0f));
    EXPECT_EQ(v, Vec2(4.0f, 6.0f));
    v.subtract(Vec2(1.0f, 1.0f));
    EXPECT_EQ(v, Vec2(3.0f, 5.0f));
    v.scale(-2.0f);
    EXPECT_EQ(v, Vec2(-6.0f, -10.0f));
    EXPECT_EQ(v + Vec2(6.0f, 10.0f), Vec2::ZERO);
}

TEST(Vec2, RotatesCounterClockwiseAboutThePivot)
{
    // A quarter turn of (1, 0) about the origin lands on (0, 1), which is counter-clockwise.
    const Vec2 quarter = Vec2(1.0f, 0.0f).rotateByAngle(Vec2::ZERO, static_cast<float>(M_PI / 2));
    EXPECT_NEAR(quarter.x, 0.0f, 1e-6f);
    EXPECT_NEAR(quarter.y, 1.0f, 1e-6f);

    // (3, 1) is offset (2, 0) from the pivot (1, 1). Turning that offset by pi gives (-2, 0), so
    // the result is (-1, 1).
    const Vec2 half = Vec2(3.0f, 1.0f).rotateByAngle(Vec2(1.0f, 1.0f), static_cast<float>(M_PI));
    EXPECT_NEAR(half.x, -1.0f, 1e-6f);
    EXPECT_NEAR(half.y, 1.0f, 1e-6f);

    EXPECT_EQ(Vec2(5.0f, -2.0f).rotateByAngle(Vec2(9.0f, 9.0f), 0.0f), Vec2(5.0f, -2.0f));
}

// s and t place the hit at A + s(B - A) and at C + t(D - C). Here the lines meet at (1, 0): that
// is 1 of AB's 4 units, and 1 of CD's 4 units from y = -1 to y = 3, so both are 0.25.
TEST(Vec2, LineIntersectionGivesTheParametersAlongBothLines)
{
    float s = 0.0f;
    float t = 0.0f;
    ASSERT_TRUE(Vec2::isLineIntersect({0, 0}, {4, 0}, {1, -1}, {1, 3}, &s, &t));
    EXPECT_EQ(s, 0.25f);
    EXPECT_EQ(t, 0.25f);

    // The lines are infinite: the hit may lie outside both segments.
    ASSERT_TRUE(Vec2::isLineIntersect({0, 0}, {1, 1}, {10, 0}, {9, 1}, &s, &t));
    // y = x and x + y = 10 meet at (5, 5). That is five steps of (1, 1) from A and five steps of
    // (-1, 1) from C.
    EXPECT_EQ(s, 5.0f);
    EXPECT_EQ(t, 5.0f);

    // The s and t outputs may be omitted when only the yes or no answer is wanted.
    EXPECT_TRUE(Vec2::isLineIntersect({0, 0}, {1, 1}, {0, 1}, {1, 0}));
}

// Zero-length AB or CD, parallel lines and coincident lines all return false. The sentinels 42 and
// -42 must survive each refusal, so a caller cannot read stale parameters as a hit.
TEST(Vec2, LineIntersectionRefusesDegenerateAndParallelLinesWithoutTouchingOutputs)
{
    struct Case {
        const char* what;
        Vec2 a, b, c, d;
    };
    const Case cases[] = {
        {"A equals B", {1, 1}, {1, 1}, {0, 0}, {0, 5}},
        {"C equals D", {0, 0}, {5, 5}, {2, 3}, {2, 3}},
        {"parallel", {0, 0}, {5, 0}, {0, 1}, {5, 1}},
        {"coincident", {0, 0}, {5, 5}, {1, 1}, {3, 3}},
    };
    for (const Case& c : cases) {
        float s = 42.0f;
        float t = -42.0f;
        EXPECT_FALSE(Vec2::isLineIntersect(c.a, c.b, c.c, c.d, &s, &t)) << c.what;
        EXPECT_EQ(s, 42.0f) << c.what;
        EXPECT_EQ(t, -42.0f) << c.what;
    }
}

} // namespace
