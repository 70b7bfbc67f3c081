/*
 * Mat4 keeps sixteen floats in column-major order, with the translation in m[12] to m[14]; the
 * 16-argument constructor fills m[0] to m[15] in turn. The tests cover products, where the right
 * operand applies first and any output may alias an input, and a fixed column order for sums. They
 * also cover the orthographic, perspective and look-at factories, the determinant, inversion with
 * its cut-off for singular matrices, and decomposition into scale, rotation and translation.
 * Factories write into a garbage() matrix so that any element they skip shows, sameBits checks
 * what must stay untouched, and sameValues checks computed results.
 */
#include "engine/foundation/Mat4.h"
#include "engine/foundation/MathUtil.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using engine::Mat4;
using engine::Quaternion;
using engine::Vec3;
using engine::Vec4;

namespace {

// Evaluated at compile time, so IDENTITY must be usable in a constant expression.
static_assert(Mat4::IDENTITY.m[0] == 1.0f && Mat4::IDENTITY.m[5] == 1.0f && Mat4::IDENTITY.m[1] == 0.0f);
// With no padding, the memcmp over m in sameBits covers the whole matrix.
static_assert(sizeof(Mat4) == 16 * sizeof(float));

Mat4 scaling(float x, float y, float z)
{
    return Mat4(x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1);
}

Mat4 translation(float x, float y, float z)
{
    Mat4 m;
    Mat4::createTranslation(x, y, z, &m);
    return m;
}

// Components are x, y, z, w with w last: sin 45° on the z axis with cos 45° as w is a 90-degree
// turn about z.
Mat4 quarterTurnAboutZ()
{
    const float h = std::sqrt(0.5f);
    Mat4 m;
    Mat4::createRotation(Quaternion(0.0f, 0.0f, h, h), &m);
    return m;
}

// A matrix no factory would produce, so that a factory that skips an element shows.
Mat4 garbage()
{
    return Mat4(7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7);
}

// For "left exactly as it was".
bool sameBits(const Mat4& a, const Mat4& b)
{
    // The comparison is bitwise, so 0.0f and -0.0f differ here.
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// For computed results, where a zero may come out with either sign.
bool sameValues(const Mat4& a, const Mat4& b)
{
    for (int i = 0; i < 16; ++i) {
        // Plain float equality, so a zero of either sign matches.
        if (!(a.m[i] == b.m[i])) {
            return false;
        }
    }
    return true;
}

Vec3 transformedPoint(const Mat4& m, float x, float y, float z)
{
    Vec3 out;
    // w = 1 treats the input as a point, so the translation column is added; w = 0, as used
    // further down, drops it.
    m.transformVector(x, y, z, 1.0f, &out);
    return out;
}

TEST(Mat4, DefaultIsIdentityAndTranslationLivesInTheFourthColumn)
{
    EXPECT_TRUE(sameBits(Mat4(), Mat4::IDENTITY));
    const Mat4 t = translation(3.0f, 4.0f, 5.0f);
    EXPECT_EQ(t.m[12], 3.0f);
    EXPECT_EQ(t.m[13], 4.0f);
    EXPECT_EQ(t.m[14], 5.0f);
    const Vec3 p = transformedPoint(t, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(p, Vec3(4.0f, 5.0f, 6.0f));
    Vec3 direction;
    t.transformVector(1.0f, 1.0f, 1.0f, 0.0f, &direction);
    EXPECT_EQ(direction, Vec3(1.0f, 1.0f, 1.0f));
}

TEST(Mat4, ProductAppliesTheRightOperandFirst)
{
    const Mat4 m = translation(10.0f, 0.0f, 0.0f) * scaling(2.0f, 3.0f, 4.0f);
    // Scaling comes first and takes (1, 1, 1) to (2, 3, 4); the translation then adds 10 to x.
    EXPECT_EQ(transformedPoint(m, 1.0f, 1.0f, 1.0f), Vec3(12.0f, 3.0f, 4.0f));

    Mat4 moved = scaling(2.0f, 2.0f, 2.0f);
    moved.translate(1.0f, 0.0f, 0.0f); // moves in the scaled space
    // The translation of 1 is scaled by 2, so the origin lands at (2, 0, 0).
    EXPECT_EQ(transformedPoint(moved, 0.0f, 0.0f, 0.0f), Vec3(2.0f, 0.0f, 0.0f));

    // Every form may write over its own operands.
    Mat4 squared = translation(1.0f, 2.0f, 3.0f);
    squared.multiply(squared);
    // Two translations of (1, 2, 3) add up to (2, 4, 6).
    EXPECT_TRUE(sameValues(squared, translation(2.0f, 4.0f, 6.0f)));
    Mat4 a = scaling(2.0f, 2.0f, 2.0f);
    Mat4::multiply(translation(1.0f, 1.0f, 1.0f), a, &a);
    // a becomes translation * scaling: (1, 1, 1) is scaled to (2, 2, 2) and then moved to (3, 3,
    // 3).
    EXPECT_EQ(transformedPoint(a, 1.0f, 1.0f, 1.0f), Vec3(3.0f, 3.0f, 3.0f));
}

// The products are pinned to one accumulation order, column 0 to column 3; with these values
// any other order gives 0 or -1e8 instead of 1.
TEST(Mat4, SumsAccumulateColumnByColumn)
{
    const Mat4 m1(1e8f, 0, 0, 0, 1, 0, 0, 0, -1e8f, 0, 0, 0, 1, 0, 0, 0);
    const Mat4 ones(1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // Row 0 of m1 is (1e8, 1, -1e8, 1). Summed column by column, 1e8 + 1 rounds back to 1e8,
    // subtracting 1e8 gives 0, and the last 1 gives 1.
    EXPECT_EQ((m1 * ones).m[0], 1.0f);

    Vec4 v(1.0f, 1.0f, 1.0f, 1.0f);
    m1.transformVector(&v);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(transformedPoint(m1, 1.0f, 1.0f, 1.0f).x, 1.0f);
}

TEST(Mat4, Vec4TransformsReadTheVectorWholeBeforeWriting)
{
    const Mat4 swapXY(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1);
    Vec4 v(1.0f, 2.0f, 3.0f, 1.0f);
    swapXY.transformVector(&v);
    // x' = y + 5 = 7, and y' reads the old x, which is 1; writing x before reading it would give
    // y' = 7.
    EXPECT_EQ(v, Vec4(7.0f, 1.0f, 3.0f, 1.0f));

    Vec4 out;
    swapXY.transformVector(Vec4(1.0f, 2.0f, 3.0f, 0.0f), &out);
    // With w = 0 the 5 in m[12] is not added, which leaves only the swap.
    EXPECT_EQ(out, Vec4(2.0f, 1.0f, 3.0f, 0.0f));
}

TEST(Mat4, TransposeSwapsRowsAndColumns)
{
    Mat4 m(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    m.transpose();
    EXPECT_TRUE(sameValues(m, Mat4(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15)));
}

TEST(Mat4, OrthographicMapsTheBoxOntoClipSpace)
{
    Mat4 m = garbage();
    Mat4::createOrthographicOffCenter(0.0f, 1280.0f, 0.0f, 960.0f, -1024.0f, 1024.0f, &m);
    // Every element off the diagonal and outside the translation column must be written as 0.
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 11}) {
        EXPECT_EQ(m.m[i], 0.0f) << i;
    }
    EXPECT_EQ(m.m[15], 1.0f);
    // A near plane of -1024 and a far plane of 1024 map z to -z / 1024, so z = 1024 lands at -1
    // and z = -1024 at +1. x and y map 0..1280 and 0..960 onto -1..1.
    EXPECT_EQ(transformedPoint(m, 0.0f, 0.0f, 0.0f), Vec3(-1.0f, -1.0f, 0.0f));
    EXPECT_EQ(transformedPoint(m, 1280.0f, 960.0f, 1024.0f), Vec3(1.0f, 1.0f, -1.0f));
    EXPECT_EQ(transformedPoint(m, 640.0f, 480.0f, -1024.0f), Vec3(0.0f, 0.0f, 1.0f));
}

TEST(Mat4, PerspectiveFollowsTheFieldOfView)
{
    Mat4 m = garbage();
    Mat4::createPerspective(60.0f, 4.0f / 3.0f, 1.0f, 1000.0f, &m);
    // m[11] = -1 copies -z into w for the perspective divide.
    EXPECT_EQ(m.m[11], -1.0f);
    EXPECT_EQ(m.m[15], 0.0f);
    EXPECT_FLOAT_EQ(m.m[5], 1.7320508f); // 1 / tan(30 degrees)
    // The x scale is the y scale divided by the aspect ratio of 4/3.
    EXPECT_FLOAT_EQ(m.m[0], 1.7320508f * 0.75f);
    // With near 1 and far 1000, m[10] = -(far + near) / (far - near) and m[14] = -2 * far * near /
    // (far - near).
    EXPECT_FLOAT_EQ(m.m[10], -1001.0f / 999.0f);
    EXPECT_FLOAT_EQ(m.m[14], -2000.0f / 999.0f);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13}) {
        EXPECT_EQ(m.m[i], 0.0f) << i;
    }
}

TEST(Mat4, PerspectiveWithoutAFiniteTangentLeavesTheMatrixAlone)
{
    // Half of each angle is 0, 90 or 180 degrees; at each of these the call must leave every bit
    // of the output as it was.
    for (float degrees : {0.0f, 180.0f, 360.0f}) {
        Mat4 m = garbage();
        Mat4::createPerspective(degrees, 1.5f, 1.0f, 100.0f, &m);
        EXPECT_TRUE(sameBits(m, garbage())) << degrees;
    }
}

TEST(Mat4, LookAtStraightDownTheZAxisIsATranslation)
{
    Mat4 m = garbage();
    Mat4::createLookAt(Vec3(640.0f, 480.0f, 1000.0f), Vec3(640.0f, 480.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), &m);
    // With the eye straight above the target and y up, the view axes match the world axes, so only
    // the translation by -eye remains.
    EXPECT_TRUE(sameValues(m, translation(-640.0f, -480.0f, -1000.0f)));
}

TEST(Mat4, LookAtPutsTheEyeAtTheOriginFacingTheTarget)
{
    const Vec3 eye(1.0f, 2.0f, 3.0f);
    const Vec3 target(4.0f, -1.0f, 0.0f);
    Mat4 m;
    // The up vector (0, 0, 5) has length 5 and is not parallel to the viewing direction (3, -3,
    // -3).
    Mat4::createLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, 0.0f, 0.0f, 5.0f, &m);

    const Vec3 origin = transformedPoint(m, eye.x, eye.y, eye.z);
    EXPECT_NEAR(origin.length(), 0.0f, 1e-5f);
    const Vec3 ahead = transformedPoint(m, target.x, target.y, target.z);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    // The target lies on the negative z axis at the eye-to-target distance, √27.
    EXPECT_NEAR(ahead.z, -(target - eye).length(), 1e-5f);
    // A determinant of 1 means a rotation plus a translation, with no scale or mirror.
    EXPECT_NEAR(m.determinant(), 1.0f, 1e-5f);
}

TEST(Mat4, DeterminantOfScalesAndSwappedAxes)
{
    // The diagonal gives 2 * 3 * 4 * 5 = 120; swapping the first two axes flips the sign.
    EXPECT_EQ(Mat4(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5).determinant(), 120.0f);
    EXPECT_EQ(Mat4(0, 3, 0, 0, 2, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5).determinant(), -120.0f);
    EXPECT_EQ(translation(9.0f, 8.0f, 7.0f).determinant(), 1.0f);
}

TEST(Mat4, InverseUndoesTheTransform)
{
    Mat4 exact(2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 2, 4, 8, 1);
    ASSERT_TRUE(exact.inverse());
    // The inverse scales are 1/2, 1/4 and 1/8, and the inverse translation is -2/2, -4/4 and -8/8;
    // all of these are exact in binary.
    EXPECT_TRUE(sameValues(exact, Mat4(0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, -1, -1, -1, 1)));

    const Mat4 m = translation(5.0f, -6.0f, 7.0f) * quarterTurnAboutZ() * scaling(2.0f, 3.0f, 4.0f);
    const Mat4 product = m * m.getInversed();
    EXPECT_TRUE(testsupport::floatsNear(product.m, Mat4::IDENTITY.m, 16, 1e-6f));
}

TEST(Mat4, SingularMatrixIsNotInverted)
{
    struct Case {
        const char* what;
        Mat4 m;
    };
    // The first case has a determinant of 1e-19 * 1e-19 = 1e-38 and is rejected, while the matrix
    // with 4e-37 below is inverted, so the cut-off lies between these two values.
    const Case cases[] = {
        {"determinant 1e-38", scaling(1e-19f, 1e-19f, 1.0f)},
        {"two equal columns", Mat4(1, 2, 3, 0, 1, 2, 3, 0, 0, 0, 1, 0, 4, 5, 6, 1)},
        {"all zero", Mat4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        Mat4 m = c.m;
        EXPECT_FALSE(m.inverse()) << c.what;
        // A failed inversion leaves the matrix untouched, and getInversed then returns the
        // original bits.
        EXPECT_TRUE(sameBits(m, c.m)) << c.what;
        EXPECT_TRUE(sameBits(c.m.getInversed(), c.m)) << c.what;
    }

    // Just above the threshold the matrix is inverted.
    Mat4 tiny = scaling(1.0f, 1.0f, 4e-37f);
    EXPECT_TRUE(tiny.inverse());
}

TEST(Mat4, DecomposeSplitsScaleRotationAndTranslation)
{
    // Built as translation * rotation * scaling, which decompose splits back into its three parts.
    const Mat4 m = translation(5.0f, 6.0f, 7.0f) * quarterTurnAboutZ() * scaling(2.0f, 3.0f, 4.0f);
    Vec3 scale;
    Quaternion rotation;
    Vec3 offset;
    ASSERT_TRUE(m.decompose(&scale, &rotation, &offset));
    // The translation column is copied, so it comes back exactly.
    EXPECT_EQ(offset, Vec3(5.0f, 6.0f, 7.0f));
    EXPECT_NEAR(scale.x, 2.0f, 1e-6f);
    EXPECT_NEAR(scale.y, 3.0f, 1e-6f);
    EXPECT_NEAR(scale.z, 4.0f, 1e-6f);
    const float h = std::sqrt(0.5f);
    EXPECT_NEAR(rotation.x, 0.0f, 1e-6f);
    EXPECT_NEAR(rotation.y, 0.0f, 1e-6f);
    EXPECT_NEAR(rotation.z, h, 1e-6f);
    EXPECT_NEAR(rotation.w, h, 1e-6f);
}

TEST(Mat4, DecomposeCarriesAMirrorInTheZScale)
{
    Vec3 scale;
    // Filled with 9s so that a rotation left unwritten would show.
    Quaternion rotation(9.0f, 9.0f, 9.0f, 9.0f);
    // A nullptr output for the translation is skipped.
    ASSERT_TRUE(scaling(1.0f, 2.0f, -3.0f).decompose(&scale, &rotation, nullptr));
    // The mirror shows up as a negative z scale, which leaves an identity rotation.
    EXPECT_EQ(scale, Vec3(1.0f, 2.0f, -3.0f));
    EXPECT_EQ(rotation, Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(Mat4, DecomposeOfADegenerateAxisGivesTheScaleButNoRotation)
{
    const Mat4 flat = scaling(2.0f, 0.0f, 1.0f);
    Vec3 scale;
    Quaternion rotation(9.0f, 9.0f, 9.0f, 9.0f);
    // With a zero y scale there is no rotation to extract. decompose returns false but still
    // writes the scale, and it leaves the rotation as it was.
    EXPECT_FALSE(flat.decompose(&scale, &rotation, nullptr));
    EXPECT_EQ(scale, Vec3(2.0f, 0.0f, 1.0f));
    EXPECT_EQ(rotation, Quaternion(9.0f, 9.0f, 9.0f, 9.0f));
    EXPECT_FALSE(flat.getRotation(&rotation));

    // Without a rotation asked for, nothing is degenerate.
    EXPECT_TRUE(flat.decompose(&scale, nullptr, nullptr));

    const Mat4 empty(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 1);
    Vec3 offset;
    // A zero upper 3x3 still yields its translation when only the translation is asked for.
    EXPECT_TRUE(empty.decompose(nullptr, nullptr, &offset));
    EXPECT_EQ(offset, Vec3(1.0f, 2.0f, 3.0f));
}

TEST(MathUtil, KernelsMayWriteOverTheirSources)
{
    float m[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // The output aliases the input: each element is multiplied by -0.5, so 1 becomes -0.5 and 16
    // becomes -8.
    engine::MathUtil::multiplyMatrixScalar(m, -0.5f, m);
    EXPECT_EQ(m[0], -0.5f);
    EXPECT_EQ(m[15], -8.0f);

    float v[4] = {1, 0, 0, 0};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float rotate[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // rotate times identity, written back into rotate, leaves rotate as it was.
    engine::MathUtil::multiplyMatrix(rotate, identity, rotate);
    // Column 0 of rotate is (0, 1, 0, 0), so (1, 0, 0, 0) becomes (0, 1, 0, 0).
    engine::MathUtil::transformVec4(rotate, v, v);
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(v[1], 1.0f);
}

} // namespace
