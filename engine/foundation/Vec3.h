#pragma once
// A 3D point or vector of three floats: 3D positions, camera axes, scales from a decomposition.

namespace engine {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    // Arithmetic, in place.
    void add(const Vec3& v) { x += v.x; y += v.y; z += v.z; }
    void subtract(const Vec3& v) { x -= v.x; y -= v.y; z -= v.z; }
    void scale(float factor) { x *= factor; y *= factor; z *= factor; }
    void negate() { x = -x; y = -y; z = -z; }

    // Arithmetic returning new values.
    constexpr Vec3 operator+(const Vec3& v) const { return Vec3(x + v.x, y + v.y, z + v.z); }
    constexpr Vec3 operator-(const Vec3& v) const { return Vec3(x - v.x, y - v.y, z - v.z); }
    constexpr Vec3 operator-() const { return Vec3(-x, -y, -z); }
    constexpr Vec3 operator*(float factor) const { return Vec3(x * factor, y * factor, z * factor); }

    // Exact comparison.
    constexpr bool operator==(const Vec3& v) const { return x == v.x && y == v.y && z == v.z; }
    constexpr bool operator!=(const Vec3& v) const { return !(*this == v); }

    // Measures.
    float dot(const Vec3& v) const { return x * v.x + y * v.y + z * v.z; }
    float length() const;

    /// Scales to length 1 in place. A vector of length exactly 1 or shorter than 2e-37 (the zero
    /// vector included) is left unchanged.
    void normalize();

    /// out = p - q.
    static void subtract(const Vec3& p, const Vec3& q, Vec3* out);
    /// out = p x q; `out` may be `p` or `q`.
    static void cross(const Vec3& p, const Vec3& q, Vec3* out);
};

} // namespace engine
