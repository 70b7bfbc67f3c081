#pragma once
// ProgressTimer: shows part of a sprite according to a percentage, as a pie slice swept around a
// centre point (radial) or as a rectangle growing from a centre point (bar).

#include "engine/foundation/Color.h"
#include "engine/foundation/Mat4.h"
#include "engine/foundation/Vec2.h"
#include "engine/foundation/VertexTypes.h"
#include "engine/rendering/CustomCommand.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

namespace engine {

class Renderer;
class Sprite;

/// The timer never draws its sprite as a node: it borrows the sprite's texture, texture
/// coordinates, quad corners, colour and blend function and draws its own vertex list (a
/// triangle fan for radial, triangle strips for bar) with one custom command. The sprite need
/// not be in any tree.
///
/// Points inside the sprite are given in its unit square: (0, 0) bottom-left, (1, 1) top-right.
/// Percentages run from 0 to 100. Retained: the sprite. Main thread only.
class ProgressTimer : public Node {
public:
    enum class Type : std::int32_t {
        /// A pie slice swept clockwise from the top middle around the midpoint.
        RADIAL = 0,
        /// A rectangle growing from the midpoint along the axes the bar change rate selects.
        BAR = 1,
    };

    /// Null only when allocation fails; else autoreleased. A null sprite gives a timer that
    /// draws nothing until it gets one.
    static ProgressTimer* create(Sprite* sprite);

    ~ProgressTimer() override;

    /// Percentage 0, radial, midpoint (0.5, 0.5), bar change rate (1, 1), anchor (0.5, 0.5).
    bool initWithSprite(Sprite* sprite);

    // Progress.

    /// Clamped to [0, 100]; a change rebuilds the vertices.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    /// A change drops the vertices; they are rebuilt at the next percentage change.
    void setType(Type type);
    Type getType() const { return type_; }
    /// Clamped per component to [0, 1]. Takes effect at the next percentage change, and then a
    /// radial fan whose vertex count stays the same moves only its last vertex, so set the
    /// midpoint before the first percentage.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    /// Bar only: per axis, 1 grows with the percentage, 0 stays full. Takes effect at the next
    /// percentage change.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    /// Reversed: the radial sweep runs counter-clockwise from the top, and the bar shows the
    /// sprite to the left and right of the growing rectangle instead of inside it. A change
    /// drops the vertices.
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return reverseDirection_; }

    // Sprite.

    /// The content size becomes the sprite's (zero for none) and the vertices are dropped.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }

    // Colour and opacity are the sprite's. Without a sprite the setters do nothing and the
    // getters answer white and 255.

    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override;
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override;

    // Drawing.

    /// Queues the custom command; nothing without a sprite or vertices.
    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    using Node::draw;
    /// The vertex list as last built, in the sprite's own space: empty until a percentage is
    /// set, and after a change of type, sprite or direction.
    const std::vector<V2F_C4B_T2F>& getVertices() const { return vertices_; }

    /// Corner `index` (0..3) of the unit square in the radial sweep's order: clockwise from the
    /// top right, or counter-clockwise from the top left when reversed; (0, 0) for any other index.
    static Vec2 cornerAlphaPoint(int index, bool reverseDirection);

protected:
    ProgressTimer() = default;

    /// Every vertex takes the sprite's displayed colour and opacity, as its quad holds them.
    void updateColor() override;

private:
    void updateProgress();
    void updateRadial();
    void updateBar();
    /// Puts the vertex at a point of the sprite's unit square: its position on the sprite's quad
    /// and its texture coordinate. The colour stays.
    void place(V2F_C4B_T2F& vertex, const Vec2& alphaPoint) const;
    Vec2 textureCoordFromAlphaPoint(Vec2 alphaPoint) const;
    Vec2 vertexFromAlphaPoint(const Vec2& alphaPoint) const;
    void onDraw(const Mat4& transform);

    Type type_ = Type::RADIAL;
    Vec2 midpoint_;
    Vec2 barChangeRate_;
    float percentage_ = 0.0f;
    Sprite* sprite_ = nullptr;  // retained
    std::vector<V2F_C4B_T2F> vertices_;
    CustomCommand customCommand_;
    bool reverseDirection_ = false;
};

} // namespace engine
