#pragma once
// PlatformScreen: what a full-screen platform screen (a sign-in sheet, a leaderboard, a
// payment sheet) implements to be presented by the platform overlay.

#include "engine/foundation/EventTouch.h"
#include "engine/foundation/Mat4.h"
#include "engine/foundation/Vec2.h"

namespace engine {

class Renderer;

/// Its owner presents it (`PlatformOverlay::presentScreen`) and dismisses it; the overlay does
/// not own it, and a screen destroyed while presented dismisses itself first. While it is up,
/// it gets every touch and the back key, unless an alert lies over it; the game gets none.
///
/// Coordinates are view points: the window's own points, origin bottom left, window size
/// `PlatformOverlay::getWindowSize()`.
class PlatformScreen {
public:
    PlatformScreen() = default;
    PlatformScreen(const PlatformScreen&) = delete;
    PlatformScreen& operator=(const PlatformScreen&) = delete;
    virtual ~PlatformScreen();

    /// Queues this frame's drawing, covering the whole window: called once per frame while
    /// presented, after the running scene. `viewToWorld` takes view points to the design space
    /// (a node tree drawn with `visit(renderer, viewToWorld, 0)` is laid out in view points).
    virtual void draw(Renderer* renderer, const Mat4& viewToWorld) = 0;
    /// One touch of a finger that went down on this screen, in view points. Every finger's
    /// touches end with ENDED or CANCELLED, unless the screen is dismissed first.
    virtual void touch(EventTouch::EventCode phase, const Vec2& location) = 0;
    /// The back key was released. Nothing by default.
    virtual void backKey() {}
};

} // namespace engine
