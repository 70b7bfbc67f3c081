/*
 * Moves a target node every step so that a followed node appears at the window centre, placing the
 * target at half the window size minus the followed node's position. With a world rectangle,
 * creation precomputes the range of target positions that keeps the rectangle covering the window,
 * and step clamps into it. The action retains the followed node and ends when that node stops
 * running.
 */
#include "engine/foundation/ActionFollow.h"

#include "engine/foundation/Director.h"
#include "engine/scene/Node.h"

#include <cassert>
#include <new>

namespace engine {

namespace {

// Orders the bounds first, so a range given upside down still clamps.
float clampBetween(float value, float bound1, float bound2) {
    const float low = bound1 < bound2 ? bound1 : bound2;
    const float high = bound1 < bound2 ? bound2 : bound1;
    if (value < low) {
        return low;
    }
    return value < high ? value : high;
}

} // namespace

Follow* Follow::create(Node* followed, const Rect& worldRect) {
    assert(followed != nullptr);
    if (followed == nullptr) {
        return nullptr;
    }
    return createAction(new (std::nothrow) Follow(),
                        [followed, &worldRect](Follow* follow) { return follow->initWithTarget(followed, worldRect); });
}

bool Follow::initWithTarget(Node* followed, const Rect& worldRect) {
    followed->retain();
    followedNode_ = followed;
    worldRect_ = worldRect;
    // A rectangle equal to Rect::ZERO turns clamping off.
    boundarySet_ = !worldRect.equals(Rect::ZERO);
    boundaryFullyCovered_ = false;

    const Size& winSize = Director::getInstance()->getWinSize();
    fullScreenSize_ = Vec2(winSize.width, winSize.height);
    halfScreenSize_ = fullScreenSize_ * 0.5f;

    if (boundarySet_) {
        // Example: a 960-wide window and a world from x 0 with width 2000 give left -1040 and
        // right 0, so the target can shift at most 1040 points to the left.
        leftBoundary_ = -((worldRect.origin.x + worldRect.size.width) - fullScreenSize_.x);
        rightBoundary_ = -worldRect.origin.x;
        topBoundary_ = -worldRect.origin.y;
        bottomBoundary_ = -((worldRect.origin.y + worldRect.size.height) - fullScreenSize_.y);

        // A world narrower (lower) than the window: pin that axis to the middle.
        if (rightBoundary_ < leftBoundary_) {
            // Example: a 640-wide world at x 0 in a 960 window gives left 320 and right 0; both
            // become 160, so that axis is held centred.
            rightBoundary_ = leftBoundary_ = (leftBoundary_ + rightBoundary_) / 2.0f;
        }
        if (topBoundary_ < bottomBoundary_) {
            topBoundary_ = bottomBoundary_ = (topBoundary_ + bottomBoundary_) / 2.0f;
        }
        // With both axes pinned, step does no work at all.
        if (topBoundary_ == bottomBoundary_ && leftBoundary_ == rightBoundary_) {
            boundaryFullyCovered_ = true;
        }
    }
    return true;
}

Follow::~Follow() {
    if (followedNode_ != nullptr) {
        followedNode_->release();
    }
}

Follow* Follow::clone() const {
    return create(followedNode_, worldRect_);
}

Follow* Follow::reverse() const {
    return clone();
}

bool Follow::isDone() const {
    // The followed node is retained, so reading it stays valid after it leaves the scene.
    return !followedNode_->isRunning();
}

void Follow::step(float) {
    if (target_ == nullptr || (boundarySet_ && boundaryFullyCovered_)) {
        return;
    }
    const Vec2 position = halfScreenSize_ - followedNode_->getPosition();
    if (boundarySet_) {
        target_->setPosition(clampBetween(position.x, leftBoundary_, rightBoundary_),
                             clampBetween(position.y, bottomBoundary_, topBoundary_));
    } else {
        target_->setPosition(position);
    }
}

} // namespace engine
