#pragma once
// ScaleFlip: mirroring a node by the sign of its scale while its users see the unsigned scale.

#include "engine/scene/Node.h"

namespace engine::ui {

/// Adds flips to a node class: the node keeps a negative scale on a flipped axis, so it draws
/// mirrored about its anchor, while the scale getters and setters speak of the unflipped value.
/// Flipping keeps the visible size; only the mirroring changes.
template <class NodeBase>
class ScaleFlip : public NodeBase {
public:
    void setScaleX(float scaleX) override { NodeBase::setScaleX(flippedX_ ? -scaleX : scaleX); }
    float getScaleX() const override { return flippedX_ ? -NodeBase::getScaleX() : NodeBase::getScaleX(); }
    void setScaleY(float scaleY) override { NodeBase::setScaleY(flippedY_ ? -scaleY : scaleY); }
    float getScaleY() const override { return flippedY_ ? -NodeBase::getScaleY() : NodeBase::getScaleY(); }
    /// X and Y through the flip-aware setters; Z as it is.
    void setScale(float scale) override {
        setScaleX(scale);
        setScaleY(scale);
        NodeBase::setScaleZ(scale);
    }
    void setScale(float scaleX, float scaleY) override {
        setScaleX(scaleX);
        setScaleY(scaleY);
    }
    /// The unflipped X factor.
    float getScale() const override { return getScaleX(); }

    virtual void setFlippedX(bool flippedX) {
        const float scaleX = getScaleX();
        flippedX_ = flippedX;
        setScaleX(scaleX);
    }
    virtual bool isFlippedX() const { return flippedX_; }
    virtual void setFlippedY(bool flippedY) {
        const float scaleY = getScaleY();
        flippedY_ = flippedY;
        setScaleY(scaleY);
    }
    virtual bool isFlippedY() const { return flippedY_; }

protected:
    ScaleFlip() = default;

private:
    bool flippedX_ = false;
    bool flippedY_ = false;
};

} // namespace engine::ui
