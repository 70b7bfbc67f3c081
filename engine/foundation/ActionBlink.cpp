/*
 * Blinks a node by cutting progress into equal slices and setting visibility from the position
 * within each slice, restoring the starting visibility on stop.
 */
#include "engine/foundation/ActionBlink.h"

#include "engine/foundation/Log.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <new>

namespace engine {

Blink* Blink::create(float durationSeconds, int times) {
    return createAction(new (std::nothrow) Blink(), [=](Blink* blink) {
        // A negative count is logged and fails initialisation, so create makes no action.
        if (times < 0) {
            logError("Blink: negative blink count %d", times);
            return false;
        }
        blink->times_ = times;
        return blink->initWithDuration(durationSeconds);
    });
}

Blink* Blink::clone() const {
    return create(durationSeconds_, times_);
}

Blink* Blink::reverse() const {
    return create(durationSeconds_, times_);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startVisibility_ = target->isVisible();
}

void Blink::stop() {
    if (target_ != nullptr) {
        target_->setVisible(startVisibility_);
    }
    ActionInterval::stop();
}

void Blink::update(float progress) {
    // On the final step visibility stays as the previous step left it; stop restores it.
    if (target_ == nullptr || isDone()) {
        return;
    }
    // Example: 3 blinks give slices of 1/3. At progress 0.1 the remainder 0.1 is below 1/6, so the
    // node is hidden; at 0.25 the remainder 0.25 is above it, so the node is shown.
    const float slice = 1.0f / static_cast<float>(times_);
    target_->setVisible(std::fmod(progress, slice) > slice / 2.0f);
}

} // namespace engine
