/*
 * Builds and combines 4x4 column-major matrices. The factories for view, projection, rotation and
 * translation fill a Mat4 that the caller passes in; decomposition, inversion and products work on
 * the matrix's own m. Products, transposes and vector transforms go through MathUtil's array
 * kernels, which accept a destination that aliases a source. The determinant and the inverse share
 * one set of 2x2 sub-determinants, computed once per call. Decomposition finds the rotation by
 * normalising the basis columns and converting the resulting rotation matrix to a quaternion.
 */
#include "engine/foundation/Mat4.h"

#include "engine/foundation/MathConstants.h"
#include "engine/foundation/MathUtil.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kHalfPi = 1.5707964f;
// A perspective half-angle this close to a multiple of pi/2 has no finite tangent (or a zero one).
constexpr float kPerspectiveAngleTolerance = 1e-6f;
// The trace above which the rotation's w is large enough to divide by.
constexpr float kTraceTolerance = 1e-6f;

} // namespace

void Mat4::createLookAt(const Vec3& eye, const Vec3& target, const Vec3& up, Mat4* dst)
{
    createLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z, dst);
}

// The view matrix's upper 3x3 holds the camera axes as rows, and each translation element is minus
// that axis dotted with the eye, so the eye lands on the origin and the target lies along -z. Eye
// (0,0,5), target (0,0,0) and up (0,1,0) give zaxis (0,0,1), xaxis (1,0,0), yaxis (0,1,0) and
// m[14] = -5.
void Mat4::createLookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ,
                        float upX, float upY, float upZ, Mat4* dst)
{
    const Vec3 eye(eyeX, eyeY, eyeZ);
    const Vec3 target(targetX, targetY, targetZ);
    Vec3 up(upX, upY, upZ);
    up.normalize();

    Vec3 zaxis;
    Vec3::subtract(eye, target, &zaxis);
    zaxis.normalize();

    Vec3 xaxis;
    // up x z gives the camera's right axis; z x right then rebuilds an up axis perpendicular to
    // both, even when the given up was not.
    Vec3::cross(up, zaxis, &xaxis);
    xaxis.normalize();

    Vec3 yaxis;
    Vec3::cross(zaxis, xaxis, &yaxis);
    yaxis.normalize();

    float* m = dst->m;
    m[0] = xaxis.x;
    m[1] = yaxis.x;
    m[2] = zaxis.x;
    m[3] = 0.0f;
    m[4] = xaxis.y;
    m[5] = yaxis.y;
    m[6] = zaxis.y;
    m[7] = 0.0f;
    m[8] = xaxis.z;
    m[9] = yaxis.z;
    m[10] = zaxis.z;
    m[11] = 0.0f;
    m[12] = -xaxis.dot(eye);
    m[13] = -yaxis.dot(eye);
    m[14] = -zaxis.dot(eye);
    m[15] = 1.0f;
}

void Mat4::createPerspective(float fieldOfViewDegrees, float aspectRatio, float zNear, float zFar, Mat4* dst)
{
    // Half the field of view in radians; 90 degrees gives pi/4 and so a factor of 1.
    const float theta = fieldOfViewDegrees * kDegreesToRadians * 0.5f;
    // At a multiple of pi/2 the tangent below is zero or unbounded, so the function returns before
    // writing any element.
    if (std::fabs(std::fmod(theta, kHalfPi)) < kPerspectiveAngleTolerance) {
        return;
    }
    const float f_n = 1.0f / (zFar - zNear);
    const float factor = 1.0f / std::tan(theta);

    float* m = dst->m;
    for (int i = 0; i < 16; ++i) {
        m[i] = 0.0f;
    }
    // x is divided by the aspect ratio: a 90-degree view at aspect 2 gives m[0] = 0.5 and m[5] =
    // 1.
    m[0] = (1.0f / aspectRatio) * factor;
    m[5] = factor;
    // With m[11] = -1 the clip w becomes -z, and these two entries send z = -zNear to depth -1 and
    // z = -zFar to +1 after the divide. For z = -n: z' = -n and w = n.
    m[10] = -(zNear + zFar) * f_n;
    m[11] = -1.0f;
    m[14] = -2.0f * zFar * zNear * f_n;
}

void Mat4::createOrthographicOffCenter(float left, float right, float bottom, float top, float zNear, float zFar,
                                       Mat4* dst)
{
    float* m = dst->m;
    // This loop clears elements 1 to 11; m[0], m[5], m[10] and elements 12 to 15 are set below, so
    // every element gets written.
    for (int i = 1; i < 12; ++i) {
        m[i] = 0.0f;
    }
    // Maps left..right to -1..1: x = left gives (2*left - left - right)/(right - left) = -1. z =
    // -zNear..-zFar maps to -1..1 in the same way.
    m[0] = 2.0f / (right - left);
    m[5] = 2.0f / (top - bottom);
    m[10] = 2.0f / (zNear - zFar);
    m[12] = (left + right) / (left - right);
    m[13] = (bottom + top) / (bottom - top);
    m[14] = (zNear + zFar) / (zNear - zFar);
    m[15] = 1.0f;
}

void Mat4::createRotation(const Quaternion& q, Mat4* dst)
{
    // The doubled components fold the formula's factors of two into each product. A 90-degree turn
    // about z, (0, 0, 0.7071, 0.7071), gives zz2 = wz2 = 1, so m[0] = 0, m[1] = 1 and m[4] = -1: x
    // maps to y.
    const float x2 = q.x + q.x;
    const float y2 = q.y + q.y;
    const float z2 = q.z + q.z;

    const float xx2 = q.x * x2;
    const float yy2 = q.y * y2;
    const float zz2 = q.z * z2;
    const float xy2 = q.x * y2;
    const float xz2 = q.x * z2;
    const float yz2 = q.y * z2;
    const float wx2 = q.w * x2;
    const float wy2 = q.w * y2;
    const float wz2 = q.w * z2;

    float* m = dst->m;
    m[0] = 1.0f - yy2 - zz2;
    m[1] = xy2 + wz2;
    m[2] = xz2 - wy2;
    m[3] = 0.0f;
    m[4] = xy2 - wz2;
    m[5] = 1.0f - xx2 - zz2;
    m[6] = yz2 + wx2;
    m[7] = 0.0f;
    m[8] = xz2 + wy2;
    m[9] = yz2 - wx2;
    m[10] = 1.0f - xx2 - yy2;
    m[11] = 0.0f;
    m[12] = 0.0f;
    m[13] = 0.0f;
    m[14] = 0.0f;
    m[15] = 1.0f;
}

// Starting from the identity leaves the basis untouched, so only the translation column differs.
void Mat4::createTranslation(float x, float y, float z, Mat4* dst)
{
    *dst = IDENTITY;
    dst->m[12] = x;
    dst->m[13] = y;
    dst->m[14] = z;
}

bool Mat4::decompose(Vec3* scale, Quaternion* rotation, Vec3* translation) const
{
    // The translation is read straight from the last column and needs no division, so it is
    // written even when the rotation later fails.
    if (translation != nullptr) {
        *translation = Vec3(m[12], m[13], m[14]);
    }
    if (scale == nullptr && rotation == nullptr) {
        return true;
    }

    Vec3 xaxis(m[0], m[1], m[2]);
    Vec3 yaxis(m[4], m[5], m[6]);
    Vec3 zaxis(m[8], m[9], m[10]);
    // Each scale is the length of one basis column.
    const float scaleX = xaxis.length();
    const float scaleY = yaxis.length();
    float scaleZ = zaxis.length();
    // A mirrored matrix keeps its rotation proper by carrying the reflection in the z scale.
    if (determinant() < 0.0f) {
        // The sign test uses the full 4x4 determinant, which has the same sign as the 3x3 basis
        // when the bottom row is (0, 0, 0, 1).
        scaleZ = -scaleZ;
    }

    if (scale != nullptr) {
        *scale = Vec3(scaleX, scaleY, scaleZ);
    }
    if (rotation == nullptr) {
        return true;
    }

    // A near-zero scale cannot be divided by; the scale output has already been written when this
    // returns false.
    if (scaleX < kMathTolerance || scaleY < kMathTolerance || std::fabs(scaleZ) < kMathTolerance) {
        return false;
    }

    // Dividing each column by its scale leaves a pure rotation; dividing z by a negative scaleZ
    // also undoes the mirror.
    xaxis = Vec3(xaxis.x / scaleX, xaxis.y / scaleX, xaxis.z / scaleX);
    yaxis = Vec3(yaxis.x / scaleY, yaxis.y / scaleY, yaxis.z / scaleY);
    zaxis = Vec3(zaxis.x / scaleZ, zaxis.y / scaleZ, zaxis.z / scaleZ);

    // Whichever of w, x, y, z is largest is taken from its square root, so that nothing is
    // divided by a value near zero.
    const float trace = xaxis.x + yaxis.y + zaxis.z + 1.0f;
    // trace is 1 plus the rotation's trace, which equals 4w². The identity gives trace 4, s =
    // 0.25, w = 1 and x = y = z = 0.
    if (trace > kTraceTolerance) {
        // s is 1/(4w), so w = 0.25/s = sqrt(trace)/2, and the off-diagonal differences times s
        // give x, y and z.
        const float s = 0.5f / std::sqrt(trace);
        rotation->w = 0.25f / s;
        rotation->x = (yaxis.z - zaxis.y) * s;
        rotation->y = (zaxis.x - xaxis.z) * s;
        rotation->z = (xaxis.y - yaxis.x) * s;
    } else if (xaxis.x > yaxis.y && xaxis.x > zaxis.z) {
        const float s = 0.5f / std::sqrt(1.0f + xaxis.x - yaxis.y - zaxis.z);
        rotation->x = 0.25f / s;
        rotation->y = (yaxis.x + xaxis.y) * s;
        rotation->z = (zaxis.x + xaxis.z) * s;
        rotation->w = (yaxis.z - zaxis.y) * s;
    } else if (yaxis.y > zaxis.z) {
        const float s = 0.5f / std::sqrt(1.0f + yaxis.y - xaxis.x - zaxis.z);
        rotation->x = (yaxis.x + xaxis.y) * s;
        rotation->y = 0.25f / s;
        rotation->z = (zaxis.y + yaxis.z) * s;
        rotation->w = (zaxis.x - xaxis.z) * s;
    } else {
        const float s = 0.5f / std::sqrt(1.0f + zaxis.z - xaxis.x - yaxis.y);
        rotation->x = (zaxis.x + xaxis.z) * s;
        rotation->y = (zaxis.y + yaxis.z) * s;
        rotation->z = 0.25f / s;
        rotation->w = (xaxis.y - yaxis.x) * s;
    }
    return true;
}

bool Mat4::getRotation(Quaternion* rotation) const
{
    // Scale and translation are not written, but the scale is still computed internally because
    // the rotation needs it.
    return decompose(nullptr, rotation, nullptr);
}

namespace {

// The 2x2 sub-determinants of the first two columns (a) and of the last two (b), each over one
// pair of rows; both the determinant and the adjugate are built from them.
struct SubDeterminants {
    // a0..a5 pair columns 0 and 1 over the row pairs (0,1), (0,2), (0,3), (1,2), (1,3), (2,3);
    // b0..b5 pair columns 2 and 3 in the same order.
    float a0, a1, a2, a3, a4, a5;
    float b0, b1, b2, b3, b4, b5;

    explicit SubDeterminants(const float* m)
        : a0(m[0] * m[5] - m[1] * m[4]), a1(m[0] * m[6] - m[2] * m[4]), a2(m[0] * m[7] - m[3] * m[4]),
          a3(m[1] * m[6] - m[2] * m[5]), a4(m[1] * m[7] - m[3] * m[5]), a5(m[2] * m[7] - m[3] * m[6]),
          b0(m[8] * m[13] - m[9] * m[12]), b1(m[8] * m[14] - m[10] * m[12]), b2(m[8] * m[15] - m[11] * m[12]),
          b3(m[9] * m[14] - m[10] * m[13]), b4(m[9] * m[15] - m[11] * m[13]), b5(m[10] * m[15] - m[11] * m[14])
    {
    }

    // Laplace expansion over complementary row pairs: each a term is multiplied by the b term that
    // uses the other two rows. The identity has a0 = b5 = 1 and all others 0, giving 1.
    float determinant() const { return a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0; }
};

} // namespace

float Mat4::determinant() const
{
    return SubDeterminants(m).determinant();
}

bool Mat4::inverse()
{
    const SubDeterminants s(m);
    const float det = s.determinant();
    // The check comes before 1/det is taken, so m is untouched on failure.
    if (std::fabs(det) <= kMathTolerance) {
        return false;
    }

    // The adjugate is built in a separate matrix because every entry reads the original m.
    Mat4 adjugate;
    float* r = adjugate.m;
    r[0] = m[5] * s.b5 - m[6] * s.b4 + m[7] * s.b3;
    r[1] = -m[1] * s.b5 + m[2] * s.b4 - m[3] * s.b3;
    r[2] = m[13] * s.a5 - m[14] * s.a4 + m[15] * s.a3;
    r[3] = -m[9] * s.a5 + m[10] * s.a4 - m[11] * s.a3;

    r[4] = -m[4] * s.b5 + m[6] * s.b2 - m[7] * s.b1;
    r[5] = m[0] * s.b5 - m[2] * s.b2 + m[3] * s.b1;
    r[6] = -m[12] * s.a5 + m[14] * s.a2 - m[15] * s.a1;
    r[7] = m[8] * s.a5 - m[10] * s.a2 + m[11] * s.a1;

    r[8] = m[4] * s.b4 - m[5] * s.b2 + m[7] * s.b0;
    r[9] = -m[0] * s.b4 + m[1] * s.b2 - m[3] * s.b0;
    r[10] = m[12] * s.a4 - m[13] * s.a2 + m[15] * s.a0;
    r[11] = -m[8] * s.a4 + m[9] * s.a2 - m[11] * s.a0;

    r[12] = -m[4] * s.b3 + m[5] * s.b1 - m[6] * s.b0;
    r[13] = m[0] * s.b3 - m[1] * s.b1 + m[2] * s.b0;
    r[14] = -m[12] * s.a3 + m[13] * s.a1 - m[14] * s.a0;
    r[15] = m[8] * s.a3 - m[9] * s.a1 + m[10] * s.a0;

    // Scaling the adjugate by 1/det overwrites m with the inverse. For diag(2, 2, 2, 1), det = 8
    // and r[0] = 2*(2*1) = 4, giving 0.5.
    MathUtil::multiplyMatrixScalar(adjugate.m, 1.0f / det, m);
    return true;
}

Mat4 Mat4::getInversed() const
{
    Mat4 copy = *this;
    // The boolean result is not checked, so a singular copy stays as it was.
    copy.inverse();
    return copy;
}

void Mat4::transpose()
{
    MathUtil::transposeMatrix(m, m);
}

void Mat4::multiply(const Mat4& mat)
{
    // Computes this * mat: with column vectors, mat acts on a point first and the old transform
    // after it.
    MathUtil::multiplyMatrix(m, mat.m, m);
}

void Mat4::multiply(const Mat4& m1, const Mat4& m2, Mat4* dst)
{
    MathUtil::multiplyMatrix(m1.m, m2.m, dst->m);
}

void Mat4::translate(float x, float y, float z)
{
    Mat4 translation;
    createTranslation(x, y, z, &translation);
    // The translation is multiplied on the right, so it moves points in the local frame before the
    // existing transform applies.
    multiply(translation);
}

Mat4 Mat4::operator*(const Mat4& mat) const
{
    Mat4 product;
    multiply(*this, mat, &product);
    return product;
}

Mat4& Mat4::operator*=(const Mat4& mat)
{
    multiply(mat);
    return *this;
}

void Mat4::transformVector(float x, float y, float z, float w, Vec3* dst) const
{
    // Only x, y and z of the product are kept; w is neither returned nor divided by.
    MathUtil::transformVec4(m, x, y, z, w, &dst->x);
}

void Mat4::transformVector(Vec4* vector) const
{
    // The same array can be source and destination because the kernel reads all four components
    // before it writes.
    MathUtil::transformVec4(m, &vector->x, &vector->x);
}

void Mat4::transformVector(const Vec4& vector, Vec4* dst) const
{
    MathUtil::transformVec4(m, &vector.x, &dst->x);
}

} // namespace engine
