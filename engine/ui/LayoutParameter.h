#pragma once
// LayoutParameter: what a widget asks of the layout container that arranges it: the space kept
// around it, and the kind of arrangement the rest of the parameter is for. The linear kind adds
// a gravity for rows and columns; the relative kind places a widget against its container or a
// named sibling.

#include "engine/foundation/Ref.h"

#include <string>

namespace engine::ui {

/// Space kept around a widget, in points.
struct Margin {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    Margin() = default;
    Margin(float leftPoints, float topPoints, float rightPoints, float bottomPoints)
        : left(leftPoints), top(topPoints), right(rightPoints), bottom(bottomPoints) {}
    bool operator==(const Margin& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

/// The base of every kind of layout parameter; never made as itself. A widget keeps one
/// parameter per type and files it under `getType`. Each kind makes its own instances
/// (`createCloneInstance`) and copies its own fields (`copyProperties`), calling this class's
/// version for the margin.
class LayoutParameter : public Ref {
public:
    enum class Type : int {
        NONE = 0,
        LINEAR = 1,
        RELATIVE = 2,
    };

    Type getType() const { return type_; }
    void setMargin(const Margin& margin) { margin_ = margin; }
    const Margin& getMargin() const { return margin_; }

    /// A new, autoreleased parameter of the same kind with the same values; null when it cannot
    /// be made.
    LayoutParameter* clone();
    /// A new, autoreleased parameter of this kind with its defaults.
    virtual LayoutParameter* createCloneInstance() = 0;
    /// Takes the model's margin; kinds of their own also take their fields when the model is of
    /// their kind.
    virtual void copyProperties(LayoutParameter* model);

protected:
    explicit LayoutParameter(Type type) : type_(type) {}

private:
    Margin margin_;
    Type type_;
};

/// A place in a row or a column. A row honours only the vertical gravities (BOTTOM,
/// CENTER_VERTICAL) and a column only the horizontal ones (RIGHT, CENTER_HORIZONTAL); any other
/// value, even one outside the list, puts the widget on the axis's default edge: the top of a
/// row, the left of a column.
class LinearLayoutParameter : public LayoutParameter {
public:
    enum class LinearGravity : int {
        NONE = 0,
        LEFT = 1,
        TOP = 2,
        RIGHT = 3,
        BOTTOM = 4,
        CENTER_VERTICAL = 5,
        CENTER_HORIZONTAL = 6,
    };

    /// Zero margin, gravity NONE; autoreleased, null when it cannot be made.
    static LinearLayoutParameter* create();

    void setGravity(LinearGravity gravity) { gravity_ = gravity; }
    LinearGravity getGravity() const { return gravity_; }

    LayoutParameter* createCloneInstance() override;
    /// The gravity too, when the model is linear.
    void copyProperties(LayoutParameter* model) override;

private:
    LinearLayoutParameter() : LayoutParameter(Type::LINEAR) {}

    LinearGravity gravity_ = LinearGravity::NONE;
};

/// A place against the container (aligns 1 to 9; NONE is the top left) or against the sibling
/// whose own name equals the target name (aligns 10 to 21). A widget placed against a sibling
/// waits until that sibling is placed; one whose sibling is never placed keeps its position.
class RelativeLayoutParameter : public LayoutParameter {
public:
    enum class RelativeAlign : int {
        NONE = 0,
        PARENT_TOP_LEFT = 1,
        PARENT_TOP_CENTER = 2,
        PARENT_TOP_RIGHT = 3,
        PARENT_LEFT_CENTER = 4,
        PARENT_CENTER = 5,
        PARENT_RIGHT_CENTER = 6,
        PARENT_BOTTOM_LEFT = 7,
        PARENT_BOTTOM_CENTER = 8,
        PARENT_BOTTOM_RIGHT = 9,
        ABOVE_LEFT_ALIGNED = 10,
        ABOVE_CENTERED = 11,
        ABOVE_RIGHT_ALIGNED = 12,
        LEFT_OF_TOP_ALIGNED = 13,
        LEFT_OF_CENTERED = 14,
        LEFT_OF_BOTTOM_ALIGNED = 15,
        RIGHT_OF_TOP_ALIGNED = 16,
        RIGHT_OF_CENTERED = 17,
        RIGHT_OF_BOTTOM_ALIGNED = 18,
        BELOW_LEFT_ALIGNED = 19,
        BELOW_CENTERED = 20,
        BELOW_RIGHT_ALIGNED = 21,
    };

    /// Zero margin, align NONE, no names, not placed; autoreleased, null when it cannot be made.
    static RelativeLayoutParameter* create();

    void setAlign(RelativeAlign align) { align_ = align; }
    RelativeAlign getAlign() const { return align_; }
    /// The own name of the sibling this widget is placed against; empty for none.
    void setTargetName(const std::string& name) { targetName_ = name; }
    const std::string& getTargetName() const { return targetName_; }
    /// The name by which siblings refer to this widget.
    void setOwnName(const std::string& name) { ownName_ = name; }
    const std::string& getOwnName() const { return ownName_; }
    /// Set by the relative arrangement once it placed the widget; cleared as each one starts.
    void setPlaced(bool placed) { placed_ = placed; }
    bool isPlaced() const { return placed_; }

    LayoutParameter* createCloneInstance() override;
    /// The align and both names too, when the model is relative; never the placed flag.
    void copyProperties(LayoutParameter* model) override;

private:
    RelativeLayoutParameter() : LayoutParameter(Type::RELATIVE) {}

    RelativeAlign align_ = RelativeAlign::NONE;
    std::string targetName_;
    std::string ownName_;
    bool placed_ = false;
};

} // namespace engine::ui
