#pragma once
// AnimationFrame: one entry of a frame animation, a sprite frame shown for some delay units.

#include "engine/foundation/Ref.h"
#include "engine/foundation/Value.h"

namespace engine {

class Node;
class SpriteFrame;

/// A sprite frame with how long it shows (in the animation's delay units) and optional user
/// information. When the user information is not empty, the animation player posts the
/// custom event `DISPLAYED_NOTIFICATION` each time it shows the frame.
class AnimationFrame : public Ref, public Clonable {
public:
    /// The name of the custom event posted when a frame with user information is shown.
    static constexpr const char* DISPLAYED_NOTIFICATION = "AnimationFrameDisplayedNotification";

    /// The user data of that event: valid only while the event is being dispatched.
    struct DisplayedEventData {
        Node* target;               // the sprite showing the frame
        const ValueMap* userInfo;   // the frame's own user information
    };

    /// Null only when allocation fails. The sprite frame is retained.
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo);

    ~AnimationFrame() override;

    /// Always true.
    bool initWithSpriteFrame(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo);
    /// A new autoreleased frame with a clone of the sprite frame and copies of the rest.
    AnimationFrame* clone() const override;

    SpriteFrame* getSpriteFrame() const { return spriteFrame_; }
    /// Retains the new frame, then releases the old one.
    void setSpriteFrame(SpriteFrame* spriteFrame);
    float getDelayUnits() const { return delayUnits_; }
    void setDelayUnits(float delayUnits) { delayUnits_ = delayUnits; }
    const ValueMap& getUserInfo() const { return userInfo_; }
    void setUserInfo(const ValueMap& userInfo) { userInfo_ = userInfo; }

private:
    AnimationFrame() = default;

    SpriteFrame* spriteFrame_ = nullptr;  // retained
    float delayUnits_ = 0.0f;
    ValueMap userInfo_;
};

} // namespace engine
