#pragma once
// Touch: one finger on the screen, from the moment it goes down until it lifts or is cancelled.

#include "engine/foundation/Ref.h"
#include "engine/foundation/Vec2.h"

namespace engine {

/// A finger's points in design-resolution points of the view's own orientation (origin at the
/// top left). The GL view owns every Touch: it creates one when a finger goes down and releases
/// it after the dispatch of its end or cancellation, so a listener that keeps one retains it.
class Touch : public Ref {
public:
    Touch() = default;

    /// Moves the touch to (x, y) in view points. The first call also makes (x, y) the start
    /// and the previous point; later calls keep the start and shift the current point into the
    /// previous one.
    void setTouchInfo(int id, float x, float y);

    /// The slot number the GL view gave this finger, 0 to 14; fixed from its start to its end.
    int getID() const { return id_; }

    /// The current point in scene coordinates (origin at the bottom left). Needs the director's
    /// GL view.
    Vec2 getLocation() const;

    // The raw points in view coordinates (origin at the top left).
    Vec2 getLocationInView() const { return point_; }
    Vec2 getPreviousLocationInView() const { return previousPoint_; }
    Vec2 getStartLocationInView() const { return startPoint_; }

private:
    int id_ = 0;
    bool startPointCaptured_ = false;
    Vec2 startPoint_;
    Vec2 point_;
    Vec2 previousPoint_;
};

} // namespace engine
