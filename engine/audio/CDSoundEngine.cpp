/*
 * Runs the OpenAL side of the effects engine. The constructor opens a device and a context, names
 * the buffer table and fills the fixed source pool; the destructor makes the engine's own context
 * current and tears them down. Plays go through a start guarded by the buffer mutex, which picks a
 * slot by a round-robin search of the group's status entries. Handles lock their slot when created
 * and unlock it through soundSourcePreRelease. Mute, master gain and the enabled state live in
 * fields, so they still answer when no device works.
 */
#include "engine/audio/CDSoundEngine.h"

#include "engine/audio/CDNotificationCenter.h"
#include "engine/audio/CDSoundSource.h"
#include "engine/audio/PlayCallLog.h"
#include "engine/foundation/Log.h"
#include "host/audio/SoundDevice.h"

#include <algorithm>

namespace audio {
namespace {

// Bit 0 of a group's status entry: the slot is held by a handle.
constexpr int kLockBit = 1;
// What the gain test writes and expects to read back unchanged.
constexpr ALfloat kGainProbe = 0.7f;

// This queries the live state, so a sound that ended on its own counts as not playing.
bool isPlaying(ALuint source) {
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

} // namespace

CDSoundEngine::CDSoundEngine() {
    // The table is sized before initOpenAL so that initOpenAL names every entry. If the init
    // fails, the 64 entries stay unnamed and functioning_ stays false, so every load is refused.
    buffers_.resize(CD_BUFFERS_START);
    // Returning here leaves no group, functioning_ false and enabled_ false, so every play answers
    // CD_SOUND_REFUSED.
    if (!initOpenAL()) return;
    // One group holds every created source; sourceTotal_ is only known once generateSources has
    // run.
    setUpSourceGroups({sourceTotal_});
    functioning_ = true;
    // functioning_ is already true and mute_ false here, so masterGain reads the listener rather
    // than the default 1.
    preMuteGain_ = masterGain();
    mute_ = false;
    enabled_ = true;
    // The test needs source 0, so it runs after the pool exists.
    testGetGain();
}

CDSoundEngine::~CDSoundEngine() {
    if (!context_) return;
    // An audio interruption may have left no context current; the deletions need this one.
    alcMakeContextCurrent(context_);
    stopAllSounds();
    sourceGroups_.clear();
    // Only the first sourceTotal_ slots hold sources. Each buffer is detached before its source is
    // deleted, so the buffers can be deleted next.
    for (int i = 0; i < sourceTotal_; ++i) {
        alSourcei(sources_[i].sourceId, AL_BUFFER, 0);
        alDeleteSources(1, &sources_[i].sourceId);
        lastErrorCode_ = alGetError();
    }
    for (CDBufferInfo& buffer : buffers_) {
        if (buffer.bufferId != 0) alDeleteBuffers(1, &buffer.bufferId);
    }
    alGetError();
    // This engine's own context and device, whichever context happens to be current.
    ALCdevice* device = alcGetContextsDevice(context_);
    // The device was fetched above, while the context still existed; the context is made
    // non-current before it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device);
}

bool CDSoundEngine::initOpenAL() {
    context_ = nullptr;
    ALCdevice* device = host::openSoundDevice();
    // Without a device, context_ stays null, which also makes the destructor skip all teardown.
    if (!device) return false;
    context_ = alcCreateContext(device, nullptr);
    if (!context_) {
        engine::logError("Audio: the sound device gives no OpenAL context (error 0x%x); the game plays on "
                         "without sound",
                         static_cast<unsigned>(alcGetError(device)));
        alcCloseDevice(device);
        return false;
    }
    // Creating the context started the device's mixing.
    PlayCallLog::deviceStarted();
    alcMakeContextCurrent(context_);
    // This names entries 0 through size-1 inclusive of the table the constructor sized.
    generateBuffers(0, static_cast<int>(buffers_.size()) - 1);
    generateSources();
    alGetError();
    return true;
}

void CDSoundEngine::generateBuffers(int startIndex, int endIndex) {
    alGetError();
    for (int i = startIndex; i <= endIndex; ++i) {
        // Each entry is named on its own, so a refusal marks only that entry FAILED.
        alGenBuffers(1, &buffers_[i].bufferId);
        buffers_[i].bufferState = alGetError() == AL_NO_ERROR ? CDBufferState::EMPTY : CDBufferState::FAILED;
    }
}

void CDSoundEngine::generateSources() {
    sourceTotal_ = 0;
    alGetError();
    // Sources are made up front so that a play never creates one; the pool ends at the first
    // source the device refuses.
    for (CDSourceInfo& slot : sources_) {
        ALuint source = 0;
        alGenSources(1, &source);
        // Example: a device that allows 24 sources leaves sourceTotal_ at 24, and slots 24 to 31
        // keep usable false and sourceId 0.
        if (alGetError() != AL_NO_ERROR) break;
        alSourcei(source, AL_BUFFER, 0);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &source);
            break;
        }
        slot.sourceId = source;
        slot.usable = true;
        ++sourceTotal_;
    }
}

void CDSoundEngine::testGetGain() {
    if (sourceTotal_ == 0) return;
    const ALuint source = sources_[0].sourceId;
    // Writing 0 first means a read of 0.7 can only come from the probe write.
    alSourcef(source, AL_GAIN, 0.0f);
    alSourcef(source, AL_GAIN, kGainProbe);
    ALfloat gain = 0.0f;
    alGetSourcef(source, AL_GAIN, &gain);
    // The comparison is exact, so a device that rounds the gain reports false.
    getGainWorks_ = gain == kGainProbe;
}

float CDSoundEngine::masterGain() const {
    // While muted, the listener holds 0, so the kept gain is the one to report.
    if (mute_ || !functioning_) return preMuteGain_;
    ALfloat gain = preMuteGain_;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

void CDSoundEngine::setMasterGain(float gain) {
    // While muted, writing the listener would make the sound audible again, so the value waits in
    // preMuteGain_ for setMute(false).
    if (mute_ || !functioning_) {
        preMuteGain_ = gain;
    } else {
        alListenerf(AL_GAIN, gain);
    }
}

void CDSoundEngine::setMute(bool muteValue) {
    if (muteValue == mute_) return;
    if (muteValue) {
        // The gain is read before mute_ is set, so masterGain still returns the listener's live
        // gain.
        preMuteGain_ = masterGain();
        mute_ = true;
        if (functioning_) alListenerf(AL_GAIN, 0.0f);
    } else {
        mute_ = false;
        if (functioning_) alListenerf(AL_GAIN, preMuteGain_);
    }
}

void CDSoundEngine::setEnabled(bool enabledValue) {
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    if (!enabled_) stopAllSounds();
}

// Source groups.

void CDSoundEngine::setUpSourceGroups(const std::vector<int>& sizes) {
    sourceGroups_.clear();
    sourceGroups_.reserve(sizes.size());
    int offset = 0;
    for (int size : sizes) {
        CDSourceGroup group;
        // Example: with 32 sources, sizes {8, 30, 4} give groups of 8, 24 and 0 slots. A negative
        // size clamps to 0.
        group.totalSources = std::clamp(size, 0, sourceTotal_ - offset);
        // Each entry is slot offset+j shifted left by one with the lock bit clear; slot 9 becomes
        // 18, and 19 while locked.
        for (int j = 0; j < group.totalSources; ++j) group.sourceStatuses.push_back((offset + j) << 1);
        offset += group.totalSources;
        sourceGroups_.push_back(std::move(group));
    }
}

void CDSoundEngine::defineSourceGroups(const std::vector<int>& sizes) {
    // An empty group list means the engine never set groups up, so there is nothing to stop.
    if (!sourceGroups_.empty()) stopAllSounds();
    setUpSourceGroups(sizes);
}

bool CDSoundEngine::isValidGroup(int sourceGroupId) const {
    return sourceGroupId >= 0 && static_cast<std::size_t>(sourceGroupId) < sourceGroups_.size();
}

void CDSoundEngine::setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible) {
    if (isValidGroup(sourceGroupId)) sourceGroups_[sourceGroupId].nonInterruptible = isNonInterruptible;
}

void CDSoundEngine::setSourceGroupEnabled(int sourceGroupId, bool enabledValue) {
    if (!isValidGroup(sourceGroupId)) return;
    sourceGroups_[sourceGroupId].playRefused = !enabledValue;
    if (!enabledValue) stopSourceGroup(sourceGroupId);
}

bool CDSoundEngine::sourceGroupEnabled(int sourceGroupId) const {
    return isValidGroup(sourceGroupId) && !sourceGroups_[sourceGroupId].playRefused;
}

int CDSoundEngine::sourceIndexForSourceGroup(int sourceGroupId) {
    if (!isValidGroup(sourceGroupId)) return -1;
    CDSourceGroup& group = sourceGroups_[sourceGroupId];
    if (group.totalSources == 0) return -1;

    // One lap from where the last choice ended: the first unlocked slot wins, unless the group
    // must not cut off a sound that still plays.
    int chosen = -1;
    // startIndex is below totalSources on entry, because it wraps to 0 at the end of every search.
    group.currentIndex = group.startIndex;
    int i = group.startIndex;
    while (true) {
        const int status = group.sourceStatuses[i];
        if ((status & kLockBit) == 0) {
            const int slot = status >> 1;
            // An interruptible group takes an unlocked slot even while it plays; startSound then
            // stops that sound.
            if (!group.nonInterruptible || !isPlaying(sources_[slot].sourceId)) {
                chosen = slot;
                // The next search starts after the winner. Example: with 4 slots and entry 3
                // chosen, startIndex becomes 4, and the check below wraps it to 0.
                group.startIndex = i + 1;
                break;
            }
        }
        i = i + 1 == group.totalSources ? 0 : i + 1;
        group.currentIndex = i;
        // Back at the start: a full lap where every slot is locked (or, in a non-interruptible
        // group, every slot plays) yields -1 and leaves startIndex as it was.
        if (i == group.startIndex) break;
    }
    if (group.startIndex >= group.totalSources) group.startIndex = 0;
    return chosen;
}

void CDSoundEngine::lockSource(int sourceIndex, bool lock) {
    for (CDSourceGroup& group : sourceGroups_) {
        for (int& status : group.sourceStatuses) {
            // setUpSourceGroups deals out distinct slots, so the first match is the only one.
            if (status >> 1 == sourceIndex) {
                status = lock ? (status | kLockBit) : (status & ~kLockBit);
                return;
            }
        }
    }
}

// Playing and controlling sounds.

ALuint CDSoundEngine::playSound(int bufferId, int sourceGroupId, float pitch, float pan, float gain, bool loop) {
    ALuint soundId = CD_NO_SOURCE;
    bool startFailed = false;
    {
        // The lock keeps a loader thread from resizing the table or unloading a buffer while this
        // play reads it.
        std::lock_guard<std::mutex> lock(mutexBufferLoad_);
        soundId = startSound(bufferId, sourceGroupId, pitch, pan, gain, loop, &startFailed);
    }
    // Outside the lock: the audio manager answers by restoring the context.
    if (startFailed && alcGetCurrentContext() == nullptr) {
        CDNotificationCenter::defaultCenter().postNotification(kCDN_BadAlContext);
    }
    return soundId;
}

ALuint CDSoundEngine::startSound(int bufferId, int sourceGroupId, float pitch, float pan, float gain, bool loop,
                                 bool* startFailed) {
    // Refusal is checked before the group, so a disabled engine answers CD_SOUND_REFUSED even for
    // an invalid group.
    if (!enabled_ || !functioning_ || !isLoaded(bufferId)) return CD_SOUND_REFUSED;
    if (!isValidGroup(sourceGroupId)) return CD_NO_SOURCE;
    if (sourceGroups_[sourceGroupId].playRefused) return CD_SOUND_REFUSED;
    const int slot = sourceIndexForSourceGroup(sourceGroupId);
    if (slot < 0) return CD_NO_SOURCE;

    const ALuint source = sources_[slot].sourceId;
    const ALuint buffer = buffers_[bufferId].bufferId;
    alGetError();
    // A playing source does not take a new buffer.
    if (isPlaying(source)) alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, gain);
    alSource3f(source, AL_POSITION, pan, 0.0f, 0.0f);
    // Errors from the settings are discarded; only the error from alSourcePlay decides success.
    alGetError();
    alSourcePlay(source);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) {
        *startFailed = true;
        return CD_NO_SOURCE;
    }
    // The buffer is recorded so that unloadBufferLocked can find and detach this source before it
    // deletes the buffer.
    sources_[slot].attachedBufferId = buffer;
    return source;
}

void CDSoundEngine::stopSound(ALuint soundId) {
    if (!functioning_) return;
    // The id is not checked here; the library's error for a name that is no source is cleared
    // next.
    alSourceStop(soundId);
    alGetError();
}

void CDSoundEngine::pauseSound(ALuint soundId) {
    if (!functioning_) return;
    alSourcePause(soundId);
    alGetError();
}

void CDSoundEngine::resumeSound(ALuint soundId) {
    if (!functioning_) return;
    ALint state = AL_INITIAL;
    alGetSourcei(soundId, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(soundId);
    alGetError();
}

void CDSoundEngine::stopAllSounds() {
    // The loop covers every created slot, so sources held by handles stop too.
    for (int i = 0; i < sourceTotal_; ++i) alSourceStop(sources_[i].sourceId);
    alGetError();
}

void CDSoundEngine::pauseAllSounds() {
    // This goes through pauseSound, so nothing happens while the engine is not functioning.
    for (int i = 0; i < sourceTotal_; ++i) pauseSound(sources_[i].sourceId);
    alGetError();
}

void CDSoundEngine::resumeAllSounds() {
    for (int i = 0; i < sourceTotal_; ++i) resumeSound(sources_[i].sourceId);
    alGetError();
}

void CDSoundEngine::stopSourceGroup(int sourceGroupId) {
    if (!functioning_ || !isValidGroup(sourceGroupId)) return;
    for (int status : sourceGroups_[sourceGroupId].sourceStatuses) alSourceStop(sources_[status >> 1].sourceId);
    alGetError();
}

// Handles.

CDSoundSource* CDSoundEngine::soundSourceForSound(int bufferId, int sourceGroupId) {
    if (!functioning_) return nullptr;
    // Unlike playSound, this does not check playRefused, so a disabled group still hands out
    // handles; an invalid group gives -1 and so null.
    const int slot = sourceIndexForSourceGroup(sourceGroupId);
    if (slot < 0) return nullptr;
    auto* soundSource = new CDSoundSource(sources_[slot].sourceId, slot, this);
    // The slot is locked before the attach so that no play picks it meanwhile; if the attach
    // fails, the handle's release clears the lock again.
    lockSource(slot, true);
    if (!soundSourceAttachToBuffer(soundSource, bufferId)) {
        soundSource->release();  // unlocks the slot
        return nullptr;
    }
    // These reset whatever the slot's previous play left on the source.
    soundSource->setPitch(1.0f);
    soundSource->setPan(0.0f);
    soundSource->setGain(1.0f);
    soundSource->setLooping(false);
    return soundSource;
}

bool CDSoundEngine::soundSourceAttachToBuffer(CDSoundSource* soundSource, int bufferId) {
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    // Only the range is checked, not the entry's state, so an empty or failed entry still attaches
    // its buffer and succeeds.
    if (bufferId < 0 || static_cast<std::size_t>(bufferId) >= buffers_.size()) return false;
    const ALuint source = soundSource->sourceId_;
    if (isPlaying(source)) alSourceStop(source);
    alGetError();
    const ALuint buffer = buffers_[bufferId].bufferId;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) return false;
    sources_[soundSource->sourceIndex_].attachedBufferId = buffer;
    // A handle's soundId_ holds the buffer id, not a source name.
    soundSource->soundId_ = bufferId;
    return true;
}

void CDSoundEngine::soundSourcePreRelease(CDSoundSource* soundSource) {
    // Only the lock bit changes; the buffer stays attached and whatever plays keeps playing.
    lockSource(soundSource->sourceIndex_, false);
}

} // namespace audio
