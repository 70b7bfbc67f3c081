/*
 * Turns frame times into a progress fraction: step accumulates elapsed seconds, skips the first
 * tick, divides by the duration and clamps the result to 0..1 before calling update. A zero
 * duration becomes FLT_EPSILON at init, so the division stays finite. DelayTime is a timed action
 * with no update work, and ExtraAction is an empty finite action used as padding.
 */
#include "engine/foundation/ActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <new>

namespace engine {

namespace {

// Clamps to [0, 1]; a NaN (an infinite duration run for an infinite time) counts as the end.
float clampProgress(float progress) {
    // A NaN fails this test and the next one, so it yields 1.
    if (progress <= 0.0f) {
        return 0.0f;
    }
    return progress < 1.0f ? progress : 1.0f;
}

} // namespace

ActionInterval* ActionInterval::clone() const {
    return nullptr;
}

ActionInterval* ActionInterval::reverse() const {
    return nullptr;
}

bool ActionInterval::initWithDuration(float durationSeconds) {
    // Only an exact zero is replaced; any other value is stored as given.
    durationSeconds_ = durationSeconds == 0.0f ? FLT_EPSILON : durationSeconds;
    elapsedSeconds_ = 0.0f;
    firstTick_ = true;
    return true;
}

bool ActionInterval::isDone() const {
    return elapsedSeconds_ >= durationSeconds_;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsedSeconds_ = 0.0f;
    firstTick_ = true;
}

void ActionInterval::step(float deltaSeconds) {
    if (firstTick_) {
        // The first tick reports progress 0, so a kind's starting state is applied before any time
        // is counted.
        firstTick_ = false;
        elapsedSeconds_ = 0.0f;
    } else {
        elapsedSeconds_ += deltaSeconds;
    }
    // Example: a 2 s duration with 0.5 s frames reports 0, 0.25, 0.5, 0.75 and 1, and isDone
    // becomes true on the fifth step.
    update(clampProgress(elapsedSeconds_ / std::max(durationSeconds_, FLT_EPSILON)));
}

DelayTime* DelayTime::create(float durationSeconds) {
    return createAction(new (std::nothrow) DelayTime(),
                        [durationSeconds](DelayTime* delay) { return delay->initWithDuration(durationSeconds); });
}

DelayTime* DelayTime::clone() const {
    return create(durationSeconds_);
}

DelayTime* DelayTime::reverse() const {
    return create(durationSeconds_);
}

ExtraAction* ExtraAction::create() {
    return createAction(new (std::nothrow) ExtraAction());
}

ExtraAction* ExtraAction::clone() const {
    return create();
}

ExtraAction* ExtraAction::reverse() const {
    return create();
}

} // namespace engine
