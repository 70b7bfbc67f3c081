#pragma once
// Sizes and axis-aligned rectangles: content sizes, bounding boxes, texture regions.

#include "engine/foundation/Vec2.h"

namespace engine {

/// A width and a height in floats; negative or zero values are kept as given.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float widthValue, float heightValue) : width(widthValue), height(heightValue) {}

    void setSize(float widthValue, float heightValue) { width = widthValue; height = heightValue; }

    constexpr Size operator+(const Size& s) const { return Size(width + s.width, height + s.height); }
    constexpr Size operator-(const Size& s) const { return Size(width - s.width, height - s.height); }
    constexpr Size operator*(float factor) const { return Size(width * factor, height * factor); }
    /// A zero divisor is not checked: it yields infinities or NaN.
    constexpr Size operator/(float divisor) const { return Size(width / divisor, height / divisor); }

    /// True when both components differ by less than FLT_EPSILON (strictly).
    bool equals(const Size& s) const;

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0.0f, 0.0f};

/// A rectangle given by its lower-left corner and its size. All four edges belong to it, so a
/// rectangle of zero size still contains its origin.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    constexpr Rect(const Vec2& originValue, const Size& sizeValue) : origin(originValue), size(sizeValue) {}

    void setRect(float x, float y, float width, float height);

    // Edges and centre.
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    /// Origins equal by `Vec2::equals` and sizes by `Size::equals`.
    bool equals(const Rect& r) const;
    /// True when the point lies inside or on an edge.
    bool containsPoint(const Vec2& p) const;
    /// True when the rectangles overlap or merely touch.
    bool intersectsRect(const Rect& r) const;

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace engine
