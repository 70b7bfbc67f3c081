/*
 * Drives a ProgressTimer's percentage in a straight line from its value at start to the target
 * value. Both startWithTarget and update reach the timer through timerOf, and they leave the
 * percentage alone when that gives null.
 */
#include "engine/foundation/ActionProgress.h"

#include "engine/scene/ProgressTimer.h"

#include <cassert>
#include <new>

namespace engine {

namespace {

ProgressTimer* timerOf(Node* target) {
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // A node that is not a ProgressTimer fails this assert in builds with asserts and otherwise
    // yields null, so the action changes nothing.
    assert(target == nullptr || timer != nullptr);
    return timer;
}

} // namespace

ProgressTo* ProgressTo::create(float durationSeconds, float toPercentage) {
    return createAction(new (std::nothrow) ProgressTo(), [=](ProgressTo* progress) {
        progress->toPercentage_ = toPercentage;
        return progress->initWithDuration(durationSeconds);
    });
}

ProgressTo* ProgressTo::clone() const {
    return create(durationSeconds_, toPercentage_);
}

ProgressTo* ProgressTo::reverse() const {
    return nullptr;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (ProgressTimer* timer = timerOf(target)) {
        fromPercentage_ = timer->getPercentage();
    }
}

void ProgressTo::update(float progress) {
    if (ProgressTimer* timer = timerOf(target_)) {
        // Example: from 20 to 80 at progress 0.25 sets 35.
        timer->setPercentage(fromPercentage_ + (toPercentage_ - fromPercentage_) * progress);
    }
}

} // namespace engine
