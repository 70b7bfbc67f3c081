/*
 * Holds a menu item's callback and its enabled and selected flags; activate calls the callback
 * with this item, and rect computes the item's box in its parent's space from its position,
 * content size and anchor.
 */
#include "engine/scene/MenuItem.h"

#include "engine/foundation/StringUtils.h"

namespace engine {

bool MenuItem::initWithCallback(const MenuItemCallback& callback) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    callback_ = callback;
    enabled_ = true;
    selected_ = false;
    return true;
}

std::string MenuItem::getDescription() const {
    return StringUtils::format("<MenuItem | tag = %d>", tag_);
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) {
        return;
    }
    // A copy: the callback may replace itself or drop the item's last reference while it runs.
    const MenuItemCallback callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

Rect MenuItem::rect() const {
    // Example: position (100, 50), size 80 x 20 and anchor (0.5, 0.5) give a rectangle starting at
    // (60, 40) that is 80 x 20.
    return Rect(position_.x - contentSize_.width * anchorPoint_.x, position_.y - contentSize_.height * anchorPoint_.y,
                contentSize_.width, contentSize_.height);
}

} // namespace engine
