#pragma once
// CDSoundSource: a handle on one of the sound engine's sources, for a caller that controls a
// sound itself (pitch, pan, gain, looping, transport) instead of firing it and forgetting it.

#include "engine/audio/CDAudioProtocols.h"

#include <AL/al.h>

namespace audio {

class CDSoundEngine;

/// Made by CDSoundEngine::soundSourceForSound. While the handle lives its source is kept out of
/// the engine's plays; destroying it hands the source back. The engine is not retained and must
/// outlive the handle. Main thread only.
class CDSoundSource : public CDAudioInterruptProtocol, public CDAudioTransportProtocol {
public:
    ~CDSoundSource() override;

    // Properties; each records the sound library's error in lastError.

    float pitch();
    void setPitch(float pitch);
    /// While muted, the gain that unmuting restores.
    float gain();
    /// While muted, only kept for the unmute.
    void setGain(float gain);
    /// The source's x position: -1 left .. 1 right.
    float pan();
    void setPan(float pan);
    bool looping();
    void setLooping(bool looping);
    bool isPlaying();

    /// The buffer id attached.
    int soundId() const { return soundId_; }
    /// Attaches another buffer (stopping the source first); an id outside the table is ignored.
    void setSoundId(int soundId);
    /// Of the attached buffer; -1 when it is not loaded.
    float durationInSeconds();
    ALenum lastError() const { return lastError_; }

    // Transport: true when the sound library reported no error.

    /// Refused (false) while disabled. Posts kCDN_BadAlContext when it fails for want of a
    /// current context.
    bool play() override;
    bool pause() override;
    bool stop() override;
    /// Back to the start (stopped).
    bool rewind() override;

    bool mute() const override { return mute_; }
    /// Muting silences the source and keeps its gain; unmuting restores it.
    void setMute(bool muteValue) override;
    bool enabled() const override { return enabled_; }
    /// Disabling stops the source.
    void setEnabled(bool enabledValue) override;

private:
    friend class CDSoundEngine;

    CDSoundSource(ALuint sourceId, int sourceIndex, CDSoundEngine* soundEngine);
    ALenum recordError();

    ALenum lastError_ = AL_NO_ERROR;
    ALuint sourceId_;
    int sourceIndex_;
    CDSoundEngine* engine_;
    int soundId_ = 0;
    float preMuteGain_ = 1.0f;
    bool enabled_ = true;
    bool mute_ = false;
};

} // namespace audio
