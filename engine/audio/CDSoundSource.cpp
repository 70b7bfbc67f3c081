/*
 * Wraps one OpenAL source id: each property or transport call goes straight to that source, and
 * the result of alGetError is stored in lastError_. Mute is kept here rather than in the library.
 * While muted, the source's gain stays at 0, and preMuteGain_ holds the gain that gain() reports,
 * setGain updates and unmuting restores. Enabled only gates play(), and turning it off stops the
 * source. Attaching a buffer, reading its duration and giving the source back on destruction all
 * go through the owning engine.
 */
#include "engine/audio/CDSoundSource.h"

#include "engine/audio/CDNotificationCenter.h"
#include "engine/audio/CDSoundEngine.h"

#include <AL/alc.h>

namespace audio {

CDSoundSource::CDSoundSource(ALuint sourceId, int sourceIndex, CDSoundEngine* soundEngine)
    : sourceId_(sourceId), sourceIndex_(sourceIndex), engine_(soundEngine) {
    // Reads the source's current gain so that muting and then unmuting before any setGain restores
    // that gain rather than the default 1.
    alGetSourcef(sourceId_, AL_GAIN, &preMuteGain_);
    recordError();
}

// The engine must still be alive here, because the source is handed back through it.
CDSoundSource::~CDSoundSource() { engine_->soundSourcePreRelease(this); }

ALenum CDSoundSource::recordError() {
    // alGetError also clears the library's error state, so each call records only the error left
    // by the call just before it.
    lastError_ = alGetError();
    return lastError_;
}

float CDSoundSource::pitch() {
    ALfloat value = 0.0f;
    alGetSourcef(sourceId_, AL_PITCH, &value);
    recordError();
    return value;
}

void CDSoundSource::setPitch(float pitch) {
    alSourcef(sourceId_, AL_PITCH, pitch);
    recordError();
}

float CDSoundSource::gain() {
    // While muted the source's gain is 0, so the stored gain is reported instead.
    if (mute_) return preMuteGain_;
    ALfloat value = 0.0f;
    alGetSourcef(sourceId_, AL_GAIN, &value);
    recordError();
    return value;
}

void CDSoundSource::setGain(float gain) {
    if (mute_) {
        // Only stored; the source stays silent until unmuted.
        preMuteGain_ = gain;
        return;
    }
    alSourcef(sourceId_, AL_GAIN, gain);
    recordError();
}

float CDSoundSource::pan() {
    ALfloat position[3] = {0.0f, 0.0f, 0.0f};
    alGetSourcefv(sourceId_, AL_POSITION, position);
    recordError();
    return position[0];
}

void CDSoundSource::setPan(float pan) {
    // Pan is the x coordinate, so setting it also puts y and z back to 0.
    alSource3f(sourceId_, AL_POSITION, pan, 0.0f, 0.0f);
    recordError();
}

bool CDSoundSource::looping() {
    ALint value = AL_FALSE;
    alGetSourcei(sourceId_, AL_LOOPING, &value);
    recordError();
    return value != AL_FALSE;
}

void CDSoundSource::setLooping(bool looping) {
    alSourcei(sourceId_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    recordError();
}

bool CDSoundSource::isPlaying() {
    // Starts at AL_INITIAL so that a failed query reports not playing.
    ALint state = AL_INITIAL;
    alGetSourcei(sourceId_, AL_SOURCE_STATE, &state);
    recordError();
    return state == AL_PLAYING;
}

void CDSoundSource::setSoundId(int soundId) { engine_->soundSourceAttachToBuffer(this, soundId); }

float CDSoundSource::durationInSeconds() { return engine_->bufferDurationInSeconds(soundId_); }

bool CDSoundSource::play() {
    if (!enabled_) return false;
    alSourcePlay(sourceId_);
    if (recordError() == AL_NO_ERROR) return true;
    // Only a missing current context is announced; other failures just return false.
    if (alcGetCurrentContext() == nullptr) CDNotificationCenter::defaultCenter().postNotification(kCDN_BadAlContext);
    return false;
}

bool CDSoundSource::pause() {
    alSourcePause(sourceId_);
    return recordError() == AL_NO_ERROR;
}

bool CDSoundSource::stop() {
    alSourceStop(sourceId_);
    return recordError() == AL_NO_ERROR;
}

bool CDSoundSource::rewind() {
    alSourceRewind(sourceId_);
    return recordError() == AL_NO_ERROR;
}

void CDSoundSource::setMute(bool muteValue) {
    if (muteValue == mute_) return;
    if (muteValue) {
        // Read while mute_ is still false, so gain() queries the source instead of returning the
        // stored value.
        preMuteGain_ = gain();
        alSourcef(sourceId_, AL_GAIN, 0.0f);
        recordError();
        mute_ = true;
    } else {
        // Cleared before setGain, because while mute_ is true setGain only stores the value and
        // the source would stay at 0.
        mute_ = false;
        setGain(preMuteGain_);
    }
}

void CDSoundSource::setEnabled(bool enabledValue) {
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    // Re-enabling does not restart the source.
    if (!enabled_) stop();
}

} // namespace audio
