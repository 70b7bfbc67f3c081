#pragma once
// Animation: an ordered list of sprite frames with their timing, played on a sprite by Animate.

#include "engine/foundation/Ref.h"
#include "engine/foundation/Vector.h"
#include "engine/scene/AnimationFrame.h"

#include <cstdint>
#include <string>

namespace engine {

class SpriteFrame;

/// Frame i starts (sum of the delay units of the frames before it) x delay per unit seconds into
/// a pass; one pass lasts `getDuration` seconds and `Animate` plays `loops` passes. The frames
/// are retained.
///
/// The total of the delay units is kept by `initWithAnimationFrames` and the add operations;
/// `setFrames` alone replaces the list without recounting it.
class Animation : public Ref, public Clonable {
public:
    /// An empty animation: 1 loop, delay per unit 0 (set it before use), total 0.
    static Animation* create();
    static Animation* create(const Vector<AnimationFrame*>& frames, float delayPerUnitSeconds,
                             std::uint32_t loops = 1);

    /// Always true.
    bool initWithAnimationFrames(const Vector<AnimationFrame*>& frames, float delayPerUnitSeconds,
                                 std::uint32_t loops);
    /// A new autoreleased animation sharing (not copying) this one's frame objects, with the
    /// same timing, loops and restore flag.
    Animation* clone() const override;

    // Frames.

    /// Appends the frame for one delay unit, without user information.
    void addSpriteFrame(SpriteFrame* spriteFrame);
    /// Appends a frame covering the whole picture loaded through the director's texture cache;
    /// a picture that does not load adds nothing (one log line).
    void addSpriteFrameWithFile(const std::string& filename);
    const Vector<AnimationFrame*>& getFrames() const { return frames_; }
    /// Replaces the list; the total of the delay units is not recounted.
    void setFrames(const Vector<AnimationFrame*>& frames);
    float getTotalDelayUnits() const { return totalDelayUnits_; }

    // Timing.

    /// Seconds per pass: total delay units x delay per unit.
    float getDuration() const;
    float getDelayPerUnit() const { return delayPerUnitSeconds_; }
    void setDelayPerUnit(float delayPerUnitSeconds) { delayPerUnitSeconds_ = delayPerUnitSeconds; }
    std::uint32_t getLoops() const { return loops_; }
    void setLoops(std::uint32_t loops) { loops_ = loops; }
    /// Whether `Animate` puts the sprite's starting frame back when it stops.
    bool getRestoreInitialFrame() const { return restoreInitialFrame_; }
    void setRestoreInitialFrame(bool restore) { restoreInitialFrame_ = restore; }

private:
    Animation() = default;

    float totalDelayUnits_ = 0.0f;
    float delayPerUnitSeconds_ = 0.0f;
    Vector<AnimationFrame*> frames_;
    bool restoreInitialFrame_ = false;
    std::uint32_t loops_ = 1;
};

} // namespace engine
