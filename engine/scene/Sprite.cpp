// The sprite's creation, texture, region, frames, colour and its own drawing; the batch-mode side
// lives in SpriteBatchMode.cpp.

#include "engine/scene/Sprite.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/StringUtils.h"
#include "engine/rendering/GLProgramState.h"
#include "engine/rendering/Image.h"
#include "engine/rendering/ProgramKeys.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureAtlas.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/AnimationFrame.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <utility>

namespace engine {

namespace {

// The white texture: 2 x 2 RGBA8888 pixels, every byte 0xFF.
constexpr int kWhiteTextureSide = 2;
// 2 × 2 pixels × 4 bytes each = 16 bytes.
constexpr int kWhiteTextureBytes = kWhiteTextureSide * kWhiteTextureSide * 4;

/// Autoreleases a sprite whose initialiser succeeded; destroys one whose initialiser failed.
Sprite* keepIfInitialised(Sprite* sprite, bool initialised) {
    // A null result from new (std::nothrow) passes through as null. A failed initialiser releases
    // the reference the new expression gave.
    if (sprite == nullptr) {
        return nullptr;
    }
    if (!initialised) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

// Read on each call, so coordinates follow the director's current content scale factor.
float contentScaleFactor() {
    return Director::getInstance()->getContentScaleFactor();
}

} // namespace

// Creation.

Sprite* Sprite::create() {
    auto* sprite = new (std::nothrow) Sprite();
    return keepIfInitialised(sprite, sprite != nullptr && sprite->init());
}

Sprite* Sprite::create(const std::string& filename) {
    auto* sprite = new (std::nothrow) Sprite();
    return keepIfInitialised(sprite, sprite != nullptr && sprite->initWithFile(filename));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* sprite = new (std::nothrow) Sprite();
    return keepIfInitialised(sprite, sprite != nullptr && sprite->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* sprite = new (std::nothrow) Sprite();
    return keepIfInitialised(sprite, sprite != nullptr && sprite->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    // Checked before allocating, so a null frame allocates nothing.
    if (frame == nullptr) {
        return nullptr;
    }
    auto* sprite = new (std::nothrow) Sprite();
    return keepIfInitialised(sprite, sprite != nullptr && sprite->initWithSpriteFrame(frame));
}

Sprite::~Sprite() {
    if (texture_ != nullptr) {
        texture_->release();
    }
    if (spriteFrame_ != nullptr) {
        spriteFrame_->release();
    }
}

// Initialisers.

bool Sprite::init() {
    // With no texture, setTexture substitutes the white texture and the region is empty, so a
    // default sprite has zero content size.
    return initWithTexture(nullptr, Rect::ZERO, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // Debug builds stop at the assert; other builds log the error and return false.
    assert(texture != nullptr && "Sprite: initWithTexture needs a texture; create() makes a white sprite");
    if (texture == nullptr) {
        logError("Sprite: initWithTexture was given no texture");
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    Node::init();
    // Cleared first because setTexture returns early for a batched sprite and would otherwise
    // ignore the texture.
    batchNode_ = nullptr;
    recursiveDirty_ = false;
    // Dirty stays off while the sprite is set up and is raised, recursively, at the end.
    setDirty(false);

    opacityModifyRGB_ = true;
    blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    flippedX_ = false;
    flippedY_ = false;
    // Sprites are placed by their centre.
    setAnchorPoint(Vec2(0.5f, 0.5f));

    offsetPosition_ = Vec2::ZERO;
    quad_ = V3F_C4B_T2F_Quad();
    const Color4B white(255, 255, 255, 255);
    quad_.bl.colors = white;
    quad_.br.colors = white;
    quad_.tl.colors = white;
    quad_.tr.colors = white;

    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(program_keys::kPositionTextureColorNoMvp));
    // If the texture equals the current one, setTexture returns early, so the premultiplied blend
    // and opacityModifyRGB set above stay as they are.
    setTexture(texture);
    // The untrimmed size equals the region here, so the content size matches the rect exactly.
    setTextureRect(rect, rotated, rect.size);
    setBatchNode(nullptr);

    recursiveDirty_ = true;
    setDirty(true);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        logError("Sprite: initWithSpriteFrame was given no frame");
        return false;
    }
    // The frame's rect is applied first, then setSpriteFrame adds the offset, rotation and
    // original size. The result is that of initWithTexture.
    const bool initialised = initWithTexture(frame->getTexture(), frame->getRect());
    setSpriteFrame(frame);
    return initialised;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        logError("Sprite: no sprite frame is named %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (texture == nullptr) {
        logError("Sprite: no texture for the file %s", filename.c_str());
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (texture == nullptr) {
        logError("Sprite: no texture for the file %s", filename.c_str());
        return false;
    }
    return initWithTexture(texture, rect);
}

std::string Sprite::getDescription() const {
    // A batched sprite reports the atlas texture's name; 0 when there is no texture.
    const Texture2D* texture = batchNode_ != nullptr && textureAtlas_ != nullptr ? textureAtlas_->getTexture() : texture_;
    const unsigned name = texture != nullptr ? texture->getName() : 0;
    return StringUtils::format("<Sprite | Tag = %d, TextureID = %d>", tag_, static_cast<int>(name));
}

// Texture.

Texture2D* Sprite::whiteTexture() {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    // Built once and cached under kWhiteTextureKey; later calls return the cached texture.
    if (Texture2D* cached = cache->getTextureForKey(kWhiteTextureKey)) {
        return cached;
    }
    unsigned char pixels[kWhiteTextureBytes];
    std::fill(pixels, pixels + kWhiteTextureBytes, 0xFF);
    auto* image = new (std::nothrow) Image();
    if (image == nullptr) {
        return nullptr;
    }
    Texture2D* texture = nullptr;
    if (image->initWithRawData(pixels, kWhiteTextureBytes, kWhiteTextureSide, kWhiteTextureSide, 8, false)) {
        texture = cache->addImage(image, kWhiteTextureKey);
    }
    // The image is released whether or not a texture came of it; a null result means creation
    // failed.
    image->release();
    return texture;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == nullptr) {
        // Null stands for the white texture, so the sprite still draws as a plain coloured
        // rectangle.
        texture = whiteTexture();
    }
    // A batched sprite draws with the batch's texture.
    if (batchNode_ != nullptr || texture == texture_) {
        return;
    }
    // The blend function and opacityModifyRGB are recomputed from the new texture's
    // premultiplied-alpha flag.
    assignRetained(texture_, texture);
    updateBlendFunc();
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    setTexture(texture);
    // The region becomes the whole texture in points, or empty when the file gave no texture.
    setTextureRect(texture != nullptr ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

// Region.

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rectRotated_ = rotated;
    // The content size is the untrimmed size; rect_ is the trimmed region inside it.
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    // A trimmed region sits inside its untrimmed bounds, displaced from the centre by the offset,
    // which the flips mirror.
    Vec2 relative = unflippedOffsetPositionFromCenter_;
    if (flippedX_) {
        relative.x = -relative.x;
    }
    if (flippedY_) {
        relative.y = -relative.y;
    }
    // Example: untrimmed 100×80, rect 60×40, offset (5, -3), no flips: offsetPosition = (5 + 20,
    // -3 + 20) = (25, 17), so the quad spans (25, 17) to (85, 57).
    offsetPosition_.x = relative.x + (contentSize_.width - rect_.size.width) / 2;
    offsetPosition_.y = relative.y + (contentSize_.height - rect_.size.height) / 2;

    // A batched sprite only flags itself dirty; an unbatched one rewrites its quad positions
    // immediately.
    if (batchNode_ != nullptr) {
        // The batch rewrites the atlas quad before it draws.
        setDirty(true);
    } else {
        setQuadPositionsInNodeSpace();
    }
}

void Sprite::setVertexRect(const Rect& rect) {
    rect_ = rect;
}

void Sprite::setQuadPositionsInNodeSpace() {
    const float x1 = offsetPosition_.x;
    const float y1 = offsetPosition_.y;
    const float x2 = x1 + rect_.size.width;
    const float y2 = y1 + rect_.size.height;
    quad_.bl.vertices = Vec3(x1, y1, 0);
    quad_.br.vertices = Vec3(x2, y1, 0);
    quad_.tl.vertices = Vec3(x1, y2, 0);
    quad_.tr.vertices = Vec3(x2, y2, 0);
}

void Sprite::setTextureCoords(const Rect& rectInPoints) {
    // Points are scaled to pixels, then divided by the texture size in pixels. Example: factor 2,
    // rect (10, 20, 30, 40) on a 256×128 texture gives left 20/256 = 0.078125, right 80/256 =
    // 0.3125, top 40/128 = 0.3125, bottom 120/128 = 0.9375.
    const float factor = contentScaleFactor();
    const float x = rectInPoints.origin.x * factor;
    const float y = rectInPoints.origin.y * factor;
    const float width = rectInPoints.size.width * factor;
    const float height = rectInPoints.size.height * factor;

    // A batched sprite uses the atlas texture. With no texture, the old coordinates stay.
    const Texture2D* texture = batchNode_ != nullptr ? textureAtlas_->getTexture() : texture_;
    if (texture == nullptr) {
        return;
    }
    const float texturePixelsWide = static_cast<float>(texture->getPixelsWide());
    const float texturePixelsHigh = static_cast<float>(texture->getPixelsHigh());

    // v grows downwards in the picture: "top" is the smaller v.
    if (rectRotated_) {
        // The region lies turned by 90 degrees: its width runs down the texture.
        float left = x / texturePixelsWide;
        // Because the region is turned, its height spans u and its width spans v; for the same
        // reason a horizontal flip swaps top and bottom, and a vertical flip swaps left and right.
        float right = (x + height) / texturePixelsWide;
        float top = y / texturePixelsHigh;
        float bottom = (y + width) / texturePixelsHigh;
        if (flippedX_) {
            std::swap(top, bottom);
        }
        if (flippedY_) {
            std::swap(left, right);
        }
        // The sprite's bottom-left corner samples (left, top), since the turned region's left edge
        // is its top row.
        quad_.bl.texCoords = Tex2F(left, top);
        quad_.br.texCoords = Tex2F(left, bottom);
        quad_.tl.texCoords = Tex2F(right, top);
        quad_.tr.texCoords = Tex2F(right, bottom);
    } else {
        float left = x / texturePixelsWide;
        float right = (x + width) / texturePixelsWide;
        float top = y / texturePixelsHigh;
        float bottom = (y + height) / texturePixelsHigh;
        if (flippedX_) {
            std::swap(left, right);
        }
        if (flippedY_) {
            std::swap(top, bottom);
        }
        quad_.bl.texCoords = Tex2F(left, bottom);
        quad_.br.texCoords = Tex2F(right, bottom);
        quad_.tl.texCoords = Tex2F(left, top);
        quad_.tr.texCoords = Tex2F(right, top);
    }
}

// Frames.

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    // With the same frame, the reference is unchanged, but the offset, texture and region are
    // still applied again.
    if (frame != spriteFrame_) {
        frame->retain();
        if (spriteFrame_ != nullptr) {
            spriteFrame_->release();
        }
        spriteFrame_ = frame;
    }
    unflippedOffsetPositionFromCenter_ = frame->getOffset();
    Texture2D* texture = frame->getTexture();
    // setTexture does nothing for a batched sprite, which keeps the batch's texture.
    if (texture != texture_) {
        setTexture(texture);
    }
    rectRotated_ = frame->isRotated();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        logError("Sprite: no sprite frame is named %s", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (frame == nullptr) {
        return false;
    }
    const Texture2D* texture = frame->getTexture();
    // Textures are compared by name when both exist, otherwise by pointer, so two missing textures
    // count as equal.
    const bool sameTexture = texture != nullptr && texture_ != nullptr ? texture->getName() == texture_->getName()
                                                                       : texture == texture_;
    // The unflipped offset is compared, so flipping the sprite does not change the answer.
    return frame->getRect().equals(rect_) && sameTexture && frame->getOffset().equals(unflippedOffsetPositionFromCenter_);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    const float factor = contentScaleFactor();
    const Rect rectInPixels(rect_.origin * factor, rect_.size * factor);
    return SpriteFrame::createWithTexture(texture_, rectInPixels, rectRotated_,
                                          unflippedOffsetPositionFromCenter_ * factor, contentSize_ * factor);
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& animationName, ssize_t frameIndex) {
    Animation* animation = AnimationCache::getInstance()->getAnimation(animationName);
    if (animation == nullptr) {
        logError("Sprite: no animation is named %s", animationName.c_str());
        return;
    }
    const Vector<AnimationFrame*>& frames = animation->getFrames();
    // An index outside the animation's frame list is logged and ignored.
    if (frameIndex < 0 || frameIndex >= frames.size()) {
        logError("Sprite: animation %s has no frame %zd", animationName.c_str(), frameIndex);
        return;
    }
    setSpriteFrame(frames.at(frameIndex)->getSpriteFrame());
}

// Flips.

void Sprite::setFlippedX(bool flippedX) {
    if (flippedX_ != flippedX) {
        flippedX_ = flippedX;
        // Setting the same rect, rotation and size again recomputes the swapped texture
        // coordinates and mirrors the offset.
        setTextureRect(rect_, rectRotated_, contentSize_);
    }
}

void Sprite::setFlippedY(bool flippedY) {
    if (flippedY_ != flippedY) {
        flippedY_ = flippedY;
        setTextureRect(rect_, rectRotated_, contentSize_);
    }
}

// Colour and blending.

void Sprite::setOpacityModifyRGB(bool modify) {
    if (opacityModifyRGB_ != modify) {
        opacityModifyRGB_ = modify;
        updateColor();
    }
}

void Sprite::updateColor() {
    const Color4B color = getDisplayedVertexColor();
    quad_.bl.colors = color;
    quad_.br.colors = color;
    quad_.tl.colors = color;
    quad_.tr.colors = color;

    if (batchNode_ != nullptr) {
        // A batched sprite not yet in the atlas (index -1) is marked dirty; otherwise its new
        // colours are written into its atlas slot now.
        if (atlasIndex_ == -1) {
            setDirty(true);
        } else {
            textureAtlas_->updateQuad(&quad_, atlasIndex_);
        }
    }
}

void Sprite::updateBlendFunc() {
    // Premultiplied textures blend as premultiplied with opacity applied to the RGB values; any
    // other texture, or none, blends as non-premultiplied.
    if (texture_ != nullptr && texture_->hasPremultipliedAlpha()) {
        blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
        setOpacityModifyRGB(true);
    } else {
        blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        setOpacityModifyRGB(false);
    }
}

// Drawing.

void Sprite::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
    // Culling is tested again only when the transform changed.
    if ((flags & FLAGS_TRANSFORM_DIRTY) != 0) {
        insideBounds_ = renderer->checkVisibility(transform, contentSize_);
    }
    // When the transform is clean, insideBounds_ keeps the result from an earlier frame.
    if (!insideBounds_ || texture_ == nullptr) {
        return;
    }
    // Each draw queues one quad command carrying the global z-order, the texture name, the program
    // state and the blend function.
    quadCommand_.init(globalZOrder_, texture_->getName(), glProgramState_, blendFunc_, &quad_, 1, transform, flags);
    renderer->addCommand(&quadCommand_);
}

} // namespace engine
