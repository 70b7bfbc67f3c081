#pragma once
// Blink: toggles a node's visibility a number of times and puts it back as it was.

#include "engine/foundation/ActionInterval.h"

namespace engine {

/// Splits its duration into `times` equal slices; the target is hidden in the first half of
/// each slice and shown in the second. Stopping it (at the end or early) restores the
/// visibility it found at start.
class Blink final : public ActionInterval {
public:
    /// Null for a negative count; 0 blinks keeps the target hidden until the action stops.
    static Blink* create(float durationSeconds, int times);

    Blink* clone() const override;
    /// The same blinking.
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    /// Restores the visibility found at start, then forgets the target.
    void stop() override;
    void update(float progress) override;

private:
    Blink() = default;

    int times_ = 0;
    bool startVisibility_ = true;
};

} // namespace engine
