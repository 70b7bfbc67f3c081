#pragma once
// LayoutParameter: what a widget asks of the layout container that arranges it: the space kept
// around it, and the kind of arrangement the rest of the parameter is for.

#include "engine/foundation/Ref.h"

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

} // namespace engine::ui
