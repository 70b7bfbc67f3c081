/*
 * Binds the platform-neutral GLView to an EAGLView. The two creation paths either wrap a view the
 * caller keeps or make and own a full-screen one, and both take the frame size from the view's
 * pixel size. Surface formats live in file-scope variables that convertAttrs can only raise.
 * initWithRect calls it just before making the surface, so the latest context attributes apply.
 * Presents, keyboard requests and the content scale are forwarded to the view.
 */
#include "engine/platform/GLViewImpl.h"

#include "engine/platform/DirectorCaller.h"
#include "engine/platform/EAGLView.h"
#include "host/window/DeviceSettings.h"

#include <new>

namespace engine {

namespace {
// The formats the next surface is made with.
std::string surfacePixelFormat = EAGLView::kEAGLColorFormatRGB565;
GLenum surfaceDepthFormat = GL_DEPTH_COMPONENT16;
} // namespace

void GLViewImpl::convertAttrs() {
    const GLContextAttrs attrs = GLView::getGLContextAttrs();
    if (attrs.redBits == 8 && attrs.greenBits == 8 && attrs.blueBits == 8 && attrs.alphaBits == 8) {
        surfacePixelFormat = EAGLView::kEAGLColorFormatRGBA8;
    }
    if (attrs.depthBits == 24 && attrs.stencilBits == 8) {
        surfaceDepthFormat = GL_DEPTH24_STENCIL8_OES;
    }
}

const std::string& GLViewImpl::getSurfacePixelFormat() {
    return surfacePixelFormat;
}

GLenum GLViewImpl::getSurfaceDepthFormat() {
    return surfaceDepthFormat;
}

GLViewImpl* GLViewImpl::createWithEAGLView(EAGLView* view) {
    if (view == nullptr) {
        return nullptr;
    }
    // The nothrow new lets an allocation failure come back as null instead of throwing.
    auto* glView = new (std::nothrow) GLViewImpl();
    if (glView == nullptr) {
        return nullptr;
    }
    glView->eaglView_ = view;
    // Sets the frame and design sizes from the view; the scales stay as they are until
    // setDesignResolutionSize is called.
    glView->adoptViewSize();
    // Handed back autoreleased, so the caller must retain it before the pool drains.
    glView->autorelease();
    return glView;
}

GLViewImpl* GLViewImpl::create(const std::string& viewName) {
    auto* glView = new (std::nothrow) GLViewImpl();
    if (glView == nullptr) {
        return nullptr;
    }
    if (!glView->initWithFullScreen(viewName)) {
        // A failed init drops the only reference at once, so nothing reaches the autorelease pool.
        glView->release();
        return nullptr;
    }
    glView->autorelease();
    return glView;
}

bool GLViewImpl::initWithFullScreen(const std::string& viewName) {
    // The host's "screen" is the window the settings give, in points.
    const host::DeviceSettings& settings = host::deviceSettings();
    // Example: a 2048x1536 pixel window at screenScale 2 gives a 1024x768 point rectangle.
    return initWithRect(viewName, Rect(0, 0, settings.windowWidthPixels / settings.screenScale,
                                       settings.windowHeightPixels / settings.screenScale));
}

bool GLViewImpl::initWithRect(const std::string& /*viewName*/, const Rect& rect) {
    // The attributes are converted first, so the surface below is made with the formats they ask
    // for.
    convertAttrs();
    EAGLView* view = EAGLView::viewWithFrame(rect, surfacePixelFormat, surfaceDepthFormat);
    if (view == nullptr) {
        return false;
    }
    view->setMultipleTouchEnabled(true);
    // This retain is the reference that ownsView_ records; the destructor gives it up.
    view->retain();
    eaglView_ = view;
    ownsView_ = true;
    adoptViewSize();
    return true;
}

GLViewImpl::~GLViewImpl() {
    if (ownsView_) {
        // This view goes inside the director's purge, before the director's renderer deletes its
        // GL objects: the surface (and its context) must outlive that, so it goes with the pool.
        eaglView_->autorelease();
    }
}

void GLViewImpl::adoptViewSize() {
    setFrameSize(static_cast<float>(eaglView_->getWidth()), static_cast<float>(eaglView_->getHeight()));
}

void GLViewImpl::end() {
    // Order matters: the frame driver goes before the view leaves the screen, and release comes
    // last because it may delete this object.
    DirectorCaller::destroy();
    eaglView_->removeFromSuperview();
    release();
}

void GLViewImpl::swapBuffers() {
    eaglView_->swapBuffers();
}

void GLViewImpl::setIMEKeyboardState(bool open) {
    if (open) {
        eaglView_->becomeFirstResponder();
    } else {
        eaglView_->resignFirstResponder();
    }
}

bool GLViewImpl::setContentScaleFactor(float scaleFactor) {
    // Both scales are overwritten without touching the viewport rectangle, and the next
    // updateDesignResolutionSize replaces them again.
    scaleX_ = scaleFactor;
    scaleY_ = scaleFactor;
    eaglView_->setNeedsLayout();
    return true;
}

float GLViewImpl::getContentScaleFactor() const {
    return eaglView_->getContentScaleFactor();
}

} // namespace engine
