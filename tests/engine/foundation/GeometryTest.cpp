/*
 * Checks the Rect and Size value types: edge-inclusive tests for points and overlaps, the edge and
 * middle accessors, equality within FLT_EPSILON, and Size arithmetic, including division by zero
 * under IEEE float rules. The static assertions require the ZERO constants to be usable in
 * constant expressions, and require Rect to be exactly four floats with no padding.
 */
#include "engine/foundation/Geometry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

static_assert(Size::ZERO.width == 0.0f && Size::ZERO.height == 0.0f);
static_assert(Rect::ZERO.origin.x == 0.0f && Rect::ZERO.size.height == 0.0f);
static_assert(sizeof(Rect) == 4 * sizeof(float));

// Both edges count as inside: 0 and 10 are in on either axis. 10.0001 and -0.0001 fall just
// outside.
TEST(Rect, ContainsPointIncludesAllFourEdges)
{
    const Rect r(0.0f, 0.0f, 10.0f, 10.0f);
    struct Case {
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {{10.0f, 10.0f}, true},   {{0.0f, 0.0f}, true},     {{0.0f, 10.0f}, true},
        {{5.0f, 5.0f}, true},     {{10.0001f, 5.0f}, false}, {{5.0f, -0.0001f}, false},
        {{-1.0f, 5.0f}, false},   {{5.0f, 10.5f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
}

// A zero-size rectangle has its min equal to its max. With inclusive edges, its origin is the only
// point it contains.
TEST(Rect, EmptyRectangleContainsExactlyItsOrigin)
{
    const Rect r(3.0f, 4.0f, 0.0f, 0.0f);
    EXPECT_TRUE(r.containsPoint(Vec2(3.0f, 4.0f)));
    EXPECT_FALSE(r.containsPoint(Vec2(3.0f, 4.0001f)));
    EXPECT_FALSE(r.containsPoint(Vec2(2.9999f, 4.0f)));
}

TEST(Rect, TouchingRectanglesIntersectAndAnyGapSeparatesThem)
{
    const Rect left(0.0f, 0.0f, 10.0f, 10.0f);
    struct Case {
        Rect other;
        bool intersects;
    };
    const Case cases[] = {
        {{10.0f, 0.0f, 10.0f, 10.0f}, true},         // shares the right edge
        {{0.0f, 10.0f, 10.0f, 10.0f}, true},         // shares the top edge
        {{10.0f, 10.0f, 5.0f, 5.0f}, true},          // shares one corner
        {{10.001f, 0.0f, 10.0f, 10.0f}, false},      // a gap on x
        {{0.0f, -5.001f, 10.0f, 5.0f}, false},       // a gap below
        {{2.0f, 2.0f, 1.0f, 1.0f}, true},            // inside
        {{-5.0f, -5.0f, 30.0f, 30.0f}, true},        // around
        {{5.0f, 5.0f, 0.0f, 0.0f}, true},            // an empty rectangle inside
    };
    // The case at y -5.001 with height 5 ends at -0.001, just below left's bottom edge, so even
    // that small gap separates them.
    for (const Case& c : cases) {
        EXPECT_EQ(left.intersectsRect(c.other), c.intersects)
            << c.other.origin.x << "," << c.other.origin.y << " " << c.other.size.width;
        // Each case is also checked the other way round, so the result must not depend on which
        // rectangle asks.
        EXPECT_EQ(c.other.intersectsRect(left), c.intersects);
    }
}

TEST(Rect, EdgesAndMiddle)
{
    // Origin (-2,4) and size 6x3 give x from -2 to 4 with middle 1, and y from 4 to 7 with middle
    // 5.5.
    const Rect r(-2.0f, 4.0f, 6.0f, 3.0f);
    EXPECT_EQ(r.getMinX(), -2.0f);
    EXPECT_EQ(r.getMidX(), 1.0f);
    EXPECT_EQ(r.getMaxX(), 4.0f);
    EXPECT_EQ(r.getMinY(), 4.0f);
    EXPECT_EQ(r.getMidY(), 5.5f);
    EXPECT_EQ(r.getMaxY(), 7.0f);
}

// Differences of 1e-8 count as equal, including a slightly negative height against ZERO. But 1 +
// FLT_EPSILON, the next float after 1, differs by exactly FLT_EPSILON and already counts as
// unequal.
TEST(Rect, EqualsUsesTheFloatEpsilonOnOriginAndSize)
{
    const Rect r(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(r.equals(Rect(1.0f, 1.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(Rect::ZERO.equals(Rect(1e-8f, 0.0f, 0.0f, -1e-8f)));
    EXPECT_FALSE(r.equals(Rect(1.0f + FLT_EPSILON, 1.0f, 1.0f, 1.0f)));
    EXPECT_FALSE(r.equals(Rect(1.0f, 1.0f, 1.0f, 1.0f + FLT_EPSILON)));

    Rect set;
    set.setRect(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(set.equals(r));
}

// The operators work per component, and subtraction can give a negative height (2 - 3 = -1).
// equals uses the same tolerance as Rect: 1e-8 is equal, FLT_EPSILON is not.
TEST(Size, ArithmeticAndEquality)
{
    EXPECT_TRUE((Size(4.0f, 2.0f) + Size(1.0f, 3.0f)).equals(Size(5.0f, 5.0f)));
    EXPECT_TRUE((Size(4.0f, 2.0f) - Size(1.0f, 3.0f)).equals(Size(3.0f, -1.0f)));
    EXPECT_TRUE((Size(4.0f, 2.0f) * 0.5f).equals(Size(2.0f, 1.0f)));
    EXPECT_TRUE((Size(4.0f, 2.0f) / 2.0f).equals(Size(2.0f, 1.0f)));
    EXPECT_TRUE(Size(1.0f, 1.0f).equals(Size(1.0f, 1.0f + 1e-8f)));
    EXPECT_FALSE(Size(1.0f, 1.0f).equals(Size(1.0f + FLT_EPSILON, 1.0f)));

    Size s;
    s.setSize(7.0f, 8.0f);
    EXPECT_TRUE(s.equals(Size(7.0f, 8.0f)));
}

// Dividing by 0.0f does not trap. 4/0 and 2/0 give positive infinity, and ZERO divided by zero is
// 0/0, a NaN.
TEST(Size, DivisionByZeroGivesInfinitiesWithoutFailing)
{
    const Size s = Size(4.0f, 2.0f) / 0.0f;
    EXPECT_TRUE(std::isinf(s.width) && s.width > 0.0f);
    EXPECT_TRUE(std::isinf(s.height) && s.height > 0.0f);
    EXPECT_TRUE(std::isnan((Size::ZERO / 0.0f).width));
}

} // namespace
