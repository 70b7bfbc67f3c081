/*
 * Wraps a sprite frame together with its delay units and user information. create returns the
 * frame autoreleased. It holds one retain on the sprite frame, taken through setSpriteFrame and
 * dropped by the destructor.
 */
#include "engine/scene/AnimationFrame.h"

#include "engine/scene/SpriteFrame.h"

#include <new>

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo) {
    auto* frame = new (std::nothrow) AnimationFrame();
    if (frame == nullptr) {
        return nullptr;
    }
    frame->initWithSpriteFrame(spriteFrame, delayUnits, userInfo);
    frame->autorelease();
    return frame;
}

AnimationFrame::~AnimationFrame() {
    if (spriteFrame_ != nullptr) {
        spriteFrame_->release();
    }
}

bool AnimationFrame::initWithSpriteFrame(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo) {
    setSpriteFrame(spriteFrame);
    delayUnits_ = delayUnits;
    // Avoids copying the map onto itself when a caller passes this frame's own getUserInfo back
    // in.
    if (&userInfo != &userInfo_) {
        userInfo_ = userInfo;
    }
    return true;
}

AnimationFrame* AnimationFrame::clone() const {
    // The copy gets a clone of the sprite frame rather than this one; a null sprite frame stays
    // null.
    SpriteFrame* frameCopy = spriteFrame_ != nullptr ? spriteFrame_->clone() : nullptr;
    return create(frameCopy, delayUnits_, userInfo_);
}

void AnimationFrame::setSpriteFrame(SpriteFrame* spriteFrame) {
    assignRetained(spriteFrame_, spriteFrame);
}

} // namespace engine
