#pragma once
// GLViewImpl: the engine's GL view on its platform view: it reports the view's pixel size as the
// frame, forwards presents and keyboard requests to it, and turns the GL context attributes into
// the formats of new surfaces.

#include "engine/platform/GLView.h"
#include "engine/rendering/GLCalls.h"

#include <string>

namespace engine {

class EAGLView;

class GLViewImpl : public GLView {
public:
    // Formats of new surfaces.

    /// Raises the surface formats from the context attributes: 8/8/8/8 colour gives
    /// "EAGLColorFormatRGBA8", depth 24 with stencil 8 gives GL_DEPTH24_STENCIL8_OES. A format
    /// is never set back to a lower one.
    static void convertAttrs();
    /// "EAGLColorFormat565" until raised.
    static const std::string& getSurfacePixelFormat();
    /// GL_DEPTH_COMPONENT16 until raised.
    static GLenum getSurfaceDepthFormat();

    // Creation; each view is autoreleased.

    /// On a view that the caller keeps (the application host): not retained here. The frame
    /// and design sizes become the view's size in pixels. Null for a null view.
    static GLViewImpl* createWithEAGLView(EAGLView* view);
    /// On a new full-screen view of the current formats, owned by the GL view. Null when the
    /// surface cannot be made. The name is not recorded.
    static GLViewImpl* create(const std::string& viewName);
    bool initWithFullScreen(const std::string& viewName);
    /// Makes a view of the rectangle (points) with the current formats; false when the surface
    /// cannot be made.
    bool initWithRect(const std::string& viewName, const Rect& rect);

    // Surface.

    /// Destroys the frame driver, takes the view off screen and releases this GL view (the
    /// director's reference).
    void end() override;
    bool isOpenGLReady() override { return eaglView_ != nullptr; }
    void swapBuffers() override;
    /// Opens or closes the text input of the view.
    void setIMEKeyboardState(bool open) override;
    /// Scale X and Y become the factor, and the view is laid out again. True.
    bool setContentScaleFactor(float scaleFactor) override;
    float getContentScaleFactor() const override;
    bool isRetinaDisplay() const override { return getContentScaleFactor() == 2.0f; }
    EAGLView* getEAGLView() const override { return eaglView_; }

private:
    GLViewImpl() = default;
    ~GLViewImpl() override;

    void adoptViewSize();

    EAGLView* eaglView_ = nullptr;
    bool ownsView_ = false;  // made by initWithRect: one reference, handed to the pool with this view
};

} // namespace engine
