#include "engine/platform/GLView.h"

#include "engine/foundation/Director.h"

#include "engine/rendering/GLCalls.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    designResolutionSize_ = frameSize_;
}

Size GLView::getVisibleSize() const {
    if (resolutionPolicy_ == ResolutionPolicy::NO_BORDER) {
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designResolutionSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (resolutionPolicy_ == ResolutionPolicy::NO_BORDER) {
        return Vec2((designResolutionSize_.width - frameSize_.width / scaleX_) / 2,
                    (designResolutionSize_.height - frameSize_.height / scaleY_) / 2);
    }
    return Vec2::ZERO;
}

Rect GLView::getVisibleRect() const {
    return Rect(getVisibleOrigin(), getVisibleSize());
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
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
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        scaleX_ = scaleY_;
        designResolutionSize_.width = std::ceil(frameWidth / scaleX_);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        scaleY_ = scaleX_;
        designResolutionSize_.height = std::ceil(frameHeight / scaleY_);
        break;
    default:
        break;
    }
    const float viewPortWidth = designResolutionSize_.width * scaleX_;
    const float viewPortHeight = designResolutionSize_.height * scaleY_;
    viewPortRect_.setRect((frameWidth - viewPortWidth) / 2, (frameHeight - viewPortHeight) / 2, viewPortWidth,
                          viewPortHeight);

    Director* director = Director::getInstance();
    director->winSizeInPoints_ = getDesignResolutionSize();
    director->createStatsLabel();
    director->setGLDefaultValues();
}

void GLView::setViewPortInPoints(float x, float y, float width, float height) {
    gl::glViewport(static_cast<GLint>(x * scaleX_ + viewPortRect_.origin.x),
               static_cast<GLint>(y * scaleY_ + viewPortRect_.origin.y), static_cast<GLsizei>(width * scaleX_),
               static_cast<GLsizei>(height * scaleY_));
}

} // namespace engine
