/*
 * Maps the design resolution onto the frame. setDesignResolutionSize stores the size and policy,
 * and updateDesignResolutionSize derives the per-axis scales and a centred viewport rectangle in
 * pixels. The viewport, scissor and visible-area methods convert between design points and pixels
 * with those values. The GL context attributes live in one file-scope record shared by all views.
 * setFrameSize alone leaves the scales and viewport as they were until the design resolution is
 * set again.
 */
#include "engine/platform/GLView.h"

#include "engine/foundation/Director.h"
#include "engine/rendering/GLCalls.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// One record for the whole process; its starting values come from GLContextAttrs's member
// initialisers.
GLContextAttrs contextAttrs;
} // namespace

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs;
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    // The design size follows the frame, so design points equal pixels while the scales are still
    // 1.
    designResolutionSize_ = frameSize_;
}

Size GLView::getVisibleSize() const {
    if (resolutionPolicy_ == ResolutionPolicy::NO_BORDER) {
        // Example: frame 1024x768 and design 480x320 under NO_BORDER give scales max(2.133, 2.4) =
        // 2.4, so the visible size is 426.7x320 and part of the 480 design width is cut off.
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designResolutionSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (resolutionPolicy_ == ResolutionPolicy::NO_BORDER) {
        // Same example: the origin is ((480 - 426.7) / 2, 0) = (26.7, 0), the amount cut off on
        // each side.
        return Vec2((designResolutionSize_.width - frameSize_.width / scaleX_) / 2,
                    (designResolutionSize_.height - frameSize_.height / scaleY_) / 2);
    }
    return Vec2::ZERO;
}

Rect GLView::getVisibleRect() const {
    return Rect(getVisibleOrigin(), getVisibleSize());
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Only exact zeros are rejected here. Negative sizes are stored, then stop in
    // updateDesignResolutionSize before the scales are touched.
    if (width == 0.0f || height == 0.0f) {
        return;
    }
    designResolutionSize_ = Size(width, height);
    resolutionPolicy_ = policy;
    updateDesignResolutionSize();
}

void GLView::updateDesignResolutionSize() {
    const float frameWidth = frameSize_.width;
    const float frameHeight = frameSize_.height;
    // Until the platform has set a positive frame size, nothing is computed and the director is
    // not told.
    if (frameWidth <= 0 || frameHeight <= 0 || designResolutionSize_.width <= 0 ||
        designResolutionSize_.height <= 0) {
        return;
    }
    scaleX_ = frameWidth / designResolutionSize_.width;
    scaleY_ = frameHeight / designResolutionSize_.height;
    switch (resolutionPolicy_) {
    case ResolutionPolicy::NO_BORDER:
        scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
        break;
    case ResolutionPolicy::SHOW_ALL:
        // Example: frame 1024x768 and design 480x320 give min(2.133, 2.4) = 2.133, so the viewport
        // is 1024x682.7, centred with origin y 42.7.
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        scaleX_ = scaleY_;
        // Example: frame 1024x768 and design 480x320 give a scale of 2.4 on both axes and a width
        // of ceil(426.67) = 427. The viewport is then 1024.8 pixels wide with origin x -0.4.
        designResolutionSize_.width = std::ceil(frameWidth / scaleX_);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        scaleY_ = scaleX_;
        designResolutionSize_.height = std::ceil(frameHeight / scaleY_);
        break;
    default:
        break;
    }
    // With the fixed policies the rounded-up side can make the viewport overhang the frame by a
    // fraction of a pixel, so its origin on that axis can be slightly negative.
    const float viewPortWidth = designResolutionSize_.width * scaleX_;
    const float viewPortHeight = designResolutionSize_.height * scaleY_;
    viewPortRect_.setRect((frameWidth - viewPortWidth) / 2, (frameHeight - viewPortHeight) / 2, viewPortWidth,
                          viewPortHeight);

    Director* director = Director::getInstance();
    // The director's window size takes the design size, which the fixed policies may just have
    // changed, before the director rebuilds its stats label and GL defaults.
    director->winSizeInPoints_ = getDesignResolutionSize();
    director->createStatsLabel();
    director->setGLDefaultValues();
}

void GLView::setViewPortInPoints(float x, float y, float width, float height) {
    // Design points become pixels by scale plus the viewport origin. The casts truncate toward
    // zero, so a fractional pixel is dropped rather than rounded.
    gl::glViewport(static_cast<GLint>(x * scaleX_ + viewPortRect_.origin.x),
                   static_cast<GLint>(y * scaleY_ + viewPortRect_.origin.y), static_cast<GLsizei>(width * scaleX_),
                   static_cast<GLsizei>(height * scaleY_));
}

void GLView::setScissorInPoints(float x, float y, float width, float height) {
    gl::glScissor(static_cast<GLint>(x * scaleX_ + viewPortRect_.origin.x),
                  static_cast<GLint>(y * scaleY_ + viewPortRect_.origin.y), static_cast<GLsizei>(width * scaleX_),
                  static_cast<GLsizei>(height * scaleY_));
}

bool GLView::isScissorEnabled() {
    return gl::glIsEnabled(GL_SCISSOR_TEST) != GL_FALSE;
}

Rect GLView::getScissorRect() {
    GLfloat box[4] = {0, 0, 0, 0};
    gl::glGetFloatv(GL_SCISSOR_BOX, box);
    // The inverse of setScissorInPoints, without rounding: a box set from fractional points comes
    // back from its truncated pixels.
    return Rect((box[0] - viewPortRect_.origin.x) / scaleX_, (box[1] - viewPortRect_.origin.y) / scaleY_,
                box[2] / scaleX_, box[3] / scaleY_);
}

} // namespace engine
