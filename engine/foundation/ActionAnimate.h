#pragma once
// Animate: plays a frame animation on a sprite.

#include "engine/foundation/ActionInterval.h"
#include "engine/scene/AnimationFrame.h"

#include <cstdint>
#include <vector>

namespace engine {

class Animation;
class EventCustom;
class SpriteFrame;

/// Shows the animation's frames on its target, which must be a sprite, each at its share of a
/// pass; the duration is one pass times the animation's loops. After every frame change the
/// sprite's texture samples with nearest-neighbour filtering. A frame with user information
/// posts `AnimationFrame::DISPLAYED_NOTIFICATION` through the director's event dispatcher each
/// time it is shown. The animation is retained; its frame times are taken at creation.
class Animate final : public ActionInterval {
public:
    /// The animation must be given.
    static Animate* create(Animation* animation);

    ~Animate() override;

    /// An Animate of a clone of the animation (which shares the frame objects).
    Animate* clone() const override;
    /// An Animate of the frames (cloned) in reverse order, with the same timing and flags.
    Animate* reverse() const override;
    /// Remembers the sprite's frame when the animation restores it at the end.
    void startWithTarget(Node* target) override;
    /// Puts the remembered frame back when the animation asks for it, then forgets the target.
    void stop() override;
    void update(float progress) override;

    Animation* getAnimation() const { return animation_; }
    /// Retains the new animation and releases the old one; the frame times stay those of the
    /// animation given at creation.
    void setAnimation(Animation* animation);

private:
    Animate() = default;
    bool initWithAnimation(Animation* animation);
    /// Shows the frame's sprite frame on the target and posts the event for it when needed.
    void showFrame(const AnimationFrame* frame);

    // Per frame, the fraction of a pass after which it is shown; the first is 0.
    std::vector<float> splitTimes_;
    std::size_t nextFrame_ = 0;
    SpriteFrame* initialFrame_ = nullptr;  // retained
    std::uint32_t executedLoops_ = 0;
    Animation* animation_ = nullptr;  // retained
    EventCustom* frameDisplayedEvent_ = nullptr;  // owned (one reference), made on first need
    AnimationFrame::DisplayedEventData frameDisplayedEventInfo_{};
};

} // namespace engine
