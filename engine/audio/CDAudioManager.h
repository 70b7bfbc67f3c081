#pragma once
// CDAudioManager: the process-wide owner of the audio back end. It owns the effect engine and
// the two long-audio channels (channel 0 is the background music), sets the audio session's
// category from its mode, passes mute and enable down, and keeps sound alive across audio
// interruptions.

#include "engine/audio/CDAudioProtocols.h"
#include "engine/audio/CDLongAudioSource.h"
#include "host/audio/AudioSession.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace audio {

class CDSoundEngine;

/// The session category, and whether background music may play at all.
enum class CDAudioManagerMode : int {
    AmbientNoMusic = 0,               // Ambient; no music
    SoloAmbient = 1,                  // SoloAmbient; music
    SoloAmbientUnlessOtherAudio = 2,  // decided once, when applied: other audio -> AmbientNoMusic
    Playback = 3,
    PlayAndRecord = 4,
};

enum class CDAudioManagerState : int {
    NOT_INITIALISED = 0,
    INITIALISING = 1,  // an asynchronous start is under way
    INITIALISED = 2,
};

/// What happens to the channels when the application resigns the foreground.
enum class CDResignBehavior : int {
    NONE = 0,             // only the category changes
    STOP_AND_RESUME = 1,  // playing channels stop and play on from there when it comes back
    STOP_ALL = 2,
};

/// The application events that setResignBehavior's handlers listen for on the default
/// notification centre; the platform layer posts them.
constexpr const char* kApplicationWillResignActive = "UIApplicationWillResignActiveNotification";
constexpr const char* kApplicationDidBecomeActive = "UIApplicationDidBecomeActiveNotification";
constexpr const char* kApplicationWillTerminate = "UIApplicationWillTerminateNotification";

/// Main thread only, apart from the creation, which a lock guards.
class CDAudioManager : public CDAudioInterruptProtocol,
                       public CDLongAudioSourceDelegate,
                       private host::AudioInterruptionListener {
public:
    // The shared manager.
    /// Created on the first call, in the configured mode (SoloAmbientUnlessOtherAudio unless
    /// configure ran first), which also creates the effect engine and opens the sound device;
    /// then posts kCDN_AudioManagerInitialised.
    static CDAudioManager* sharedManager();
    static CDAudioManagerState sharedManagerState();
    /// The mode for the manager's creation; no effect once it exists.
    static void configure(CDAudioManagerMode mode);
    /// Creates the manager on a worker thread; only while nothing is created or under way.
    static void initAsynchronously(CDAudioManagerMode mode);
    /// Destroys the shared manager; the state stays initialised.
    static void end();

    // Mode and session.
    CDAudioManagerMode mode() const { return mode_; }
    /// Applies the mode's category to the session and decides whether music may play; any
    /// value outside the table counts as SoloAmbientUnlessOtherAudio.
    void setMode(CDAudioManagerMode mode);
    bool isOtherAudioPlaying() const;
    /// True when sound has no output route.
    bool isDeviceMuted() const;
    /// True when the session accepted; a refusal keeps the last accepted state.
    bool audioSessionSetActive(bool active);
    bool audioSessionSetCategory(host::AudioSessionCategory category);

    // What it owns; not retained for the caller.
    CDSoundEngine* soundEngine() const { return soundEngine_; }
    CDLongAudioSource* backgroundMusic() const { return backgroundMusic_; }
    /// Channel 0 or 1; anything else is a caller's mistake and gives null.
    CDLongAudioSource* audioSourceForChannel(int channel) const;
    CDLongAudioSource* audioSourceLoad(const std::string& path, int channel);

    // Background music.
    bool willPlayBackgroundMusic() const { return willPlayBackgroundMusic_; }
    bool isBackgroundMusicPlaying() const;
    /// Loads the file into the music channel without playing it.
    void preloadBackgroundMusic(const std::string& path);
    /// Loads the file (the loaded one goes back to its start) and plays it when music may play
    /// and nothing is muted; `loop` repeats it for ever.
    void playBackgroundMusic(const std::string& path, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    /// Plays from the start; nothing when music may not play.
    void rewindBackgroundMusic();
    /// Only music that was paused, when music may play and nothing is muted.
    void resumeBackgroundMusic();
    /// Called when the music has played to its end; empty to stop being told.
    void setBackgroundMusicCompletionListener(std::function<void()> listener);

    // Mute and enable, passed on to the effect engine and both channels.
    bool mute() const override { return mute_; }
    void setMute(bool muteValue) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabledValue) override;

    // The application leaving and regaining the foreground.
    /// With `autoHandle`, listens for the application events (once); always keeps the behaviour.
    void setResignBehavior(CDResignBehavior behavior, bool autoHandle);
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationWillTerminate();

    // Audio interruptions; the session calls these through its listener.
    /// Deactivates the session and takes the sound context away.
    void audioSessionInterrupted();
    /// Reactivates the session, retrying every half second up to ten times (this can hold
    /// the calling thread for 5 s), then makes the effect engine's context current again.
    void audioSessionResumed();
    /// A play failed for want of a context: ends an interruption still marked.
    void badAlContextHandler();

private:
    explicit CDAudioManager(CDAudioManagerMode mode);
    ~CDAudioManager() override;
    CDAudioManager(const CDAudioManager&) = delete;
    CDAudioManager& operator=(const CDAudioManager&) = delete;

    void cdAudioSourceDidFinishPlaying(CDLongAudioSource* source) override;
    void audioInterruptionBegan() override { audioSessionInterrupted(); }
    void audioInterruptionEnded() override { audioSessionResumed(); }

    CDSoundEngine* soundEngine_ = nullptr;            // owned
    CDLongAudioSource* backgroundMusic_ = nullptr;    // channel 0
    std::vector<CDLongAudioSource*> audioSourceChannels_;  // owned
    host::AudioSessionCategory audioSessionCategory_ = host::AudioSessionCategory::Ambient;
    CDAudioManagerMode mode_;
    std::function<void()> backgroundMusicCompletionListener_;
    bool willPlayBackgroundMusic_ = false;
    bool mute_ = false;
    bool resigned_ = false;
    bool interrupted_ = false;
    bool audioSessionActive_ = false;
    bool enabled_ = true;
    bool isObservingAppEvents_ = false;
    CDResignBehavior resignBehavior_ = CDResignBehavior::NONE;
};

} // namespace audio
