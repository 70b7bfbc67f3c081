#pragma once
// RepeatForever: runs an interval action again and again until it is stopped from outside.

#include "engine/foundation/ActionInterval.h"

namespace engine {

/// Restarts its inner action each time a pass ends, carrying the pass's overshoot into the next
/// one. Never done: the action manager drops it only when the node's actions are stopped. Its
/// duration stays 0 and it ignores `update`, so inside a Sequence or Spawn it does nothing.
class RepeatForever final : public ActionInterval {
public:
    /// Retains `inner`, which must be given.
    static RepeatForever* create(ActionInterval* inner);

    ~RepeatForever() override;

    RepeatForever* clone() const override;
    /// Repeats the inner action's reverse; null when that cannot be reversed.
    RepeatForever* reverse() const override;
    bool isDone() const override;
    /// The interval start, then the inner action's.
    void startWithTarget(Node* target) override;
    void step(float deltaSeconds) override;

private:
    RepeatForever() = default;

    ActionInterval* innerAction_ = nullptr;  // retained
};

} // namespace engine
