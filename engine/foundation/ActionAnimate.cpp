/*
 * Plays an Animation's frames on a sprite as a timed action. initWithAnimation turns the frames'
 * delay units into a table of split times, each a fraction of one pass. update scales progress by
 * the loop count, resets the frame cursor when a new pass begins, and shows every frame whose
 * split time has been reached. startWithTarget must run before update: it resets the cursor and
 * pass count and, when the animation asks, retains the sprite's current frame so that stop can put
 * it back. Frames carrying user information are announced through one reusable custom event.
 */
#include "engine/foundation/ActionAnimate.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventCustom.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <new>

namespace engine {

namespace {

// The animation player works on sprites only; anything else is a caller's mistake, ignored.
Sprite* spriteOf(Node* target) {
    // A null target gives null without tripping the assertion. A non-sprite target fails it in
    // debug builds and yields null otherwise, so every caller then skips its frame work.
    auto* sprite = dynamic_cast<Sprite*>(target);
    assert(target == nullptr || sprite != nullptr);
    return sprite;
}

// Frame changes switch the sprite's texture to nearest-neighbour sampling.
void showSpriteFrame(Sprite* sprite, SpriteFrame* frame) {
    sprite->setSpriteFrame(frame);
    // The texture is read after the frame is set, so the new frame's texture gets the alias
    // parameters; a sprite without a texture is left alone.
    if (Texture2D* texture = sprite->getTexture()) {
        texture->setAliasTexParameters();
    }
}

} // namespace

Animate* Animate::create(Animation* animation) {
    assert(animation != nullptr);
    // With assertions compiled out, a null animation still yields null instead of reaching
    // initWithAnimation, which dereferences it.
    if (animation == nullptr) {
        return nullptr;
    }
    return createAction(new (std::nothrow) Animate(),
                        [animation](Animate* animate) { return animate->initWithAnimation(animation); });
}

bool Animate::initWithAnimation(Animation* animation) {
    const float passSeconds = animation->getDuration();
    // The action's duration spans every loop: a 0.5 s pass with 3 loops lasts 1.5 s, while the
    // split times below stay fractions of a single pass.
    initWithDuration(passSeconds * static_cast<float>(animation->getLoops()));
    nextFrame_ = 0;
    setAnimation(animation);
    executedLoops_ = 0;

    // Example: frames of 1, 2 and 1 units over a 0.4 s pass give 0.1 s per unit and split times 0,
    // 0.25 and 0.75. Each entry counts only the units before its frame, so the first frame shows
    // at the start of a pass.
    const float unitSeconds = passSeconds / animation->getTotalDelayUnits();
    float accumulatedUnits = 0.0f;
    splitTimes_.clear();
    splitTimes_.reserve(static_cast<std::size_t>(animation->getFrames().size()));
    for (AnimationFrame* frame : animation->getFrames()) {
        splitTimes_.push_back((accumulatedUnits * unitSeconds) / passSeconds);
        accumulatedUnits += frame->getDelayUnits();
    }
    return true;
}

Animate::~Animate() {
    if (animation_ != nullptr) {
        animation_->release();
    }
    if (initialFrame_ != nullptr) {
        initialFrame_->release();
    }
    if (frameDisplayedEvent_ != nullptr) {
        frameDisplayedEvent_->release();
    }
}

void Animate::setAnimation(Animation* animation) {
    assignRetained(animation_, animation);
}

Animate* Animate::clone() const {
    // The clone goes through create, which retains it and rebuilds the split times from it.
    return create(animation_->clone());
}

Animate* Animate::reverse() const {
    const Vector<AnimationFrame*>& frames = animation_->getFrames();
    Vector<AnimationFrame*> reversed(frames.size());
    // Pre-decrementing before each read walks from the last frame to the first, so the last frame
    // is cloned and appended first.
    for (auto it = frames.end(); it != frames.begin();) {
        AnimationFrame* copy = (*--it)->clone();
        if (copy == nullptr) {
            break;
        }
        reversed.pushBack(copy);
    }
    // The per-unit delay and loop count are copied, so the reversed animation takes as long; its
    // split times come from the reversed delay units.
    Animation* animation = Animation::create(reversed, animation_->getDelayPerUnit(), animation_->getLoops());
    if (animation == nullptr) {
        return nullptr;
    }
    animation->setRestoreInitialFrame(animation_->getRestoreInitialFrame());
    return create(animation);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A restart releases the frame kept by the previous run before possibly taking a new one,
    // keeping the reference count balanced.
    if (initialFrame_ != nullptr) {
        initialFrame_->release();
        initialFrame_ = nullptr;
    }
    Sprite* sprite = spriteOf(target);
    if (animation_->getRestoreInitialFrame() && sprite != nullptr) {
        initialFrame_ = sprite->getSpriteFrame();
        if (initialFrame_ != nullptr) {
            initialFrame_->retain();
        }
    }
    // Reset so that a restarted action begins from the first frame of the first pass.
    nextFrame_ = 0;
    executedLoops_ = 0;
}

void Animate::stop() {
    Sprite* sprite = spriteOf(target_);
    // The flag is checked again because setAnimation may have swapped in an animation with a
    // different restore setting since the start.
    if (animation_->getRestoreInitialFrame() && sprite != nullptr && initialFrame_ != nullptr) {
        showSpriteFrame(sprite, initialFrame_);
    }
    ActionInterval::stop();
}

void Animate::update(float progress) {
    // Example with 3 loops: progress 0.5 becomes 1.5; its whole part 1 exceeds executedLoops_ 0,
    // so the cursor returns to frame 0 and the count becomes 1, and fmod leaves 0.5 of the second
    // pass.
    if (progress < 1.0f) {
        progress *= static_cast<float>(animation_->getLoops());
        // At most one new pass is counted per update.
        if (static_cast<std::uint32_t>(progress) > executedLoops_) {
            nextFrame_ = 0;
            executedLoops_++;
        }
        progress = std::fmod(progress, 1.0f);
    }
    // At progress 1 (the last step) the current pass is finished up to its last frame.

    const Vector<AnimationFrame*>& frames = animation_->getFrames();
    // Bounded by both tables: an animation that gained frames since creation has no split times
    // for them. Both are read again each turn, as a frame-displayed listener may change them.
    for (std::size_t i = nextFrame_;
         i < std::min(static_cast<std::size_t>(frames.size()), splitTimes_.size()) && splitTimes_[i] <= progress;
         ++i) {
        // nextFrame_ moves past a frame only after it has been shown, so each frame is shown once
        // per pass.
        showFrame(frames.at(static_cast<ssize_t>(i)));
        nextFrame_ = i + 1;
    }
}

void Animate::showFrame(const AnimationFrame* frame) {
    Sprite* sprite = spriteOf(target_);
    if (sprite == nullptr) {
        return;
    }
    showSpriteFrame(sprite, frame->getSpriteFrame());

    const ValueMap& userInfo = frame->getUserInfo();
    // Frames without user information are shown but not announced, and no event object is made for
    // them.
    if (userInfo.empty()) {
        return;
    }
    if (frameDisplayedEvent_ == nullptr) {
        // Made once and reused for later frames; the destructor releases it. If allocation fails,
        // the frame stays shown but unannounced.
        frameDisplayedEvent_ = new (std::nothrow) EventCustom(AnimationFrame::DISPLAYED_NOTIFICATION);
        if (frameDisplayedEvent_ == nullptr) {
            return;
        }
    }
    // The event data lives in a member that the next announced frame overwrites, so it describes
    // the current frame only while this dispatch runs.
    frameDisplayedEventInfo_.target = target_;
    frameDisplayedEventInfo_.userInfo = &userInfo;
    frameDisplayedEvent_->setUserData(&frameDisplayedEventInfo_);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(frameDisplayedEvent_);
}

} // namespace engine

