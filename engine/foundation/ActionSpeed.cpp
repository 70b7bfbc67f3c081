/*
 * Wraps an interval action and drives it on scaled time: step multiplies each frame's delta by the
 * factor before passing it on, while start, stop and isDone go straight to the inner action. The
 * wrapper holds one reference to the inner action from create until its destructor.
 */
#include "engine/foundation/ActionSpeed.h"

#include "engine/foundation/ActionInterval.h"

#include <cassert>
#include <new>

namespace engine {

Speed* Speed::create(ActionInterval* inner, float speed) {
    assert(inner != nullptr);
    if (inner == nullptr) {
        return nullptr;
    }
    // The lambda retains inner before storing it; the release in the destructor balances that
    // reference.
    return createAction(new (std::nothrow) Speed(), [inner, speed](Speed* action) {
        inner->retain();
        action->innerAction_ = inner;
        action->speed_ = speed;
        return true;
    });
}

Speed::~Speed() {
    if (innerAction_ != nullptr) {
        innerAction_->release();
    }
}

Speed* Speed::clone() const {
    return create(innerAction_->clone(), speed_);
}

Speed* Speed::reverse() const {
    ActionInterval* reversed = innerAction_->reverse();
    return reversed != nullptr ? create(reversed, speed_) : nullptr;
}

bool Speed::isDone() const {
    return innerAction_->isDone();
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    innerAction_->startWithTarget(target);
}

void Speed::stop() {
    innerAction_->stop();
    Action::stop();
}

void Speed::step(float deltaSeconds) {
    innerAction_->step(deltaSeconds * speed_);
}

} // namespace engine
