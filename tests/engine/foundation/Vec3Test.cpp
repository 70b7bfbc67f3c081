/*
 * Tests for engine::Vec3: normalising, including vectors it must leave alone, a right-handed cross
 * product whose output may alias an input, dot product, length and in-place arithmetic. A last
 * test checks the default engine::Plane.
 */
#include "engine/foundation/Plane.h"
#include "engine/foundation/Vec3.h"

#include <gtest/gtest.h>

using engine::Vec3;

namespace {

// (2, 3, 6) has length 7, so each component is divided by 7.
TEST(Vec3, NormalizeScalesToUnitLengthAndLeavesDegenerateVectorsAlone)
{
    Vec3 v(2.0f, 3.0f, 6.0f);
    v.normalize();
    EXPECT_NEAR(v.x, 2.0f / 7.0f, 1e-7f);
    EXPECT_NEAR(v.y, 3.0f / 7.0f, 1e-7f);
    EXPECT_NEAR(v.z, 6.0f / 7.0f, 1e-7f);

    // A zero vector, a vector already of unit length, and one whose squared length underflows must
    // all come back exactly equal to their input.
    for (const Vec3& unchanged : {Vec3(), Vec3(0.0f, -1.0f, 0.0f), Vec3(1e-30f, 0.0f, 0.0f)}) {
        Vec3 u = unchanged;
        u.normalize();
        EXPECT_EQ(u, unchanged);
    }
}

// x cross y gives z, following the right-hand rule. Writing into x must still give z, so both
// inputs are read before the output is written.
TEST(Vec3, CrossFollowsTheRightHandRuleAndMayOverwriteAnOperand)
{
    Vec3 x(1.0f, 0.0f, 0.0f);
    const Vec3 y(0.0f, 1.0f, 0.0f);
    Vec3 z;
    Vec3::cross(x, y, &z);
    EXPECT_EQ(z, Vec3(0.0f, 0.0f, 1.0f));
    Vec3::cross(x, y, &x);
    EXPECT_EQ(x, Vec3(0.0f, 0.0f, 1.0f));

    Vec3 p(1.0f, 2.0f, 3.0f);
    Vec3::cross(p, Vec3(4.0f, 5.0f, 6.0f), &p);
    // (1, 2, 3) cross (4, 5, 6) is (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4), which is (-3, 6, -3).
    EXPECT_EQ(p, Vec3(-3.0f, 6.0f, -3.0f));
}

// |(1, 2, 2)| is 3. The dot product is 3 - 2 + 1 = 2. Then (1, 2, 2) plus (1, 1, 1) is (2, 3, 3),
// doubled is (4, 6, 6), and negated is (-4, -6, -6).
TEST(Vec3, ArithmeticDotAndLength)
{
    Vec3 v(1.0f, 2.0f, 2.0f);
    EXPECT_EQ(v.length(), 3.0f);
    EXPECT_EQ(v.dot(Vec3(3.0f, -1.0f, 0.5f)), 2.0f);
    v.add(Vec3(1.0f, 1.0f, 1.0f));
    v.scale(2.0f);
    v.negate();
    EXPECT_EQ(v, Vec3(-4.0f, -6.0f, -6.0f));
    Vec3 difference;
    Vec3::subtract(Vec3(5.0f, 5.0f, 5.0f), Vec3(1.0f, 2.0f, 3.0f), &difference);
    EXPECT_EQ(difference, Vec3(4.0f, 3.0f, 2.0f));
}

// A default plane has the +Z unit normal and lies through the origin.
TEST(Plane, DefaultIsTheXYPlaneFacingPositiveZ)
{
    const engine::Plane plane;
    EXPECT_EQ(plane.normal, Vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(plane.distance, 0.0f);
}

} // namespace
