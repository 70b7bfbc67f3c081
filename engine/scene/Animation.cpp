/*
 * Builds frame animations and keeps a running total of delay units beside the retained frame list.
 * The plain create makes an empty autoreleased animation. The frame-list create fills it through
 * initWithAnimationFrames, which adds up the units of the frames it is given. addSpriteFrame and
 * addSpriteFrameWithFile each append a one-unit frame and add 1 to the total. getDuration
 * multiplies that total by the per-unit delay.
 */
#include "engine/scene/Animation.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

#include <new>

namespace engine {

Animation* Animation::create() {
    auto* animation = new (std::nothrow) Animation();
    if (animation == nullptr) {
        return nullptr;
    }
    animation->autorelease();
    return animation;
}

Animation* Animation::create(const Vector<AnimationFrame*>& frames, float delayPerUnitSeconds, std::uint32_t loops) {
    Animation* animation = create();
    if (animation != nullptr) {
        animation->initWithAnimationFrames(frames, delayPerUnitSeconds, loops);
    }
    return animation;
}

bool Animation::initWithAnimationFrames(const Vector<AnimationFrame*>& frames, float delayPerUnitSeconds,
                                        std::uint32_t loops) {
    delayPerUnitSeconds_ = delayPerUnitSeconds;
    loops_ = loops;
    setFrames(frames);
    // Adds onto whatever total is already held, so on a fresh animation the total comes out as the
    // sum of the new frames' units.
    for (AnimationFrame* frame : frames_) {
        totalDelayUnits_ += frame->getDelayUnits();
    }
    return true;
}

// The copy is built from the same frame list, so it holds the same AnimationFrame objects rather
// than clones of them.
Animation* Animation::clone() const {
    Animation* copy = create(frames_, delayPerUnitSeconds_, loops_);
    if (copy != nullptr) {
        copy->restoreInitialFrame_ = restoreInitialFrame_;
    }
    return copy;
}

void Animation::addSpriteFrame(SpriteFrame* spriteFrame) {
    AnimationFrame* frame = AnimationFrame::create(spriteFrame, 1.0f, ValueMap());
    if (frame != nullptr) {
        frames_.pushBack(frame);
        totalDelayUnits_ += 1.0f;
    }
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (texture == nullptr) {
        logError("Animation: no frame added, picture %s did not load", filename.c_str());
        return;
    }
    const Size size = texture->getContentSize();
    // The rect spans the whole picture in points, so a 64 x 32 picture gives a frame of (0, 0, 64,
    // 32).
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0.0f, 0.0f, size.width, size.height)));
}

void Animation::setFrames(const Vector<AnimationFrame*>& frames) {
    frames_ = frames;
}

// Frames of 1, 2 and 1 units at 0.1 s per unit give 4 x 0.1 = 0.4 s per pass.
float Animation::getDuration() const {
    return totalDelayUnits_ * delayPerUnitSeconds_;
}

} // namespace engine
