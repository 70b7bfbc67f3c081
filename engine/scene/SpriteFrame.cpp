/*
 * Builds sprite frames that keep their region, offset and untrimmed size in both pixels and
 * points. Both creators go through createWith, which allocates, runs one init overload and
 * autoreleases. The points overload of initWithTexture scales up to pixels and defers to the pixel
 * overload, which derives every point value from the content scale factor read at that moment. A
 * frame either holds a texture or, after initWithTextureFilename, only a file name that getTexture
 * resolves through the texture cache.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/foundation/Director.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"

#include <new>

namespace engine {

namespace {

float contentScaleFactor() {
    return Director::getInstance()->getContentScaleFactor();
}

Rect multiplied(const Rect& rect, float factor) {
    return Rect(rect.origin.x * factor, rect.origin.y * factor, rect.size.width * factor, rect.size.height * factor);
}

Rect divided(const Rect& rect, float divisor) {
    return Rect(rect.origin.x / divisor, rect.origin.y / divisor, rect.size.width / divisor, rect.size.height / divisor);
}

template <class Init>
SpriteFrame* createWith(Init init) {
    auto* frame = new (std::nothrow) SpriteFrame();
    // When allocation fails the init is never run and null is returned. The init's own bool is not
    // looked at, so any allocated frame is returned.
    if (frame == nullptr) {
        return nullptr;
    }
    init(frame);
    frame->autorelease();
    return frame;
}

} // namespace

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPoints) {
    return createWith([&](SpriteFrame* frame) { frame->initWithTexture(texture, rectInPoints); });
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                            const Vec2& offsetInPixels, const Size& untrimmedSizeInPixels) {
    return createWith([&](SpriteFrame* frame) {
        frame->initWithTexture(texture, rectInPixels, rotated, offsetInPixels, untrimmedSizeInPixels);
    });
}

SpriteFrame::~SpriteFrame() {
    if (texture_ != nullptr) {
        texture_->release();
    }
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rectInPoints) {
    // With a factor of 2, points (10,20,30,40) become pixels (20,40,60,80). The pixel overload
    // divides them back to (10,20,30,40) for rect_, and the untrimmed size is the rectangle's own
    // size with a zero offset.
    const Rect rectInPixels = multiplied(rectInPoints, contentScaleFactor());
    return initWithTexture(texture, rectInPixels, false, Vec2::ZERO, rectInPixels.size);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                  const Vec2& offsetInPixels, const Size& untrimmedSizeInPixels) {
    setTexture(texture);
    const float factor = contentScaleFactor();
    rectInPixels_ = rectInPixels;
    // A later change of the content scale factor leaves rect_, offset_ and untrimmedSize_ as they
    // were computed here.
    rect_ = divided(rectInPixels, factor);
    offsetInPixels_ = offsetInPixels;
    offset_ = Vec2(offsetInPixels.x / factor, offsetInPixels.y / factor);
    untrimmedSizeInPixels_ = untrimmedSizeInPixels;
    untrimmedSize_ = untrimmedSizeInPixels / factor;
    rotated_ = rotated;
    return true;
}

bool SpriteFrame::initWithTextureFilename(const std::string& filename, const Rect& rectInPixels, bool rotated,
                                          const Vec2& offsetInPixels, const Size& untrimmedSizeInPixels) {
    // Drops any texture held before, so that getTexture falls back to the file name.
    setTexture(nullptr);
    textureFilename_ = filename;
    return initWithTexture(nullptr, rectInPixels, rotated, offsetInPixels, untrimmedSizeInPixels);
}

SpriteFrame* SpriteFrame::clone() const {
    return createWith([this](SpriteFrame* frame) {
        frame->initWithTextureFilename(textureFilename_, rectInPixels_, rotated_, offsetInPixels_,
                                       untrimmedSizeInPixels_);
        // Runs after the filename init, which clears the texture, so the copy ends up with the
        // same file name and also the same texture.
        frame->setTexture(texture_);
    });
}

Texture2D* SpriteFrame::getTexture() const {
    if (texture_ != nullptr) {
        return texture_;
    }
    if (!textureFilename_.empty()) {
        // The cache's result is returned without being stored in the frame, so each call asks the
        // cache again.
        return Director::getInstance()->getTextureCache()->addImage(textureFilename_);
    }
    return nullptr;
}

void SpriteFrame::setTexture(Texture2D* texture) {
    // Passing the texture already held returns at once, leaving its reference count untouched.
    if (texture_ == texture) {
        return;
    }
    assignRetained(texture_, texture);
}

} // namespace engine
