#pragma once
// GLView: the platform-neutral half of the window the engine draws into: the fitting of the
// game's design resolution onto the surface, the viewport and scissor in design points, and the
// turning of the platform's raw touches into touch events, which the platform overlay sees first.

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Ref.h"

#include <cstdint>
#include <string>

namespace engine {

class EAGLView;

/// How the design resolution is fitted to the frame.
enum class ResolutionPolicy : int {
    EXACT_FIT = 0,     // each axis scaled on its own
    NO_BORDER = 1,     // the larger scale on both axes; part of the design space is cut off
    SHOW_ALL = 2,      // the smaller scale on both axes; bars around the design space
    FIXED_HEIGHT = 3,  // height kept, width follows the frame's aspect ratio
    FIXED_WIDTH = 4,   // width kept, height follows the frame's aspect ratio
    UNKNOWN = 5,
};

/// Bits per channel of the surface the platform creates, read when the surface is made. The
/// initial record is 5/6/5/0 with a 16-bit depth buffer and no stencil; the game asks for
/// 8/8/8/8, depth 24, stencil 8.
struct GLContextAttrs {
    int redBits = 5;
    int greenBits = 6;
    int blueBits = 5;
    int alphaBits = 0;
    int depthBits = 16;
    int stencilBits = 0;
};

/// The frame size is in pixels; the design resolution, visible area, viewport and scissor
/// arguments are in design points. The director retains the one view and ends it at its purge.
///
/// Touches: the platform hands over batches of raw touches, each an opaque identifier and a
/// position in surface pixels (origin top left). A finger gets one of 15 slots from its begin to
/// its end or cancel; the slot's `Touch` belongs to the view (listeners retain one to keep it).
/// The slots are shared by every view of the process (there is one). Main thread only.
class GLView : public Ref {
public:
    // Context attributes.

    /// Replaces the process's record; the surface reads it when it is created.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // Surface: supplied by the platform's subclass.

    /// Disposes of the surface; the director calls it once, at its purge.
    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    /// Presents the frame just drawn.
    virtual void swapBuffers() = 0;
    /// Shows or hides the keyboard for typed text. The base has no keyboard and ignores it.
    virtual void setIMEKeyboardState(bool /*open*/) {}
    virtual bool windowShouldClose() { return false; }
    /// Called by the director at the start of every frame.
    virtual void pollInputEvents() { pollEvents(); }
    /// The platform's input is delivered by its own loop, so the base does nothing here.
    virtual void pollEvents() {}

    // Sizes.

    virtual const Size& getFrameSize() const { return frameSize_; }
    /// Sets both the frame size and the design size, recomputing nothing.
    virtual void setFrameSize(float width, float height);
    virtual void setFrameZoomFactor(float /*zoomFactor*/) {}
    virtual float getFrameZoomFactor() const { return 1.0f; }
    virtual void setCursorVisible(bool /*visible*/) {}
    virtual int getRetinaFactor() const { return 1; }
    /// False: the base has no surface to rescale.
    virtual bool setContentScaleFactor(float /*scaleFactor*/) { return false; }
    virtual float getContentScaleFactor() const { return 1.0f; }
    virtual bool isRetinaDisplay() const { return false; }
    /// The platform view, or null when the view has none.
    virtual EAGLView* getEAGLView() const { return nullptr; }

    /// The part of the design space that is on screen: smaller than the design size only with
    /// NO_BORDER.
    virtual Size getVisibleSize() const;
    virtual Vec2 getVisibleOrigin() const;
    virtual Rect getVisibleRect() const;
    /// Fits the design space to the frame by the policy and hands the new size to the director.
    /// A zero width or height is ignored.
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    virtual const Size& getDesignResolutionSize() const { return designResolutionSize_; }
    ResolutionPolicy getResolutionPolicy() const { return resolutionPolicy_; }

    // Viewport and scissor, given in design points and set in GL in whole pixels.

    virtual void setViewPortInPoints(float x, float y, float width, float height);
    virtual void setScissorInPoints(float x, float y, float width, float height);
    /// Asks GL whether the scissor test is on.
    virtual bool isScissorEnabled();
    /// GL's scissor box mapped back to design points.
    virtual Rect getScissorRect();
    /// Where the design space lands on the frame, in pixels.
    const Rect& getViewPortRect() const { return viewPortRect_; }
    /// Pixels per design point on each axis.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    virtual void setViewName(const std::string& viewName) { viewName_ = viewName; }
    const std::string& getViewName() const { return viewName_; }

    // Touches: `count` platform touches with their identifiers and positions in frame pixels.

    /// Begins a touch for each identifier not already down, while a slot is free.
    virtual void handleTouchesBegin(int count, std::intptr_t ids[], float xs[], float ys[]);
    virtual void handleTouchesMove(int count, std::intptr_t ids[], float xs[], float ys[]);
    /// Ends the touches, dispatches them, then releases them and frees their slots.
    virtual void handleTouchesEnd(int count, std::intptr_t ids[], float xs[], float ys[]);
    virtual void handleTouchesCancel(int count, std::intptr_t ids[], float xs[], float ys[]);
    /// Cancels every touch down, as the phone does when a system view comes up over the game:
    /// the dispatcher gets them cancelled where they are, and the platform's later events for
    /// those fingers are ignored.
    void cancelTouchesInProgress();

protected:
    GLView() = default;

    /// Recomputes the scales and the viewport from the frame, the design size and the policy,
    /// then tells the director.
    void updateDesignResolutionSize();
    /// The shared body of the end and cancel handlers; `eventCode` is the EventTouch code.
    void handleTouchesOfEndOrCancel(int eventCode, int count, std::intptr_t ids[], float xs[], float ys[]);

    Size frameSize_;
    Size designResolutionSize_;
    Rect viewPortRect_;
    std::string viewName_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    ResolutionPolicy resolutionPolicy_ = ResolutionPolicy::UNKNOWN;
};

} // namespace engine
