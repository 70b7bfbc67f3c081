#pragma once
// ActivitySpinner: the large white activity indicator of a progress alert: twelve spokes whose
// brightness runs round the circle, one step at a time.

#include "engine/scene/Node.h"

namespace engine {

/// Sized and placed in the units of its parent (the alert's view points). It turns only as
/// far as `advance` says, so it keeps turning whenever frames are drawn, whether or not the
/// director is paused. Creating it needs the GL context.
class ActivitySpinner : public Node {
public:
    /// Turns of the spinner per second, and the steps of one turn (one per spoke).
    static constexpr float kTurnsPerSecond = 1.0f;
    static constexpr int kSpokes = 12;

    /// A spinner filling a square of `side` points from its origin; autoreleased, or null.
    static ActivitySpinner* create(float side);

    /// Moves the spinner on by the frame's time.
    void advance(float deltaSeconds);
    /// The spoke that is brightest now, 0 at the top, counted clockwise.
    int getLeadingSpoke() const;

private:
    ActivitySpinner() = default;
    bool initWithSide(float side);

    double turnFraction_ = 0.0;  // 0..1 of the current turn
};

} // namespace engine
