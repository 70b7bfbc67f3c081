#pragma once
// Speed: runs an interval action faster or slower than the frame clock.

#include "engine/foundation/Action.h"

namespace engine {

class ActionInterval;

/// Steps its inner action with the frame time multiplied by a factor (2: twice as fast; 0: the
/// inner action never advances). Starting it restarts the inner action; it is done when the
/// inner action is. Driven only through `step`.
class Speed final : public Action {
public:
    /// Retains `inner`, which must be given.
    static Speed* create(ActionInterval* inner, float speed);

    ~Speed() override;

    /// A Speed around a clone of the inner action, with the same factor.
    Speed* clone() const override;
    /// A Speed around the inner action's reverse; null when that cannot be reversed.
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    /// Stops the inner action, then forgets the target.
    void stop() override;
    void step(float deltaSeconds) override;

private:
    Speed() = default;

    float speed_ = 1.0f;
    ActionInterval* innerAction_ = nullptr;  // retained
};

} // namespace engine
