#pragma once
// CDSoundEngine: plays short sounds (effects) from whole decoded buffers on a fixed pool of
// OpenAL sources, picking a source of the requested group round-robin on every play.

#include "engine/audio/CDAudioProtocols.h"
#include "engine/audio/CDBufferLoadRequest.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace audio {

class CDSoundSource;

/// Sound id of a play that was refused: the engine is disabled or not functioning, the buffer
/// is not loaded, or the group refuses plays.
constexpr ALuint CD_SOUND_REFUSED = 0xFEEDBAB;
/// Sound id of a play that found no source: an invalid group, a group with no source free to
/// take, or an error from the sound library when starting it.
constexpr ALuint CD_NO_SOURCE = 0xFEEDFAC;

/// Most sources the engine creates; fewer when the device runs out first.
constexpr int CD_MAX_SOURCES = 32;
/// Buffer table entries at start, and the step by which the table grows.
constexpr int CD_BUFFERS_START = 64;
constexpr int CD_BUFFERS_INCREMENT = 16;

enum class CDBufferState : int {
    EMPTY = 0,
    LOADED = 1,
    FAILED = 2,
};

/// One entry of the buffer table; a buffer id is its index.
struct CDBufferInfo {
    ALuint bufferId = 0;  // the OpenAL buffer name
    CDBufferState bufferState = CDBufferState::EMPTY;
    ALenum format = 0;
    ALsizei sizeInBytes = 0;
    ALsizei frequencyInHertz = 0;
};

/// One source slot.
struct CDSourceInfo {
    bool usable = false;  // created and detached from any buffer at start
    ALuint sourceId = 0;  // the OpenAL source name
    ALuint attachedBufferId = 0;  // OpenAL buffer name last attached; 0 once detached
};

/// A set of source slots that plays share. Each status entry is a slot index shifted left by
/// one, with bit 0 set while a CDSoundSource handle holds the slot.
struct CDSourceGroup {
    int startIndex = 0;  // where the next search begins
    int currentIndex = 0;
    int totalSources = 0;
    bool playRefused = false;
    bool nonInterruptible = false;  // a playing source is not taken for a new sound
    std::vector<int> sourceStatuses;
};

/// The audio manager owns the one engine. It is created whole: when no device or context can be
/// had, it still exists but is not functioning, refuses every play and every load, and the game
/// runs on silently.
///
/// A sound id is the OpenAL source name the sound plays on, or one of the two reserved values.
/// Everything is main-thread only, except the buffer loads (loadBuffer, loadBufferFromData),
/// which may also run on a loader thread; they and every read of the buffer table hold one lock.
/// An OpenAL buffer is never deleted while a source still has it attached.
class CDSoundEngine : public CDAudioInterruptProtocol {
public:
    // Creation.

    /// Opens the default device and a context, makes it current, names the 64 buffers and
    /// creates up to 32 sources in one group. The creator holds the one reference.
    CDSoundEngine();
    /// Stops every sound, deletes sources and buffers, and destroys this engine's own context
    /// and device. CDSoundSource handles must be gone before.
    ~CDSoundEngine() override;

    // State.

    bool functioning() const { return functioning_; }
    /// Whether a source's gain reads back exactly as set on this device.
    bool getGainWorks() const { return getGainWorks_; }
    int sourceTotal() const { return sourceTotal_; }
    std::uint64_t sourceGroupTotal() const { return sourceGroups_.size(); }
    /// The last error the sound library reported to the engine (AL_NO_ERROR when none).
    ALenum lastErrorCode() const { return lastErrorCode_; }
    ALCcontext* openALContext() const { return context_; }
    /// Entries in the buffer table.
    int bufferTotal() const;

    /// The listener gain; while muted (or without a device), the gain that unmuting restores.
    float masterGain() const;
    /// Not clamped. While muted (or without a device) only kept for the unmute.
    void setMasterGain(float gain);

    bool mute() const override { return mute_; }
    /// Muting silences the listener and keeps its gain; unmuting restores the kept gain.
    void setMute(bool muteValue) override;
    bool enabled() const override { return enabled_; }
    /// A disabled engine refuses every play; disabling stops every sound.
    void setEnabled(bool enabledValue) override;

    // Source groups. Group 0 holds every source at start.

    /// Replaces every group (stopping all sounds first): group i gets sizes[i] slots, dealt out
    /// in slot order. Sizes beyond the created sources are cut to what is left (possibly 0).
    void defineSourceGroups(const std::vector<int>& sizes);
    /// A non-interruptible group never cuts off a playing sound; it refuses when all play.
    void setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible);
    /// Disabling a group stops its sources and refuses its plays until enabled again.
    /// Invalid groups are ignored.
    void setSourceGroupEnabled(int sourceGroupId, bool enabledValue);
    /// False for an invalid group.
    bool sourceGroupEnabled(int sourceGroupId) const;

    // Playing and controlling sounds.

    /// Plays the buffer on the group's next source, cutting off what still plays there (unless
    /// the group is non-interruptible). `pan` is the source's x position (-1 left .. 1 right).
    /// Returns the sound id, or CD_SOUND_REFUSED / CD_NO_SOURCE. Posts kCDN_BadAlContext when
    /// the start fails for want of a current context.
    ALuint playSound(int bufferId, int sourceGroupId, float pitch, float pan, float gain, bool loop);
    /// These act on whatever plays on that source now; a reserved id does nothing.
    void stopSound(ALuint soundId);
    void pauseSound(ALuint soundId);
    /// Only a paused sound resumes; a stopped one stays stopped.
    void resumeSound(ALuint soundId);
    void stopAllSounds();
    void pauseAllSounds();
    void resumeAllSounds();
    /// Stops every source of the group, those held by handles included.
    void stopSourceGroup(int sourceGroupId);

    // Handles.

    /// A handle on the group's next free source with the buffer attached, at pitch 1, pan 0,
    /// gain 1, not looping. The slot is kept out of every play until the handle is destroyed.
    /// The caller owns the one reference. Null when not functioning, when the group has no
    /// source to give, or when the buffer id lies outside the table.
    CDSoundSource* soundSourceForSound(int bufferId, int sourceGroupId);

    // Buffers.

    /// Reads the file (a resource name or a full path) and loads it into the buffer id, growing
    /// the table when the id lies beyond it. A file that cannot be read leaves the entry failed.
    bool loadBuffer(int bufferId, const std::string& filePath);
    /// Loads the samples into the entry (the sound library copies them). Null data marks the
    /// entry failed. False for a negative id or when not functioning, with the table untouched.
    bool loadBufferFromData(int bufferId, const void* soundData, ALenum format, ALsizei size, ALsizei freq);
    /// Stops and detaches every source holding the buffer, then gives the entry a fresh, empty
    /// OpenAL buffer so the id can be loaded again. False for an id outside the table.
    bool unloadBuffer(int bufferId);
    /// Whether the id lies in the table and its entry is loaded.
    bool validateBufferId(int bufferId) const;
    /// -1 for an id that does not validate.
    float bufferDurationInSeconds(int bufferId) const;
    ALsizei bufferSizeInBytes(int bufferId) const;
    ALsizei bufferFrequencyInHertz(int bufferId) const;
    /// Main thread. Loads each request, in order, on a background worker, keeping the engine
    /// alive meanwhile; progress rises from 0 to 1, and kCDN_AsynchLoadComplete is posted on the
    /// main thread at the end of the scheduler pass after the last load.
    void loadBuffersAsynchronously(const std::vector<CDBufferLoadRequest>& loadRequests);
    /// 0..1; any thread.
    float asynchLoadProgress() const { return asynchLoadProgress_; }
    void setAsynchLoadProgress(float progress) { asynchLoadProgress_ = progress; }

private:
    friend class CDSoundSource;

    CDSoundEngine(const CDSoundEngine&) = delete;
    CDSoundEngine& operator=(const CDSoundEngine&) = delete;

    bool initOpenAL();
    void generateBuffers(int startIndex, int endIndex);
    void generateSources();
    void testGetGain();
    void setUpSourceGroups(const std::vector<int>& sizes);
    bool isValidGroup(int sourceGroupId) const;
    /// The slot chosen for the next play in the group, or -1.
    int sourceIndexForSourceGroup(int sourceGroupId);
    void lockSource(int sourceIndex, bool lock);
    /// playSound under the lock; `startFailed` tells a failed start from a refusal.
    ALuint startSound(int bufferId, int sourceGroupId, float pitch, float pan, float gain, bool loop,
                      bool* startFailed);

    // Called by the handles.
    bool soundSourceAttachToBuffer(CDSoundSource* soundSource, int bufferId);
    void soundSourcePreRelease(CDSoundSource* soundSource);

    // The table operations proper; the caller holds mutexBufferLoad_.
    bool isLoaded(int bufferId) const;
    bool resizeBuffers(int increment);
    bool unloadBufferLocked(int bufferId);

    std::vector<CDBufferInfo> buffers_;
    std::array<CDSourceInfo, CD_MAX_SOURCES> sources_;
    std::vector<CDSourceGroup> sourceGroups_;
    ALCcontext* context_ = nullptr;
    float preMuteGain_ = 1.0f;
    mutable std::mutex mutexBufferLoad_;
    bool mute_ = false;
    bool enabled_ = false;
    std::atomic<ALenum> lastErrorCode_{AL_NO_ERROR};
    bool functioning_ = false;
    std::atomic<float> asynchLoadProgress_{0.0f};
    bool getGainWorks_ = false;
    int sourceTotal_ = 0;
};

} // namespace audio
