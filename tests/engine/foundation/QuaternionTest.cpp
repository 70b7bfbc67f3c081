/*
 * Checks that a default Quaternion is the identity (x, y, z, w with w last). It also checks that
 * Mat4::createRotation turns a quaternion into a matrix with the usual sense of turn, and that
 * Mat4::getRotation recovers each unit quaternion from its matrix, up to sign.
 */
#include "engine/foundation/Mat4.h"
#include "engine/foundation/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Mat4;
using engine::Quaternion;

namespace {

TEST(Quaternion, DefaultIsTheIdentityRotation)
{
    EXPECT_EQ(Quaternion(), Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    // Filled with 2s so that any element createRotation fails to write shows.
    Mat4 m(2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2);
    Mat4::createRotation(Quaternion(), &m);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m.m[i], Mat4::IDENTITY.m[i]) << i;
    }
}

TEST(Quaternion, RotationMatrixTurnsAxesCounterClockwise)
{
    const float h = std::sqrt(0.5f);
    Mat4 m;
    Mat4::createRotation(Quaternion(0.0f, 0.0f, h, h), &m); // 90 degrees about z
    engine::Vec3 v;
    m.transformVector(1.0f, 0.0f, 0.0f, 1.0f, &v);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    // The x axis, turned a quarter about z, lands on the y axis.
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);
    EXPECT_NEAR(v.z, 0.0f, 1e-6f);
}

// Each case takes a different road through the extraction: a large trace, then whichever of the
// diagonal's x, y, z dominates (half turns have a trace of zero).
TEST(Quaternion, SurvivesTheRoundTripThroughARotationMatrix)
{
    const float h = std::sqrt(0.5f);
    const Quaternion cases[] = {
        {0.0f, 0.0f, h, h},        {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, 1.0f, 0.0f, 0.0f},  {0.0f, 0.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.5f},
        {0.9f, 0.3f, -0.3f, 0.1f}, {-0.1f, 0.2f, 0.95f, 0.0f},
    };
    for (const Quaternion& given : cases) {
        const float n = std::sqrt(given.x * given.x + given.y * given.y + given.z * given.z + given.w * given.w);
        // Some cases are not unit length, such as (-0.1, 0.2, 0.95, 0) with a squared length of
        // 0.9525, so each one is normalised first.
        const Quaternion q(given.x / n, given.y / n, given.z / n, given.w / n);
        Mat4 m;
        Mat4::createRotation(q, &m);
        // Set to 9s so that an unwritten result fails.
        Quaternion back(9.0f, 9.0f, 9.0f, 9.0f);
        ASSERT_TRUE(m.getRotation(&back));
        // q and -q are the same rotation.
        const float sign = (back.x * q.x + back.y * q.y + back.z * q.z + back.w * q.w) < 0.0f ? -1.0f : 1.0f;
        EXPECT_NEAR(sign * back.x, q.x, 1e-5f) << given.x << " " << given.y << " " << given.z << " " << given.w;
        EXPECT_NEAR(sign * back.y, q.y, 1e-5f);
        EXPECT_NEAR(sign * back.z, q.z, 1e-5f);
        EXPECT_NEAR(sign * back.w, q.w, 1e-5f);
    }
}

} // namespace
