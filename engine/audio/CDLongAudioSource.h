#pragma once
// CDLongAudioSource: one channel of long compressed audio (the background music), playing one
// file at a time through the platform's music player and keeping its volume, loop count, mute
// and enable state across changes of file.

#include "engine/audio/CDAudioProtocols.h"
#include "host/audio/MusicPlayer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Scheduler;
}

namespace audio {

class CDLongAudioSource;

/// Told about a channel's file; both calls are optional. Called on the main thread.
class CDLongAudioSourceDelegate {
public:
    virtual ~CDLongAudioSourceDelegate() = default;
    /// The file played to its end, loops included.
    virtual void cdAudioSourceDidFinishPlaying(CDLongAudioSource*) {}
    /// A different file was loaded and opened.
    virtual void cdAudioSourceFileDidChange(CDLongAudioSource*) {}
};

enum class CDLongAudioSourceState : int {
    NOT_LOADED = 0,
    LOADED = 1,  // for good, from the first load on
};

/// A file that cannot be opened leaves no player: every transport request then does nothing
/// and isPlaying is false, until a later load succeeds. The player's calls (its end, its
/// interruptions) are delivered once a frame by the director's scheduler. Main thread only.
class CDLongAudioSource : public CDAudioInterruptProtocol, private host::MusicPlayerDelegate {
public:
    /// Nothing loaded, volume 1, plays once, not muted, enabled.
    CDLongAudioSource() = default;
    ~CDLongAudioSource() override;

    // Files.
    /// The same path as the loaded one only goes back to the start, paused. Another path
    /// replaces the player. Either way the player takes the stored volume and loop count. A
    /// loaded file does not play until play or rewind.
    void load(const std::string& path);
    /// Null when nothing is loaded or the file could not be opened.
    host::MusicPlayer* audioSourcePlayer() const { return player_.get(); }
    const std::string& audioSourceFilePath() const { return filePath_; }
    CDLongAudioSourceState state() const { return state_; }

    // Transport.
    /// Nothing while disabled.
    void play();
    /// Keeps the position; resume then refuses until play, rewind or a load.
    void stop();
    void pause();
    /// Plays from the start of the file.
    void rewind();
    /// Continues after pause; nothing after stop.
    void resume();
    bool isPlaying() const;
    bool paused() const { return paused_; }

    // Properties.
    float volume() const { return volume_; }
    /// Clamped to 0..1 (NaN counts as 1) and kept for later files; heard unless muted.
    void setVolume(float volume);
    /// -1: for ever; 0: once; n: n + 1 plays.
    std::int64_t numberOfLoops() const { return numberOfLoops_; }
    void setNumberOfLoops(std::int64_t loops);
    /// Not retained.
    CDLongAudioSourceDelegate* delegate() const { return delegate_; }
    void setDelegate(CDLongAudioSourceDelegate* delegate) { delegate_ = delegate; }
    /// Whether this is the background music channel, which restarts after an interruption only
    /// while music may play.
    bool backgroundMusic() const { return backgroundMusic_; }
    void setBackgroundMusic(bool backgroundMusic) { backgroundMusic_ = backgroundMusic; }

    // Being sent to the background (see CDAudioManager's resign behaviour).
    bool systemPaused() const { return systemPaused_; }
    void setSystemPaused(bool systemPaused) { systemPaused_ = systemPaused; }
    /// Seconds into the file when the application resigned while this played.
    double systemPauseLocation() const { return systemPauseLocation_; }
    void setSystemPauseLocation(double seconds) { systemPauseLocation_ = seconds; }

    // Mute and enable.
    bool mute() const override { return mute_; }
    /// Muted music goes on at volume 0; unmuting gives back the stored volume.
    void setMute(bool muteValue) override;
    bool enabled() const override { return enabled_; }
    /// Disabling pauses the music at its start; play does nothing until enabled again.
    void setEnabled(bool enabledValue) override;

private:
    CDLongAudioSource(const CDLongAudioSource&) = delete;
    CDLongAudioSource& operator=(const CDLongAudioSource&) = delete;

    /// Paused at the start of the file, neither paused nor stopped as far as resume goes.
    void parkAtStart();
    /// Has the current director's scheduler deliver the player's calls every frame, also when a
    /// later director replaced the one that did.
    void deliverPlayerCallsEachFrame();
    void stopDeliveringPlayerCalls();

    void musicPlayerDidFinishPlaying(host::MusicPlayer* player, bool successfully) override;
    void musicPlayerBeginInterruption(host::MusicPlayer* player) override;
    void musicPlayerEndInterruption(host::MusicPlayer* player) override;

    std::unique_ptr<host::MusicPlayer> player_;
    engine::Scheduler* scheduler_ = nullptr;  // retained: it delivers the player's calls
    std::string filePath_;
    std::int64_t numberOfLoops_ = 0;
    float volume_ = 1.0f;
    CDLongAudioSourceDelegate* delegate_ = nullptr;
    bool mute_ = false;
    bool enabled_ = true;
    bool backgroundMusic_ = false;
    bool paused_ = false;
    bool stopped_ = false;
    bool systemPaused_ = false;
    double systemPauseLocation_ = 0.0;
    CDLongAudioSourceState state_ = CDLongAudioSourceState::NOT_LOADED;
};

} // namespace audio
