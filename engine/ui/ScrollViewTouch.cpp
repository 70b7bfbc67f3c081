// The scroll view's touches: which it claims, the one-finger drag with its threshold and
// damping, the two-finger pinch, and the glide that starts when a dragging finger lifts.

#include "engine/ui/ScrollView.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/foundation/Touch.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"
#include "engine/ui/AncestorVisibility.h"

#include <algorithm>
#include <cmath>

namespace engine::extension {

namespace {

// A finger must move this far (inches) before the drag moves anything.
constexpr float kDragThresholdInches = 7.0f / 160.0f;
// Beyond either end the container follows the finger at this share of its movement.
constexpr float kOutOfRangeDamping = 0.35f;
// More touches than this are refused.
constexpr std::size_t kMostTouchesHeld = 3;

// The comparisons are strict: a container exactly at an end counts as in range and is not damped.
bool outside(float value, float low, float high) {
    return value < low || value > high;
}

} // namespace

void ScrollView::setTouchEnabled(bool enabled) {
    // The current listener is removed first, so enabling twice never leaves two listeners.
    eventDispatcher_->removeEventListener(touchListener_);
    touchListener_ = nullptr;
    if (enabled) {
        touchListener_ = EventListenerTouchOneByOne::create();
        touchListener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
        touchListener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
        touchListener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
        touchListener_->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
        eventDispatcher_->addEventListenerWithSceneGraphPriority(touchListener_, this);
    } else {
        // Disabling forgets every held touch at once; a glide that is already scheduled is not
        // stopped.
        dragging_ = false;
        touchMoved_ = false;
        touches_.clear();
    }
}

bool ScrollView::isTouchInsideAncestorsVisible() const {
    return ui::areAncestorsVisible(this);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!isVisible() || !isTouchInsideAncestorsVisible()) {
        return false;
    }
    const Rect frame = getViewRect();
    // A touch is refused once three are held, once a drag has moved, or when it starts outside the
    // view's on-screen rectangle.
    if (touches_.size() >= kMostTouchesHeld || touchMoved_ || !frame.containsPoint(touch->getLocation())) {
        return false;
    }
    // A repeated begin does not add the same touch twice.
    if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end()) {
        touches_.push_back(touch);
    }
    // The first finger starts a drag from its point with no glide velocity. A second finger starts
    // a pinch from the midpoint and the container-space distance, and clears dragging_ so that
    // moves zoom. A third finger is held but neither drags nor zooms.
    if (touches_.size() == 1) {
        touchPoint_ = convertTouchToNodeSpace(touch);
        touchMoved_ = false;
        dragging_ = true;
        scrollDistance_ = Vec2::ZERO;
        touchLength_ = 0.0f;
    } else if (touches_.size() == 2) {
        touchPoint_ = (convertTouchToNodeSpace(touches_[0]) + convertTouchToNodeSpace(touches_[1])) / 2;
        touchLength_ = container_->convertTouchToNodeSpace(touches_[0])
                           .distance(container_->convertTouchToNodeSpace(touches_[1]));
        dragging_ = false;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!isVisible() || std::find(touches_.begin(), touches_.end(), touch) == touches_.end()) {
        return;
    }
    if (touches_.size() == 1 && dragging_) {
        dragTo(touches_[0]);
    } else if (touches_.size() == 2 && !dragging_) {
        const float length = container_->convertTouchToNodeSpace(touches_[0])
                                 .distance(container_->convertTouchToNodeSpace(touches_[1]));
        // The scale follows the ratio of distances: fingers 100 apart at the start and 150 now ask
        // for 1.5 times the current scale, which the zoom range then bounds.
        setZoomScale(container_->getScale() * length / touchLength_);
    }
}

void ScrollView::dragTo(Touch* touch) {
    const Vec2 point = convertTouchToNodeSpace(touch);
    Vec2 move = point - touchPoint_;
    const Vec2 lowest = minContainerOffset();
    const Vec2 highest = maxContainerOffset();
    const Vec2 position = container_->getPosition();
    const bool outsideX = outside(position.x, lowest.x, highest.x);
    const bool outsideY = outside(position.y, lowest.y, highest.y);
    float distance = 0.0f;
    // For the threshold, the distance is signed along a single axis or the full length for both
    // axes; its absolute value is taken below.
    switch (direction_) {
    case Direction::VERTICAL:
        distance = move.y;
        break;
    case Direction::HORIZONTAL:
        distance = move.x;
        break;
    case Direction::BOTH:
        distance = move.length();
        break;
    }
    // Damping applies only on the axes the direction scrolls: a 10-point step taken while beyond
    // an end moves 3.5.
    if (outsideX && direction_ != Direction::VERTICAL) {
        move.x *= kOutOfRangeDamping;
    }
    if (outsideY && direction_ != Direction::HORIZONTAL) {
        move.y *= kOutOfRangeDamping;
    }

    if (!touchMoved_) {
        const GLView* view = director_->getOpenGLView();
        // Points become inches: with a GL scale of 1 and 160 dots per inch, a 7-point move equals
        // the threshold and starts the drag.
        const float inches =
            std::fabs(distance * (view->getScaleX() + view->getScaleY()) / 2 / static_cast<float>(Device::getDPI()));
        if (inches < kDragThresholdInches) {
            return;
        }
        // The step that crosses the threshold only starts the drag.
        move = Vec2::ZERO;
    }
    // touchPoint_ advances only after the threshold is crossed, so the threshold counts from where
    // the finger went down.
    touchPoint_ = point;
    touchMoved_ = true;
    if (direction_ == Direction::HORIZONTAL) {
        move.y = 0;
    } else if (direction_ == Direction::VERTICAL) {
        move.x = 0;
    }
    // Kept as the glide's per-frame velocity in case the finger lifts now.
    scrollDistance_ = move;
    setContentOffset(container_->getPosition() + move);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    // A hidden view still lets go of the touch (the GL view frees it after this dispatch); it
    // only starts no glide.
    const bool held = std::find(touches_.begin(), touches_.end(), touch) != touches_.end();
    // Only the last held finger of a drag that has moved starts the glide; a pinch or a tap does
    // not.
    if (held && isVisible() && touches_.size() == 1 && touchMoved_) {
        schedule(selectorOf(&ScrollView::deaccelerateScrolling));
    }
    dropTouch(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    dropTouch(touch);
}

void ScrollView::dropTouch(Touch* touch) {
    // Removes every copy of the touch; a touch that is not held changes nothing.
    touches_.erase(std::remove(touches_.begin(), touches_.end(), touch), touches_.end());
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

} // namespace engine::extension
