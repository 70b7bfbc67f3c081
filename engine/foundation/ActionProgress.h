#pragma once
// ProgressTo: takes a progress timer's percentage to a given value over time.

#include "engine/foundation/ActionInterval.h"

namespace engine {

/// Takes its target's percentage (0..100) from its value at start to `toPercentage`. The target
/// must be a `ProgressTimer`. Not reversible.
class ProgressTo final : public ActionInterval {
public:
    static ProgressTo* create(float durationSeconds, float toPercentage);

    ProgressTo* clone() const override;
    /// Null.
    ProgressTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    ProgressTo() = default;

    float toPercentage_ = 0.0f;
    float fromPercentage_ = 0.0f;
};

} // namespace engine
