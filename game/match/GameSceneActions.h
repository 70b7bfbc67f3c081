#pragma once
// The match screen's one kind of timed step: a wait, then a call bound to the screen. Run on the
// screen (or one of its nodes), so that stopping its actions cancels the step.

#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionSequence.h"

#include <functional>

/// Autoreleased.
inline engine::Sequence* waitThenCall(float seconds, const std::function<void()>& call) {
    return engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(call), nullptr);
}
