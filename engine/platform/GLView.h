#pragma once
// GLView: the surface the engine draws into, and the fitting of the game's design resolution onto
// it.

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Ref.h"

#include <cstdint>

namespace engine {

/// How the design resolution is fitted to the frame.
enum class ResolutionPolicy : int {
    EXACT_FIT = 0,     // each axis scaled on its own
    NO_BORDER = 1,     // the larger scale on both axes; part of the design space is cut off
    SHOW_ALL = 2,      // the smaller scale on both axes; bars around the design space
    FIXED_HEIGHT = 3,  // height kept, width follows the frame's aspect ratio
    FIXED_WIDTH = 4,   // width kept, height follows the frame's aspect ratio
    UNKNOWN = 5,
};

/// The platform-neutral half of the window. The frame size is in pixels; the design resolution,
/// visible area, viewport and scissor arguments are in design points. The director retains the
/// one view and ends it when it is purged.
class GLView : public Ref {
public:
    // Surface: supplied by the platform's subclass.

    /// Disposes of the surface; the director calls it once, at its purge.
    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    /// Presents the frame just drawn.
    virtual void swapBuffers() = 0;
    /// Lets the platform deliver pending input; called at the start of every frame.
    virtual void pollEvents() {}

    // Sizes.

    virtual const Size& getFrameSize() const { return frameSize_; }
    /// Sets both the frame size and the design size, recomputing nothing.
    virtual void setFrameSize(float width, float height);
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

    // Viewport.

    /// Sets the GL viewport to a rectangle of design points, mapped onto the frame.
    virtual void setViewPortInPoints(float x, float y, float width, float height);
    /// Where the design space lands on the frame, in pixels.
    const Rect& getViewPortRect() const { return viewPortRect_; }
    /// Pixels per design point on each axis.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Touches: `count` platform touches with their identifiers and positions in frame pixels.

    virtual void handleTouchesBegin(int count, std::intptr_t ids[], float xs[], float ys[]) = 0;
    virtual void handleTouchesMove(int count, std::intptr_t ids[], float xs[], float ys[]) = 0;
    virtual void handleTouchesEnd(int count, std::intptr_t ids[], float xs[], float ys[]) = 0;

protected:
    GLView() = default;

    /// Recomputes the scales and the viewport from the frame, the design size and the policy,
    /// then tells the director.
    void updateDesignResolutionSize();

    Size frameSize_;
    Size designResolutionSize_;
    Rect viewPortRect_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    ResolutionPolicy resolutionPolicy_ = ResolutionPolicy::UNKNOWN;
};

} // namespace engine
