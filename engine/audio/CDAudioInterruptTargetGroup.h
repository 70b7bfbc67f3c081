#pragma once
// CDAudioInterruptTargetGroup: passes mute and enable changes on to a list of audio objects, so
// that they can be silenced or disabled together.

#include "engine/audio/CDAudioProtocols.h"

#include <vector>

namespace audio {

/// Members are retained while they are in the group. Main thread only.
class CDAudioInterruptTargetGroup : public CDAudioInterruptProtocol {
public:
    /// Empty, not muted, enabled.
    CDAudioInterruptTargetGroup();
    ~CDAudioInterruptTargetGroup() override;

    /// Gives the member the group's mute and enable values, then appends it.
    void addAudioInterruptTarget(CDAudioInterruptProtocol* member);
    /// Removes every entry of that very object.
    void removeAudioInterruptTarget(CDAudioInterruptProtocol* member);

    bool mute() const override { return mute_; }
    /// A change is sent to every member in order.
    void setMute(bool muteValue) override;
    bool enabled() const override { return enabled_; }
    /// A change is sent to every member in order.
    void setEnabled(bool enabledValue) override;

private:
    std::vector<CDAudioInterruptProtocol*> children_;
    bool mute_ = false;
    bool enabled_ = true;
};

} // namespace audio
