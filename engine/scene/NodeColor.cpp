// The node's colour and opacity: its own (real) values, and the displayed values that cascade
// from parents that cascade.

#include "engine/scene/Node.h"

namespace engine {

namespace {
// A channel scaled by another, both 0..255, computed in double precision and truncated.
std::uint8_t modulate(std::uint8_t own, std::uint8_t parent) {
    // Example: own 200 and parent 128 give 200 * 128 / 255 = 100.39, truncated to 100; a parent of
    // 255 leaves own unchanged and a parent of 0 gives 0.
    return static_cast<std::uint8_t>(static_cast<double>(own) * parent / 255.0);
}
} // namespace

// Opacity.

void Node::setOpacity(std::uint8_t opacity) {
    // The displayed value written here is only provisional: updateCascadeOpacity at once
    // recomputes it from the parent.
    displayedOpacity_ = realOpacity_ = opacity;
    updateCascadeOpacity();
}

// Children are refreshed only while this node cascades. updateColor runs before the recursion,
// after this node's displayed value is final.
void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    displayedOpacity_ = modulate(realOpacity_, parentOpacity);
    updateColor();
    if (cascadeOpacityEnabled_) {
        for (Node* child : children_) {
            child->updateDisplayedOpacity(displayedOpacity_);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacityEnabled_ == enabled) {
        return;
    }
    cascadeOpacityEnabled_ = enabled;
    if (enabled) {
        updateCascadeOpacity();
    } else {
        disableCascadeOpacity();
    }
}

// A root, or a node whose parent does not cascade, is modulated by 255, so its displayed opacity
// equals its real one.
void Node::updateCascadeOpacity() {
    const bool parentCascades = parent_ != nullptr && parent_->isCascadeOpacityEnabled();
    updateDisplayedOpacity(parentCascades ? parent_->getDisplayedOpacity() : 255);
}

// Each child is modulated by 255, so its displayed opacity becomes its real one, and its
// descendants cascade from that. This node's updateColor is not called here.
void Node::disableCascadeOpacity() {
    displayedOpacity_ = realOpacity_;
    for (Node* child : children_) {
        child->updateDisplayedOpacity(255);
    }
}

// Colour.

void Node::setColor(const Color3B& color) {
    displayedColor_ = realColor_ = color;
    updateCascadeColor();
}

// Each channel is modulated on its own, e.g. real r 200 under a parent r of 128 displays as 100.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_.r = modulate(realColor_.r, parentColor.r);
    displayedColor_.g = modulate(realColor_.g, parentColor.g);
    displayedColor_.b = modulate(realColor_.b, parentColor.b);
    updateColor();
    if (cascadeColorEnabled_) {
        for (Node* child : children_) {
            child->updateDisplayedColor(displayedColor_);
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColorEnabled_ == enabled) {
        return;
    }
    cascadeColorEnabled_ = enabled;
    if (enabled) {
        updateCascadeColor();
    } else {
        disableCascadeColor();
    }
}

void Node::updateCascadeColor() {
    const bool parentCascades = parent_ != nullptr && parent_->isCascadeColorEnabled();
    updateDisplayedColor(parentCascades ? parent_->getDisplayedColor() : Color3B::WHITE);
}

// Unlike opacity, the node's own displayed colour stays as it is.
void Node::disableCascadeColor() {
    for (Node* child : children_) {
        child->updateDisplayedColor(Color3B::WHITE);
    }
}

Color4B Node::getDisplayedVertexColor() const {
    // The alpha channel is always the displayed opacity; only RGB is premultiplied below.
    Color4B color(displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_);
    if (isOpacityModifyRGB()) {
        // Example: displayed r 200 at opacity 128 gives alpha 0.50196, so r becomes 100.39,
        // truncated to 100.
        const float alpha = displayedOpacity_ / 255.0f;
        color.r = static_cast<std::uint8_t>(color.r * alpha);
        color.g = static_cast<std::uint8_t>(color.g * alpha);
        color.b = static_cast<std::uint8_t>(color.b * alpha);
    }
    return color;
}

} // namespace engine
