/*
 * Builds RotateBy in one of two modes kept in is3D_: the 3D mode reads and writes the node's 3D
 * rotation, and the 2D mode its skew-X and skew-Y angles. startWithTarget captures the starting
 * angles, and update offsets them linearly by the delta, so the turn is relative to where the node
 * was at start. clone and reverse rebuild in the same mode.
 */
#include "engine/foundation/ActionRotateBy.h"

#include "engine/scene/Node.h"

#include <new>

namespace engine {

RotateBy* RotateBy::create(float durationSeconds, float angleDegrees) {
    // One angle fills both skew axes, which lets update use the plain rotation setter when the
    // node's skews also match.
    return create(durationSeconds, angleDegrees, angleDegrees);
}

RotateBy* RotateBy::create(float durationSeconds, float angleXDegrees, float angleYDegrees) {
    return createAction(new (std::nothrow) RotateBy(), [&](RotateBy* rotate) {
        // z is 0 and never read in this mode.
        return rotate->initWithDuration(durationSeconds, Vec3(angleXDegrees, angleYDegrees, 0.0f), false);
    });
}

RotateBy* RotateBy::create(float durationSeconds, const Vec3& anglesDegrees) {
    return createAction(new (std::nothrow) RotateBy(), [&](RotateBy* rotate) {
        return rotate->initWithDuration(durationSeconds, anglesDegrees, true);
    });
}

bool RotateBy::initWithDuration(float durationSeconds, const Vec3& deltaAngle, bool is3D) {
    deltaAngle_ = deltaAngle;
    is3D_ = is3D;
    return ActionInterval::initWithDuration(durationSeconds);
}

RotateBy* RotateBy::clone() const {
    return is3D_ ? create(durationSeconds_, deltaAngle_) : create(durationSeconds_, deltaAngle_.x, deltaAngle_.y);
}

RotateBy* RotateBy::reverse() const {
    return is3D_ ? create(durationSeconds_, -deltaAngle_) : create(durationSeconds_, -deltaAngle_.x, -deltaAngle_.y);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (is3D_) {
        startAngle_ = target->getRotation3D();
    } else {
        // In 2D only x and y of startAngle_ are set; update never reads z in this mode.
        startAngle_.x = target->getRotationSkewX();
        startAngle_.y = target->getRotationSkewY();
    }
}

void RotateBy::update(float progress) {
    if (target_ == nullptr) {
        return;
    }
    if (is3D_) {
        target_->setRotation3D(startAngle_ + deltaAngle_ * progress);
    } else if (startAngle_.x == startAngle_.y && deltaAngle_.x == deltaAngle_.y) {
        target_->setRotation(startAngle_.x + deltaAngle_.x * progress);
    } else {
        target_->setRotationSkewX(startAngle_.x + deltaAngle_.x * progress);
        target_->setRotationSkewY(startAngle_.y + deltaAngle_.y * progress);
    }
}

} // namespace engine
