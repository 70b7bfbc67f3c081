#pragma once
// A 2D point or vector of two floats: positions, anchors, directions and texture-space offsets.

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    // Arithmetic, in place.
    void add(const Vec2& v) { x += v.x; y += v.y; }
    void subtract(const Vec2& v) { x -= v.x; y -= v.y; }
    void scale(float factor) { x *= factor; y *= factor; }

    // Arithmetic returning new values.
    constexpr Vec2 operator+(const Vec2& v) const { return Vec2(x + v.x, y + v.y); }
    constexpr Vec2 operator-(const Vec2& v) const { return Vec2(x - v.x, y - v.y); }
    constexpr Vec2 operator-() const { return Vec2(-x, -y); }
    constexpr Vec2 operator*(float factor) const { return Vec2(x * factor, y * factor); }
    constexpr Vec2 operator/(float divisor) const { return Vec2(x / divisor, y / divisor); }
    Vec2& operator+=(const Vec2& v) { add(v); return *this; }
    Vec2& operator-=(const Vec2& v) { subtract(v); return *this; }
    Vec2& operator*=(float factor) { scale(factor); return *this; }

    // Exact comparison; use `equals` where rounding may have crept in.
    constexpr bool operator==(const Vec2& v) const { return x == v.x && y == v.y; }
    constexpr bool operator!=(const Vec2& v) const { return !(*this == v); }

    // Measures.
    float length() const;
    float distance(const Vec2& p) const;

    /// A copy scaled to length 1. A vector of length exactly 1 or shorter than 2e-37 (the zero
    /// vector included) comes back unchanged.
    Vec2 getNormalized() const;

    /// True when both components differ by less than FLT_EPSILON (strictly).
    bool equals(const Vec2& p) const;

    /// This point rotated counter-clockwise about `pivot` by `angleRadians`.
    Vec2 rotateByAngle(const Vec2& pivot, float angleRadians) const;

    /// Whether the infinite lines AB and CD cross. On true, `s` (when given) receives the hit's
    /// parameter along AB (A + s*(B - A)) and `t` the one along CD. Degenerate lines (A == B or
    /// C == D exactly) and parallel or coincident lines give false and leave `s` and `t` alone.
    static bool isLineIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D,
                                float* s = nullptr, float* t = nullptr);

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_TOP_LEFT;
};

// Constant-initialised so that other files' static initialisers can already read them.
inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_LEFT{0.0f, 1.0f};

} // namespace engine
