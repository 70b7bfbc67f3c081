/*
 * Scales a node to fixed X, Y and Z factors. startWithTarget reads the current factors and stores
 * each axis's difference to its end value, and update adds that difference times progress to the
 * start factor. Because the deltas come from the node at start, the same action can be rerun from
 * any scale.
 */
#include "engine/foundation/ActionScaleTo.h"

#include "engine/scene/Node.h"

#include <new>

namespace engine {

ScaleTo* ScaleTo::create(float durationSeconds, float scale) {
    return create(durationSeconds, scale, scale, scale);
}

ScaleTo* ScaleTo::create(float durationSeconds, float scaleX, float scaleY) {
    // Z goes to 1 rather than staying as it is, so this form also changes a node whose z factor is
    // not 1.
    return create(durationSeconds, scaleX, scaleY, 1.0f);
}

ScaleTo* ScaleTo::create(float durationSeconds, float scaleX, float scaleY, float scaleZ) {
    return createAction(new (std::nothrow) ScaleTo(), [=](ScaleTo* scale) {
        scale->endScaleX_ = scaleX;
        scale->endScaleY_ = scaleY;
        scale->endScaleZ_ = scaleZ;
        return scale->initWithDuration(durationSeconds);
    });
}

ScaleTo* ScaleTo::clone() const {
    return create(durationSeconds_, endScaleX_, endScaleY_, endScaleZ_);
}

ScaleTo* ScaleTo::reverse() const {
    return nullptr;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
    startScaleZ_ = target->getScaleZ();
    deltaX_ = endScaleX_ - startScaleX_;
    deltaY_ = endScaleY_ - startScaleY_;
    // Example: start X 2 and end X 0.5 give deltaX -1.5, so progress 0.5 sets X to 1.25.
    deltaZ_ = endScaleZ_ - startScaleZ_;
}

void ScaleTo::update(float progress) {
    if (target_ != nullptr) {
        target_->setScaleX(startScaleX_ + deltaX_ * progress);
        target_->setScaleY(startScaleY_ + deltaY_ * progress);
        target_->setScaleZ(startScaleZ_ + deltaZ_ * progress);
    }
}

} // namespace engine
