/*
 * Holds one view's retained controls in the order they were added, draws them bottom to top, and
 * gives each new finger to the topmost visible control under it. The finger map then sends that
 * finger's later touches to the same control. Removing a control sets its map entries to null, so
 * those touches are still taken but reach no one.
 */
#include "engine/platform/PlatformSubviews.h"

#include "engine/platform/EAGLView.h"
#include "engine/platform/PlatformOverlay.h"
#include "engine/platform/PlatformSubview.h"

#include <algorithm>

namespace engine {

// Each remove erases the last entry and releases it, so the loop ends with the list empty.
PlatformSubviews::~PlatformSubviews() {
    while (!subviews_.empty()) {
        remove(subviews_.back());
    }
}

void PlatformSubviews::add(PlatformSubview* subview) {
    if (subview == nullptr) {
        return;
    }
    // It is retained before it leaves its old view, whose removal releases it and could otherwise
    // free it; one already on this list is thus moved to the top.
    subview->retain();
    if (subview->getSuperview() != nullptr) {
        subview->removeFromSuperview();
    }
    subviews_.push_back(subview);
    subview->setSuperview(view_);
}

void PlatformSubviews::remove(PlatformSubview* subview) {
    const auto found = std::find(subviews_.begin(), subviews_.end(), subview);
    if (found == subviews_.end()) {
        return;
    }
    subviews_.erase(found);
    for (auto& [id, owner] : fingers_) {
        if (owner == subview) {
            owner = nullptr;
        }
    }
    subview->setSuperview(nullptr);
    subview->release();
}

PlatformSubview* PlatformSubviews::firstResponder() const {
    for (PlatformSubview* subview : subviews_) {
        if (subview->isFirstResponder()) {
            return subview;
        }
    }
    return nullptr;
}

void PlatformSubviews::draw(Renderer* renderer, const Mat4& viewToWorld) const {
    const float viewHeight = view_->getFrame().size.height;
    // A subview may drop itself from the list while drawing: walk a copy.
    const std::vector<PlatformSubview*> subviews = subviews_;
    for (PlatformSubview* subview : subviews) {
        if (subview->isHidden()) {
            continue;
        }
        const Rect& frame = subview->getFrame();
        // This moves the origin to the bottom: in a view 480 points high, a frame at y 20 with
        // height 100 is drawn from y 360.
        const Rect fromBottom(frame.origin.x, viewHeight - frame.origin.y - frame.size.height, frame.size.width,
                              frame.size.height);
        subview->draw(renderer, viewToWorld, fromBottom);
    }
}

bool PlatformSubviews::takeTouch(EventTouch::EventCode phase, std::intptr_t touchId, const Vec2& location) {
    PlatformSubview* owner = nullptr;
    if (phase == EventTouch::EventCode::BEGAN) {
        // A reused id drops any stale owner before the hit test.
        fingers_.erase(touchId);
        const PlatformOverlay* overlay = PlatformOverlay::getInstanceIfCreated();
        // The touch is refused while something modal is up; the id stays unmapped, so its later
        // phases are refused too.
        if (overlay != nullptr && overlay->isModal()) {
            return false;
        }
        owner = topmostAt(location);
        if (owner == nullptr) {
            return false;
        }
        fingers_[touchId] = owner;
    } else {
        const auto found = fingers_.find(touchId);
        if (found == fingers_.end()) {
            return false;
        }
        owner = found->second;
        if (phase == EventTouch::EventCode::ENDED || phase == EventTouch::EventCode::CANCELLED) {
            fingers_.erase(found);
        }
    }
    if (owner != nullptr) {
        // Kept alive through its own handler, which may remove it from the view.
        owner->retain();
        owner->touch(phase, location);
        owner->release();
    }
    return true;
}

PlatformSubview* PlatformSubviews::topmostAt(const Vec2& location) const {
    // Reverse order visits the last added, topmost subview first.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        if (!(*it)->isHidden() && (*it)->getFrame().containsPoint(location)) {
            return *it;
        }
    }
    return nullptr;
}

} // namespace engine
