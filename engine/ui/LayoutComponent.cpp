/*
 * Places and sizes a node inside its parent, treating each axis separately. The rules for each
 * axis live in an AxisRules value. Most setters only store a rule; the percent-size setters also
 * resize the owner at once and re-derive that axis's margins from where the owner now stands.
 * refreshLayout reads the parent's size and the owner's anchor, position and size, and runs
 * applyAxis for width and then height. It writes the result back and calls Helper::doLayout on the
 * owner. Every step that needs the owner's parent returns early when there is no owner or no
 * parent.
 */
#include "engine/ui/LayoutComponent.h"

#include "engine/scene/Node.h"
#include "engine/ui/Helper.h"

#include <algorithm>
#include <new>

namespace engine::ui {

// A single switch shared by every component. It starts on and is only read and written through the
// static accessors.
bool LayoutComponent::layoutSystemActive_ = true;

LayoutComponent::LayoutComponent() {
    name_ = kName;
}

LayoutComponent* LayoutComponent::create() {
    // With nothrow new, a failed allocation gives null instead of throwing. A component whose init
    // fails is deleted, so the caller gets null in both cases.
    auto* component = new (std::nothrow) LayoutComponent();
    if (component != nullptr && component->init()) {
        component->autorelease();
        return component;
    }
    delete component;
    return nullptr;
}

void LayoutComponent::setPercentSizeEnabled(bool used) {
    // Both axes share one switch, so there is no way to enable percentage sizing for only one axis
    // here.
    horizontal_.sizeByPercent = used;
    vertical_.sizeByPercent = used;
}

void LayoutComponent::setWidthPercent(float fraction) {
    horizontal_.sizePercent = fraction;
    // The fraction is stored first, so it applies at the next refresh even when there is no parent
    // to size against yet.
    if (owner_ == nullptr || owner_->getParent() == nullptr) {
        return;
    }
    const Size& size = owner_->getContentSize();
    // Example: parent width 400 and fraction 0.25 give width 100, and the height is kept. The
    // margins are recomputed because the boundaries moved.
    owner_->setContentSize(Size(owner_->getParent()->getContentSize().width * fraction, size.height));
    recomputeHorizontalMargins();
}

void LayoutComponent::setHeightPercent(float fraction) {
    vertical_.sizePercent = fraction;
    if (owner_ == nullptr || owner_->getParent() == nullptr) {
        return;
    }
    const Size& size = owner_->getContentSize();
    owner_->setContentSize(Size(size.width, owner_->getParent()->getContentSize().height * fraction));
    recomputeVerticalMargins();
}

void LayoutComponent::setPercentSize(const Vec2& percent) {
    setWidthPercent(percent.x);
    setHeightPercent(percent.y);
}

void LayoutComponent::recomputeHorizontalMargins() {
    if (owner_ == nullptr || owner_->getParent() == nullptr) {
        return;
    }
    // The boundaries take the anchor into account. With x 50, anchor 0.5 and width 100, the left
    // boundary is 0 and the right boundary is 100. In a 400-wide parent that gives a left margin
    // of 0 and a right margin of 300.
    const float x = owner_->getPosition().x;
    const float anchor = owner_->getAnchorPoint().x;
    const float width = owner_->getContentSize().width;
    horizontal_.lowMargin = x - anchor * width;
    horizontal_.highMargin = owner_->getParent()->getContentSize().width - (x + (1.0f - anchor) * width);
}

void LayoutComponent::recomputeVerticalMargins() {
    if (owner_ == nullptr || owner_->getParent() == nullptr) {
        return;
    }
    const float y = owner_->getPosition().y;
    const float anchor = owner_->getAnchorPoint().y;
    const float height = owner_->getContentSize().height;
    vertical_.lowMargin = y - anchor * height;
    vertical_.highMargin = owner_->getParent()->getContentSize().height - (y + (1.0f - anchor) * height);
}

void LayoutComponent::applyAxis(const AxisRules& rules, float parentLength, float anchor, float& position,
                                float& length) const {
    // position and length are updated in place. When a rule does not apply, its value is left as
    // the caller passed it, so the owner keeps its current value on that axis.
    switch (rules.edge) {
    case Edge::None:
        // With no edge, stretching sizes by the percentage and places from the low margin. The
        // percentOnly_ mode skips this and falls through to the plain percentage rules.
        if (rules.stretch && !percentOnly_) {
            length = parentLength * rules.sizePercent;
            position = rules.lowMargin + anchor * length;
            return;
        }
        if (rules.positionByPercent) {
            position = parentLength * rules.positionPercent;
        }
        if (rules.sizeByPercent) {
            length = parentLength * rules.sizePercent;
        }
        return;
    case Edge::Low:
    case Edge::High:
        // In percentOnly_ mode, the edge cases change nothing. Edge::None is the only case in
        // which the percentages still apply.
        if (percentOnly_) {
            return;
        }
        if (rules.sizeByPercent || rules.stretch) {
            length = parentLength * rules.sizePercent;
        }
        // Example on the high edge: parent 400, high margin 20, anchor 0.5, length 100 gives
        // position 400 - (20 + 50) = 330.
        position = rules.edge == Edge::Low ? rules.lowMargin + anchor * length
                                           : parentLength - (rules.highMargin + (1.0f - anchor) * length);
        return;
    case Edge::Center:
        if (percentOnly_) {
            return;
        }
        if (rules.stretch) {
            // Margins wider than the parent leave nothing, never a negative length.
            length = std::max(parentLength - rules.lowMargin - rules.highMargin, 0.0f);
            position = rules.lowMargin + anchor * length;
            return;
        }
        if (rules.sizeByPercent) {
            length = parentLength * rules.sizePercent;
        }
        // A centred, unstretched owner is always placed by positionPercent, whether or not
        // positionByPercent is set.
        position = parentLength * rules.positionPercent;
        return;
    }
}

void LayoutComponent::refreshLayout() {
    if (!active_ || owner_ == nullptr || owner_->getParent() == nullptr) {
        return;
    }
    const Size& parentSize = owner_->getParent()->getContentSize();
    const Vec2& anchor = owner_->getAnchorPoint();
    // Working copies let both axes be computed before anything is written back. The position is
    // set before the size.
    Size size = owner_->getContentSize();
    Vec2 position = owner_->getPosition();
    applyAxis(horizontal_, parentSize.width, anchor.x, position.x, size.width);
    applyAxis(vertical_, parentSize.height, anchor.y, position.y, size.height);
    owner_->setPosition(position);
    owner_->setContentSize(size);
    // The children are refreshed only after the owner's new size is set, so they measure against
    // it.
    Helper::doLayout(owner_);
}

} // namespace engine::ui
