#pragma once
// PlatformSubview: a platform control laid over the GL view (a text field, a web panel), drawn by
// our own code after the scene and before the alerts, and pressed before the engine hears a touch.
//
// What it does not do on Linux: subviews have no subviews of their own, no transforms, no
// animation and no gestures; a press is one finger's down, moves and up inside the frame.

#include "engine/foundation/EventTouch.h"
#include "engine/foundation/Geometry.h"
#include "engine/foundation/Mat4.h"
#include "engine/foundation/Ref.h"

namespace engine {

class EAGLView;
class Renderer;

/// The frame is in view points with the origin at the view's top left, as the phone places its
/// views. A subview is retained by the view it is added to; the view is not retained back.
/// Main thread only.
class PlatformSubview : public Ref {
public:
    // Geometry and visibility.

    const Rect& getFrame() const { return frame_; }
    virtual void setFrame(const Rect& frame) { frame_ = frame; }
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden) { hidden_ = hidden; }

    // The view it lies on.

    /// Null while it is on no view.
    EAGLView* getSuperview() const { return superview_; }
    /// Leaves its view, which releases it; nothing when it is on none.
    void removeFromSuperview();
    /// Called by the view's subview list only.
    void setSuperview(EAGLView* superview) { superview_ = superview; }

    // Responding: only a text field ever holds the text input.

    virtual bool isFirstResponder() const { return false; }
    virtual bool resignFirstResponder() { return false; }

    // Drawing and touches, from the view's subview list, while not hidden.

    /// Queues this frame's drawing in `frameFromBottom` (the frame with its origin at the view's
    /// bottom left). `viewToWorld` takes view points to the design space, origin bottom left.
    virtual void draw(Renderer* renderer, const Mat4& viewToWorld, const Rect& frameFromBottom) = 0;
    /// One touch of a finger that went down inside the frame; `location` in view points from the
    /// top left. Every such finger ends with ENDED or CANCELLED. Nothing by default.
    virtual void touch(EventTouch::EventCode /*phase*/, const Vec2& /*location*/) {}

protected:
    PlatformSubview() = default;

private:
    Rect frame_;
    bool hidden_ = false;
    EAGLView* superview_ = nullptr;  // not retained
};

} // namespace engine
