/*
 * Builds and steps the stacking position moves: MoveBy and MoveTo set a 3D position and JumpBy a
 * 2D one, each through a StackedPosition that startWithTarget resets and that every update asks
 * for the next position. Creation goes through createAction with an init lambda. MoveTo reuses
 * MoveBy's stepping and only replaces the delta once the start position is known, so
 * startWithTarget must run before update. clone and reverse build fresh actions from the stored
 * duration and parameters.
 */
#include "engine/foundation/ActionMove.h"

#include "engine/foundation/Log.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <new>

namespace engine {

MoveBy* MoveBy::create(float durationSeconds, const Vec2& delta) {
    // A 2D delta is widened with z 0, so this move adds nothing to the node's z.
    return create(durationSeconds, Vec3(delta.x, delta.y, 0.0f));
}

MoveBy* MoveBy::create(float durationSeconds, const Vec3& delta) {
    return createAction(new (std::nothrow) MoveBy(),
                        [&](MoveBy* move) { return move->initWithDuration(durationSeconds, delta); });
}

bool MoveBy::initWithDuration(float durationSeconds, const Vec3& delta) {
    positionDelta_ = delta;
    return ActionInterval::initWithDuration(durationSeconds);
}

MoveBy* MoveBy::clone() const {
    return create(durationSeconds_, positionDelta_);
}

MoveBy* MoveBy::reverse() const {
    return create(durationSeconds_, -positionDelta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Records the start after the interval start; place later shifts it by whatever moved the node
    // since the previous step.
    position_.start(target->getPosition3D());
}

void MoveBy::update(float progress) {
    if (target_ != nullptr) {
        // Example: start (0,0), delta (100,0), progress 0.5. If the previous step placed the node
        // at (40,0) and the game has since moved it to (40,10), the start drifts to (0,10) and the
        // node goes to (50,10).
        target_->setPosition3D(position_.place(target_->getPosition3D(), positionDelta_ * progress));
    }
}

MoveTo* MoveTo::create(float durationSeconds, const Vec2& endPosition) {
    return create(durationSeconds, Vec3(endPosition.x, endPosition.y, 0.0f));
}

MoveTo* MoveTo::create(float durationSeconds, const Vec3& endPosition) {
    return createAction(new (std::nothrow) MoveTo(), [&](MoveTo* move) {
        move->endPosition_ = endPosition;
        // The delta is computed in startWithTarget from the node's position at that moment, so one
        // MoveTo can be run from anywhere.
        return move->initWithDuration(durationSeconds, Vec3());
    });
}

MoveTo* MoveTo::clone() const {
    return create(durationSeconds_, endPosition_);
}

MoveTo* MoveTo::reverse() const {
    return nullptr;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Runs after MoveBy's start so the stack is reset first. Example: node at (10,20,5) with end
    // (100,20,0) gives delta (90,0,-5).
    positionDelta_ = endPosition_ - target->getPosition3D();
}

JumpBy* JumpBy::create(float durationSeconds, const Vec2& delta, float height, int jumps) {
    return createAction(new (std::nothrow) JumpBy(), [&](JumpBy* jump) {
        if (jumps < 0) {
            logError("JumpBy: negative jump count %d", jumps);
            return false;
        }
        jump->delta_ = delta;
        jump->height_ = height;
        jump->jumps_ = jumps;
        return jump->initWithDuration(durationSeconds);
    });
}

JumpBy* JumpBy::clone() const {
    return create(durationSeconds_, delta_, height_, jumps_);
}

JumpBy* JumpBy::reverse() const {
    return create(durationSeconds_, -delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Only the 2D position is tracked, so this action never touches z.
    position_.start(target->getPosition());
}

void JumpBy::update(float progress) {
    if (target_ == nullptr) {
        return;
    }
    // Each hop is a parabola through 0 at both ends and `height` at its middle.
    const float hop = std::fmod(progress * static_cast<float>(jumps_), 1.0f);
    // Example: jumps 2, height 30, progress 0.25 gives hop 0.5 and an arc of 30·4·0.5·0.5 = 30
    // points, the top of the first hop. At progress 0.5, hop is 0 and the node is back on the
    // straight line. With 0 jumps, hop stays 0.
    const float y = height_ * 4.0f * hop * (1.0f - hop) + delta_.y * progress;
    const float x = delta_.x * progress;
    target_->setPosition(position_.place(target_->getPosition(), Vec2(x, y)));
}

} // namespace engine
