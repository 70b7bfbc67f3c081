#pragma once
// The two interfaces shared by the audio back end's classes: mute and enable (every audio object
// the back end owns), and the transport of a single playable source.

#include "engine/foundation/Ref.h"

namespace audio {

/// An audio object that can be muted and disabled as a whole. Implementers are reference
/// counted, so that groups and faders can hold them. A setter given the current value does
/// nothing.
class CDAudioInterruptProtocol : public engine::Ref {
public:
    virtual bool mute() const = 0;
    virtual void setMute(bool muteValue) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabledValue) = 0;
};

/// Play, pause, stop and rewind of one source; each answers whether the sound library accepted it.
class CDAudioTransportProtocol {
public:
    virtual ~CDAudioTransportProtocol() = default;
    virtual bool play() = 0;
    virtual bool pause() = 0;
    virtual bool stop() = 0;
    virtual bool rewind() = 0;
};

} // namespace audio
