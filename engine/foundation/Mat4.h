#pragma once
// A 4x4 float matrix in column-major order: projections, views, node and model-view transforms.

#include "engine/foundation/Quaternion.h"
#include "engine/foundation/Vec3.h"
#include "engine/foundation/Vec4.h"

namespace engine {

class Mat4 {
public:
    /// Column-major: m[0..3] is the first column, m[12], m[13], m[14] the translation. A point
    /// transforms as a column vector: x' = m[0]*x + m[4]*y + m[8]*z + m[12]*w.
    float m[16];

    /// The identity.
    constexpr Mat4() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
    /// The sixteen elements in column-major order (the first four are the first column).
    constexpr Mat4(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
                   float m8, float m9, float m10, float m11, float m12, float m13, float m14, float m15)
        : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15} {}

    // Factories; each overwrites `dst` (createPerspective excepted, see there).
    static void createLookAt(const Vec3& eye, const Vec3& target, const Vec3& up, Mat4* dst);
    static void createLookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ,
                             float upX, float upY, float upZ, Mat4* dst);
    /// When the half-angle is a multiple of pi/2 (a field of view of 0 or 180 degrees), `dst` is
    /// left exactly as it was.
    static void createPerspective(float fieldOfViewDegrees, float aspectRatio, float zNear, float zFar, Mat4* dst);
    /// No bound is checked: equal bounds give infinities.
    static void createOrthographicOffCenter(float left, float right, float bottom, float top, float zNear,
                                            float zFar, Mat4* dst);
    /// The rotation of a unit quaternion.
    static void createRotation(const Quaternion& q, Mat4* dst);
    static void createTranslation(float x, float y, float z, Mat4* dst);

    // Decomposition and inversion.
    /// Splits into scale, rotation and translation; each output may be null. The z scale is
    /// negative when the matrix mirrors. Returns false, with the rotation unwritten, when a
    /// rotation is asked for and an axis is degenerate (length below 2e-37).
    bool decompose(Vec3* scale, Quaternion* rotation, Vec3* translation) const;
    bool getRotation(Quaternion* rotation) const;
    float determinant() const;
    /// Inverts in place. A singular matrix (|determinant| <= 2e-37) gives false and is left as is.
    bool inverse();
    /// An inverted copy; a singular matrix comes back unchanged.
    Mat4 getInversed() const;
    void transpose();

    // Products.
    /// this = this * mat.
    void multiply(const Mat4& mat);
    /// dst = m1 * m2; `dst` may be either operand.
    static void multiply(const Mat4& m1, const Mat4& m2, Mat4* dst);
    /// this = this * translation(x, y, z).
    void translate(float x, float y, float z);
    Mat4 operator*(const Mat4& mat) const;
    Mat4& operator*=(const Mat4& mat);

    // Transforming vectors: with w = 1 a point, with w = 0 a direction.
    /// dst = the first three components of this * (x, y, z, w).
    void transformVector(float x, float y, float z, float w, Vec3* dst) const;
    void transformVector(Vec4* vector) const;
    void transformVector(const Vec4& vector, Vec4* dst) const;

    static const Mat4 IDENTITY;
};

// Constant-initialised so that other files' static initialisers can already read it.
inline constexpr Mat4 Mat4::IDENTITY{};

} // namespace engine
