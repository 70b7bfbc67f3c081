/*
 * Builds the view and its surface, and converts between view points and surface pixels.
 * viewWithFrame allocates the view and runs initWithFrame, which sets the content scale before
 * setupSurface, so the renderer makes its drawable at the frame's size times that scale. The
 * subview list and the soft keyboard are made next, and layoutSubviews reads the drawable's pixel
 * size into size_, which the point-to-surface conversions use. Destruction drops the keyboard
 * before resigning first responder, so resigning sends the keyboard no notice.
 */
#include "engine/platform/EAGLView.h"

#include "engine/platform/ES2Renderer.h"
#include "engine/platform/PlatformOverlay.h"
#include "engine/platform/PlatformSubviews.h"
#include "engine/platform/SoftKeyboard.h"
#include "engine/rendering/GLCheck.h"
#include "host/gl/GLContext.h"
#include "host/window/DeviceSettings.h"
#include "host/window/Fatal.h"

#include <cmath>
#include <new>

namespace engine {

EAGLView* EAGLView::viewWithFrame(const Rect& frame, const std::string& pixelFormat, GLenum depthFormat,
                                  bool multiSampling, unsigned numberOfSamples) {
    auto* view = new (std::nothrow) EAGLView();
    if (view == nullptr) {
        return nullptr;
    }
    // A failed init is released here, so a caller never gets a half-built view; on success the
    // caller gets an autoreleased view and must retain it to keep it.
    if (!view->initWithFrame(frame, pixelFormat, depthFormat, multiSampling, numberOfSamples)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool EAGLView::initWithFrame(const Rect& frame, const std::string& pixelFormat, GLenum depthFormat,
                             bool multiSampling, unsigned numberOfSamples) {
    frame_ = frame;
    // The window is made at the surface's size, so the scale must be known before it.
    contentScaleFactor_ = host::deviceSettings().screenScale;
    isUseUITextField_ = true;
    pixelFormat_ = pixelFormat;
    depthFormat_ = depthFormat;
    multiSampling_ = multiSampling;
    requestedSamples_ = numberOfSamples;
    hasMarkedText_ = false;
    markedText_.clear();
    if (!setupSurface()) {
        return false;
    }
    // Keyboard shifts are measured from this frame: doAnimationWhenKeyboardMoveWithDuration
    // rebuilds frame_ from it each time.
    originalRect_ = frame_;
    hasKeyboardShowNotification_ = false;
    subviews_ = std::make_unique<PlatformSubviews>(this);
    keyboard_ = std::make_unique<SoftKeyboard>(this);
    layoutSubviews();
    return true;
}

bool EAGLView::setupSurface() {
    renderer_ = ES2Renderer::create(depthFormat_, convertPixelFormat(pixelFormat_), multiSampling_,
                                    requestedSamples_, getWidth(), getHeight());
    if (renderer_ == nullptr) {
        host::fatal("OpenGL ES 2.O is required.");
        return false;
    }
    // The context belongs to the renderer; this pointer is borrowed and is valid only while
    // renderer_ lives.
    context_ = renderer_->context();
    logGLErrors("EAGLView::setupSurface", __FILE__, __LINE__);
    return true;
}

EAGLView::~EAGLView() {
    // Going, the view posts no keyboard notices.
    keyboard_.reset();
    if (firstResponder_) {
        resignFirstResponder();
    }
}

GLenum EAGLView::convertPixelFormat(const std::string& pixelFormat) {
    return pixelFormat == kEAGLColorFormatRGB565 ? GL_RGB565 : GL_RGBA8_OES;
}

int EAGLView::getWidth() const {
    // Example: a frame 320.7 points wide at scale 1.5 gives trunc(320.7) = 320, times 1.5 = 480
    // pixels; the cast then drops any fraction the scale leaves.
    return static_cast<int>(std::trunc(frame_.size.width) * contentScaleFactor_);
}

int EAGLView::getHeight() const {
    return static_cast<int>(std::trunc(frame_.size.height) * contentScaleFactor_);
}

void EAGLView::layoutSubviews() {
    // The window's size is fixed, so the drawable only needs its size read back; an incomplete
    // surface is drawn to all the same, as the phone does.
    renderer_->resizeFromLayer();
    size_ = renderer_->backingSize();
}

void EAGLView::swapBuffers() {
    context_->swapBuffers();
}

Vec2 EAGLView::convertPointFromViewToSurface(const Vec2& point) const {
    const Rect bounds = getBounds();
    // Maps bounds linearly onto the drawable: with 320x480 bounds and a 640x960 drawable, the
    // point (10, 20) becomes (20, 40).
    return Vec2(size_.width * (point.x - bounds.origin.x) / bounds.size.width,
                size_.height * (point.y - bounds.origin.y) / bounds.size.height);
}

Rect EAGLView::convertRectFromViewToSurface(const Rect& rect) const {
    const Rect bounds = getBounds();
    const Vec2 origin = convertPointFromViewToSurface(rect.origin);
    // Only the origin goes through the point conversion; the size is scaled by the same
    // drawable-to-bounds ratio on each axis.
    return Rect(origin.x, origin.y, rect.size.width * size_.width / bounds.size.width,
                rect.size.height * size_.height / bounds.size.height);
}

void EAGLView::addSubview(PlatformSubview* subview) {
    // Subviews are drawn with the overlay, after the scene.
    PlatformOverlay::getInstance();
    subviews_->add(subview);
}

void EAGLView::removeSubview(PlatformSubview* subview) {
    subviews_->remove(subview);
}

void EAGLView::removeFromSuperview() {
    // Only the host window is hidden; the renderer, context and subviews stay until the view is
    // destroyed.
    context_->setVisible(false);
}

} // namespace engine
