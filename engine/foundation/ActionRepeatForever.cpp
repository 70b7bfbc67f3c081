/*
 * Wraps one retained interval action and replays it. Each step forwards the frame's time to the
 * inner action. When a pass ends, the inner action is restarted on the same target and given the
 * leftover time.
 */
#include "engine/foundation/ActionRepeatForever.h"

#include <cassert>
#include <cmath>
#include <new>

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* inner) {
    assert(inner != nullptr);
    if (inner == nullptr) {
        return nullptr;
    }
    return createAction(new (std::nothrow) RepeatForever(), [inner](RepeatForever* repeat) {
        inner->retain();
        repeat->innerAction_ = inner;
        return true;
    });
}

RepeatForever::~RepeatForever() {
    if (innerAction_ != nullptr) {
        innerAction_->release();
    }
}

RepeatForever* RepeatForever::clone() const {
    return create(innerAction_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = innerAction_->reverse();
    return reversed != nullptr ? create(reversed) : nullptr;
}

bool RepeatForever::isDone() const {
    return false;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    innerAction_->startWithTarget(target);
}

void RepeatForever::step(float deltaSeconds) {
    innerAction_->step(deltaSeconds);
    if (!innerAction_->isDone()) {
        return;
    }
    const float passSeconds = innerAction_->getDuration();
    float overshootSeconds = innerAction_->getElapsed() - passSeconds;
    // Example with a 1 s pass: inner elapsed 1.3 s leaves 0.3 s. Elapsed 3.5 s leaves 2.5 s, which
    // is cut to 0.5 s so the new pass does not finish at once.
    if (overshootSeconds > passSeconds) {
        overshootSeconds = std::fmod(overshootSeconds, passSeconds);
    }
    // Restarting resets the inner action's elapsed time, so the overshoot is measured first.
    innerAction_->startWithTarget(target_);
    innerAction_->step(0.0f);  // the new pass's first tick: progress 0
    // Only after the zero tick does the overshoot move the new pass forward.
    innerAction_->step(overshootSeconds);
}

} // namespace engine
