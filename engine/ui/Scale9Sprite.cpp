/*
 * Builds, lays out and draws a picture cut into up to nine slices. Every create and init path ends
 * in updateWithSprite, which takes the source sprite, turns a zero rectangle or zero untrimmed
 * size into the whole texture, and, with stretching on, cuts the region through cutNineSlices into
 * sprites kept in both slices_ and protectedChildren_. Any recut first empties both lists through
 * releaseSlices. Size and anchor changes only set positionsAreDirty_; visit later calls
 * sortAllProtectedChildren, which places the slices with layoutNineSlices before anything is
 * drawn. The slices have no parent, so life cycle, displayed colour and opacity, camera mask and
 * blend are forwarded to them by hand.
 */
#include "engine/ui/Scale9Sprite.h"

#include "engine/foundation/Director.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cassert>
#include <new>

namespace engine::ui {

namespace {

// Shared tail of the create functions. A failed allocation gives null. A node that failed to
// initialise is released, dropping its only reference, and null is returned. Otherwise the node is
// autoreleased and returned.
Scale9Sprite* keepIfInitialised(Scale9Sprite* node, bool initialised) {
    if (node == nullptr) {
        return nullptr;
    }
    if (!initialised) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

} // namespace

// Creation.

Scale9Sprite* Scale9Sprite::create() {
    auto* node = new (std::nothrow) Scale9Sprite();
    // The && keeps init from being called on a failed allocation.
    return keepIfInitialised(node, node != nullptr && node->init());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    auto* node = new (std::nothrow) Scale9Sprite();
    return keepIfInitialised(node, node != nullptr && node->initWithFile(file));
}

Scale9Sprite::Scale9Sprite() {
    // scale9Image_ is still null here, so only the node's own anchor is set.
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Scale9Sprite::~Scale9Sprite() {
    // The slices go first, so running ones get onExit; then the retained source sprite is
    // released.
    releaseSlices();
    if (scale9Image_ != nullptr) {
        scale9Image_->release();
    }
}

// Initialisers.

bool Scale9Sprite::init() {
    // An empty node: with a null sprite nothing is taken, and the result is true.
    return init(nullptr, Rect::ZERO, Rect::ZERO);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
    // A picture that does not load leaves an empty node; the sprite has logged why.
    return init(Sprite::create(file), rect, capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect) {
    return initWithFile(file, rect, Rect::ZERO);
}

// The whole texture, cut along the given insets.
bool Scale9Sprite::initWithFile(const Rect& capInsets, const std::string& file) {
    return initWithFile(file, Rect::ZERO, capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& file) {
    return initWithFile(file, Rect::ZERO);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (frame == nullptr) {
        // Unlike a missing frame name, which gives false, a null frame gives an empty node that
        // still succeeds.
        return init(nullptr, Rect::ZERO, capInsets);
    }
    // The frame's offset and original size let a trimmed atlas frame take its untrimmed size as
    // content size.
    return init(Sprite::createWithSpriteFrame(frame), frame->getRect(), frame->isRotated(), frame->getOffset(),
                frame->getOriginalSize(), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    return initWithSpriteFrame(frame, Rect::ZERO);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrameName(name, Rect::ZERO);
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets) {
    // With no trim, the untrimmed size is the rectangle's size; for a zero rectangle
    // updateWithSprite later replaces both with the texture's size.
    return init(sprite, rect, rotated, Vec2::ZERO, rect.size, capInsets);
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, const Rect& capInsets) {
    return init(sprite, rect, false, capInsets);
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset, const Size& untrimmedSize,
                        const Rect& capInsets) {
    if (sprite != nullptr) {
        updateWithSprite(sprite, rect, rotated, offset, untrimmedSize, capInsets);
    }
    // True whatever updateWithSprite reported, so a frameless sprite still yields a node.
    return true;
}

bool Scale9Sprite::initWithBatchNode(SpriteBatchNode* batchNode, const Rect& rect, bool rotated,
                                     const Rect& capInsets) {
    assert(batchNode != nullptr && "Scale9Sprite: no batch node to take the picture from");
    // The assert stops debug builds; other builds fall back to an empty node.
    if (batchNode == nullptr) {
        return init(nullptr, rect, rotated, capInsets);
    }
    return init(Sprite::createWithTexture(batchNode->getTexture()), rect, rotated, capInsets);
}

bool Scale9Sprite::initWithBatchNode(SpriteBatchNode* batchNode, const Rect& rect, const Rect& capInsets) {
    return initWithBatchNode(batchNode, rect, false, capInsets);
}

// Picture and insets.

bool Scale9Sprite::updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets) {
    return updateWithSprite(sprite, rect, rotated, Vec2::ZERO, rect.size, capInsets);
}

bool Scale9Sprite::updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset,
                                    const Size& untrimmedSize, const Rect& capInsets) {
    // Read before the slices are dropped, so they can be handed to the new slices below.
    const std::uint8_t opacity = getOpacity();
    const Color3B color = getColor();
    releaseSlices();

    if (sprite != nullptr) {
        updateBlendFunc(sprite->getTexture());
        SpriteFrame* frame = sprite->getSpriteFrame();
        if (frame == nullptr) {
            return false;
        }
        // Only the first sprite is retained as the source; later calls (including setCapInsets,
        // which passes the source itself) only swap its frame.
        if (scale9Image_ == nullptr) {
            assignRetained(scale9Image_, sprite);
        } else {
            scale9Image_->setSpriteFrame(frame);
        }
    } else {
        // No new sprite: straight alpha, and whatever source sprite is already held is cut again.
        blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
    if (scale9Image_ == nullptr || scale9Image_->getSpriteFrame() == nullptr) {
        return false;
    }

    Rect region = rect;
    Size size = untrimmedSize;
    capInsets_ = capInsets;
    // Example: a zero rectangle on a 64×32 texture becomes (0, 0, 64, 32); a zero untrimmed size
    // then becomes 64×32, and so does the content size.
    if (region.equals(Rect::ZERO)) {
        region = Rect(Vec2::ZERO, scale9Image_->getTexture()->getContentSize());
    }
    if (size.equals(Size::ZERO)) {
        size = region.size;
    }
    spriteRect_ = region;
    offset_ = offset;
    spriteFrameRotated_ = rotated;
    untrimmedSize_ = size;
    capInsetsInternal_ = capInsets;

    // With stretching off no slices are cut; visit draws the source sprite whole.
    if (scale9Enabled_) {
        createSlicedSprites();
    }
    setBlendFunc(blendFunc_);
    setContentSize(size);
    // spritesGenerated_ is false on the first picture, so colour and opacity are passed on only
    // from the second picture on.
    if (spritesGenerated_) {
        // The new slices start white and opaque: give them what the old ones showed.
        setOpacity(opacity);
        setColor(color);
    }
    spritesGenerated_ = true;
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    assert(frame != nullptr && "Scale9Sprite: no frame to show");
    if (frame == nullptr) {
        return;
    }
    // The region, rotation and trim come from the frame itself; the new sprite carries only its
    // texture.
    Sprite* sprite = Sprite::createWithTexture(frame->getTexture());
    updateWithSprite(sprite, frame->getRect(), frame->isRotated(), frame->getOffset(), frame->getOriginalSize(),
                     capInsets);
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    // Saved because updateWithSprite resets the content size to the untrimmed size.
    const Size size = contentSize_;
    updateWithSprite(scale9Image_, spriteRect_, spriteFrameRotated_, offset_, untrimmedSize_, capInsets);
    setContentSize(size);
}

void Scale9Sprite::setScale9Enabled(bool enabled) {
    if (scale9Enabled_ == enabled) {
        return;
    }
    scale9Enabled_ = enabled;
    // Turning stretching off leaves no slices, so getSlice returns null until it is turned on
    // again.
    releaseSlices();
    markTransformDirty();
    if (enabled && scale9Image_ != nullptr) {
        updateWithSprite(scale9Image_, spriteRect_, spriteFrameRotated_, offset_, untrimmedSize_, capInsets_);
    }
    positionsAreDirty_ = true;
}

void Scale9Sprite::createSlicedSprites() {
    NineSliceSource source;
    source.rect = spriteRect_;
    source.rotated = spriteFrameRotated_;
    source.offset = offset_;
    source.untrimmedSize = untrimmedSize_;
    source.capInsets = capInsetsInternal_;
    // cut_ keeps the texture rectangles and the data updatePositions needs for layout.
    cut_ = cutNineSlices(source);

    Texture2D* texture = scale9Image_->getTexture();
    for (std::size_t i = 0; i < kSliceCount; ++i) {
        const Rect& rect = cut_.textureRects[i];
        // A region with zero width or height gets no sprite; its slot stays null from
        // releaseSlices.
        if (rect.size.width > 0 && rect.size.height > 0) {
            slices_[i] = Sprite::createWithTexture(texture, rect, spriteFrameRotated_);
            protectedChildren_.pushBack(slices_[i]);
            // Sorted by z before the next draw.
            reorderProtectedChildDirty_ = true;
        }
    }
}

void Scale9Sprite::releaseSlices() {
    for (Node* slice : protectedChildren_) {
        // Only running slices get onExit, so a slice that never entered is not sent an exit.
        if (slice->isRunning()) {
            slice->onExit();
        }
    }
    // The pointers are nulled before the list is cleared, so no slot keeps pointing at a dropped
    // slice.
    slices_.fill(nullptr);
    protectedChildren_.clear();
}

// Layout.

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // Layout is deferred to the next draw; repeated resizes cost one layout.
    positionsAreDirty_ = true;
}

void Scale9Sprite::setAnchorPoint(const Vec2& anchorPoint) {
    Node::setAnchorPoint(anchorPoint);
    // With stretching on the slices follow the anchor through layoutNineSlices; the source sprite
    // only matters while it is drawn whole.
    if (!scale9Enabled_ && scale9Image_ != nullptr) {
        scale9Image_->setAnchorPoint(anchorPoint);
        positionsAreDirty_ = true;
    }
}

void Scale9Sprite::updatePositions() {
    // One placement per slot; null slots are skipped.
    const auto placements = layoutNineSlices(cut_, contentSize_);
    for (std::size_t i = 0; i < kSliceCount; ++i) {
        if (Sprite* slice = slices_[i]) {
            slice->setAnchorPoint(placements[i].anchorPoint);
            slice->setPosition(placements[i].position);
            slice->setScale(placements[i].scaleX, placements[i].scaleY);
        }
    }
}

void Scale9Sprite::sortAllProtectedChildren() {
    if (positionsAreDirty_) {
        updatePositions();
        // The whole picture, shown while stretching is off.
        if (scale9Image_ != nullptr) {
            const Vec2& anchor = scale9Image_->getAnchorPoint();
            // Example: content 100×40 with anchor (0.5, 0.5) puts the sprite at (50, 20), its
            // anchor on the same relative point of the content box.
            scale9Image_->setPosition(contentSize_.width * anchor.x, contentSize_.height * anchor.y);
        }
        positionsAreDirty_ = false;
    }
    if (reorderProtectedChildDirty_) {
        // A stable sort keeps creation order among slices of equal z.
        std::stable_sort(protectedChildren_.begin(), protectedChildren_.end(), nodeComparisonLess);
        reorderProtectedChildDirty_ = false;
    }
}

// Drawing.

void Scale9Sprite::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    // An invisible node draws nothing, its children included.
    if (!visible_) {
        return;
    }
    const std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // The node's transform becomes the modelview for everything drawn below; it is popped at the
    // end.
    director_->pushMatrix(Director::MatrixStackType::MODELVIEW);
    director_->loadMatrix(Director::MatrixStackType::MODELVIEW, modelViewTransform_);

    sortAllChildren();
    sortAllProtectedChildren();
    // The source sprite is drawn only with stretching off; below picks whether it goes before this
    // node's draw (z < 0) or after it.
    const auto visitPicture = [&](bool below) {
        if (scale9Enabled_ || scale9Image_ == nullptr) {
            return;
        }
        if ((scale9Image_->getLocalZOrder() < 0) == below) {
            scale9Image_->visit(renderer, modelViewTransform_, flags);
        }
    };
    // Lengths are read again at each step: a visit may change the lists.
    ssize_t i = 0;
    // The children are sorted, so i stops at the first child with z ≥ 0 and the last loop resumes
    // there.
    for (; i < children_.size() && children_.at(i)->getLocalZOrder() < 0; ++i) {
        children_.at(i)->visit(renderer, modelViewTransform_, flags);
    }
    ssize_t j = 0;
    // j likewise splits the slices around this node's draw.
    if (scale9Enabled_) {
        for (; j < protectedChildren_.size() && protectedChildren_.at(j)->getLocalZOrder() < 0; ++j) {
            protectedChildren_.at(j)->visit(renderer, modelViewTransform_, flags);
        }
    }
    visitPicture(true);
    if (isVisitableByVisitingCamera()) {
        draw(renderer, modelViewTransform_, flags);
    }
    if (scale9Enabled_) {
        for (; j < protectedChildren_.size(); ++j) {
            protectedChildren_.at(j)->visit(renderer, modelViewTransform_, flags);
        }
    }
    visitPicture(false);
    for (; i < children_.size(); ++i) {
        children_.at(i)->visit(renderer, modelViewTransform_, flags);
    }
    director_->popMatrix(Director::MatrixStackType::MODELVIEW);
}

// Life cycle: the node first, then every slice.

void Scale9Sprite::forwardToSlices(void (Node::*operation)()) {
    // A pointer to a Node member, so each life-cycle override forwards with one call after running
    // on the node itself.
    for (Node* slice : protectedChildren_) {
        (slice->*operation)();
    }
}

void Scale9Sprite::onEnter() {
    Node::onEnter();
    forwardToSlices(&Node::onEnter);
}

void Scale9Sprite::onEnterTransitionFinished() {
    Node::onEnterTransitionFinished();
    forwardToSlices(&Node::onEnterTransitionFinished);
}

void Scale9Sprite::onExit() {
    Node::onExit();
    forwardToSlices(&Node::onExit);
}

void Scale9Sprite::onExitTransitionStarted() {
    Node::onExitTransitionStarted();
    forwardToSlices(&Node::onExitTransitionStarted);
}

void Scale9Sprite::cleanup() {
    Node::cleanup();
    forwardToSlices(&Node::cleanup);
}

// Colour, opacity, camera mask and blending.

void Scale9Sprite::showSlicesAt(std::uint8_t opacity) {
    for (Node* slice : protectedChildren_) {
        // The node's displayed opacity stands in as each slice's parent opacity.
        slice->updateDisplayedOpacity(opacity);
    }
}

void Scale9Sprite::showSlicesIn(const Color3B& colour) {
    for (Node* slice : protectedChildren_) {
        slice->updateDisplayedColor(colour);
    }
}

void Scale9Sprite::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    if (scale9Image_ != nullptr) {
        scale9Image_->updateDisplayedOpacity(displayedOpacity_);
    }
    // The slices follow even when cascading is off, since they are parts of this node's picture.
    showSlicesAt(displayedOpacity_);
}

void Scale9Sprite::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    if (scale9Image_ != nullptr) {
        scale9Image_->updateDisplayedColor(displayedColor_);
    }
    showSlicesIn(displayedColor_);
}

void Scale9Sprite::disableCascadeOpacity() {
    Node::disableCascadeOpacity();
    // Back to fully opaque, so the slices show only their own opacity.
    showSlicesAt(255);
}

void Scale9Sprite::disableCascadeColor() {
    Node::disableCascadeColor();
    // Back to white for both the slices and the source sprite.
    showSlicesIn(Color3B::WHITE);
    if (scale9Image_ != nullptr) {
        scale9Image_->updateDisplayedColor(Color3B::WHITE);
    }
}

void Scale9Sprite::setCameraMask(std::uint16_t mask, bool applyChildren) {
    Node::setCameraMask(mask, applyChildren);
    if (scale9Image_ != nullptr) {
        scale9Image_->setCameraMask(mask, applyChildren);
    }
    for (Node* slice : protectedChildren_) {
        // Passing true keeps every slice drawn by the same cameras as the node.
        slice->setCameraMask(mask, true);
    }
}

void Scale9Sprite::setBlendFunc(const BlendFunc& blendFunc) {
    blendFunc_ = blendFunc;
    if (scale9Image_ != nullptr) {
        scale9Image_->setBlendFunc(blendFunc);
    }
    // slices_ is walked rather than protectedChildren_ because setBlendFunc is a Sprite call; null
    // slots are skipped.
    for (Sprite* slice : slices_) {
        if (slice != nullptr) {
            slice->setBlendFunc(blendFunc);
        }
    }
}

void Scale9Sprite::updateBlendFunc(const Texture2D* texture) {
    // No texture counts as not premultiplied.
    const bool premultiplied = texture != nullptr && texture->hasPremultipliedAlpha();
    blendFunc_ = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

} // namespace engine::ui
