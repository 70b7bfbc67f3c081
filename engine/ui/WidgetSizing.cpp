// The widget's size and position, absolute or as fractions of its parent's content size.

#include "engine/ui/Widget.h"

#include "engine/ui/LayoutComponent.h"

namespace engine::ui {

namespace {

/// part / whole per axis; 0 on an axis where the whole is not positive.
Vec2 fractionOf(const Size& part, const Size& whole) {
    // Example: a part of 50 by 30 against a whole of 200 by 0 gives (0.25, 0).
    return Vec2(whole.width > 0 ? part.width / whole.width : 0.0f,
                whole.height > 0 ? part.height / whole.height : 0.0f);
}

/// The position as fractions of the parent's size; none at all when the parent has no area.
Vec2 positionFraction(const Vec2& position, const Size& parentSize) {
    // Both axes must be positive: a parent 100 wide but 0 tall gives (0, 0) on both axes.
    if (parentSize.width <= 0 || parentSize.height <= 0) {
        return Vec2::ZERO;
    }
    return Vec2(position.x / parentSize.width, position.y / parentSize.height);
}

Size scaledBy(const Size& whole, const Vec2& fraction) {
    return Size(whole.width * fraction.x, whole.height * fraction.y);
}

} // namespace

Widget* Widget::getWidgetParent() const {
    return dynamic_cast<Widget*>(parent_);
}

Size Widget::referenceSize() const {
    // A parent widget's size is its content size too.
    return parent_ != nullptr ? parent_->getContentSize() : Size::ZERO;
}

void Widget::setContentSize(const Size& size) {
    // The requested size is applied first, so getVirtualRendererSize, which in the base reads the
    // content size, already sees it when the ignore rule runs.
    ProtectedNode::setContentSize(size);
    requestedSize_ = size;
    if (ignoreSize_) {
        ProtectedNode::setContentSize(getVirtualRendererSize());
    }
    // Percentages are refreshed only while running; off-stage the stored sizePercent_ is kept for
    // updateSizeAndPosition to use.
    if (running_) {
        sizePercent_ = fractionOf(requestedSize_, referenceSize());
    }
    onSizeChanged();
}

void Widget::setSizePercent(const Vec2& percent) {
    if (layoutComponentEnabled_) {
        if (LayoutComponent* component = ensureLayoutComponent()) {
            component->setPercentSizeEnabled(true);
            component->setPercentSize(percent);
            component->refreshLayout();
        }
        return;
    }
    sizePercent_ = percent;
    Size candidate = requestedSize_;
    // Off-stage the percentage is only stored. While running, a percent of (0.5, 0.25) under a 400
    // by 200 parent gives a requested size of 200 by 50.
    if (running_) {
        candidate = scaledBy(referenceSize(), percent);
    }
    ProtectedNode::setContentSize(ignoreSize_ ? getVirtualRendererSize() : candidate);
    requestedSize_ = candidate;
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    if (ignore == ignoreSize_) {
        return;
    }
    ignoreSize_ = ignore;
    // Going through setContentSize refreshes the percentages and the children; turning ignore off
    // restores the size requested earlier.
    setContentSize(ignore ? getVirtualRendererSize() : requestedSize_);
}

void Widget::setPosition(const Vec2& position) {
    const Widget* parent = getWidgetParent();
    // Only a widget parent feeds the percentage; under a plain node parent positionPercent_ keeps
    // its old value.
    if (running_ && parent != nullptr) {
        positionPercent_ = positionFraction(position, parent->getContentSize());
    }
    ProtectedNode::setPosition(position);
}

void Widget::updateSizeAndPosition(const Size& parentSize) {
    // For ABSOLUTE the requested size wins and the percentage is derived from it; for PERCENT the
    // percentage wins and the requested size is derived from it.
    if (sizeType_ == SizeType::ABSOLUTE) {
        ProtectedNode::setContentSize(ignoreSize_ ? getVirtualRendererSize() : requestedSize_);
        sizePercent_ = fractionOf(requestedSize_, parentSize);
    } else {
        const Size candidate = scaledBy(parentSize, sizePercent_);
        ProtectedNode::setContentSize(ignoreSize_ ? getVirtualRendererSize() : candidate);
        requestedSize_ = candidate;
    }

    Vec2 position = getPosition();
    if (positionType_ == PositionType::ABSOLUTE) {
        positionPercent_ = positionFraction(position, parentSize);
    } else {
        // A PERCENT position of (0.5, 0.5) in a 300 by 100 parent gives the position (150, 50).
        position = Vec2(parentSize.width * positionPercent_.x, parentSize.height * positionPercent_.y);
    }
    setPosition(position);
}

void Widget::onSizeChanged() {
    for (Node* child : children_) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            widget->updateSizeAndPosition(contentSize_);
        }
    }
}

LayoutComponent* Widget::ensureLayoutComponent() {
    if (auto* component = dynamic_cast<LayoutComponent*>(getComponent(LayoutComponent::kName))) {
        return component;
    }
    LayoutComponent* component = LayoutComponent::create();
    if (component != nullptr) {
        addComponent(component);
    }
    return component;
}

float Widget::leftEdge() const {
    // With anchor (0.5, 0.5), position (100, 40) and size 60 by 20, the edges are left 70, bottom
    // 30, right 130 and top 50.
    return getPosition().x - anchorPoint_.x * contentSize_.width;
}

float Widget::bottomEdge() const {
    return getPosition().y - anchorPoint_.y * contentSize_.height;
}

float Widget::rightEdge() const {
    return leftEdge() + contentSize_.width;
}

float Widget::topEdge() const {
    return bottomEdge() + contentSize_.height;
}

} // namespace engine::ui
