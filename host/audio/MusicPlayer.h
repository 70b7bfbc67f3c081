#pragma once
// MusicPlayer: plays one long compressed sound file (the background music) by streaming it,
// the way the phone's audio player does.
//
// What it does not do on Linux: it plays only what libsndfile decodes (WAV, AIFF, FLAC, Ogg,
// MP3) and at most two channels; there is no metering, rate change, stereo pan or hardware
// decoding. It needs the OpenAL context the sound engine made current, and gives up (null)
// without one. In headless mode (tests, the headless runner) nothing is heard: time passes only
// when advanceHeadlessClock is called, so results never depend on real time.

#include "host/audio/AudioSession.h"

#include <AL/al.h>
#include <sndfile.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host {

class MusicPlayer;

/// Told what happened to a player. The calls wait in the player until its owner delivers them on
/// the main thread (`deliverEvents`), and never come after the player is destroyed.
class MusicPlayerDelegate {
public:
    virtual ~MusicPlayerDelegate() = default;
    /// The last play of the file ended (after its loops); the position is back at 0.
    virtual void musicPlayerDidFinishPlaying(MusicPlayer* player, bool successfully) = 0;
    /// An interruption paused the player while it played.
    virtual void musicPlayerBeginInterruption(MusicPlayer* player) = 0;
    /// The interruption that paused this player ended; the player stays paused.
    virtual void musicPlayerEndInterruption(MusicPlayer* player) = 0;
};

/// One player per file. Transport calls belong to the main thread; the streaming thread only
/// feeds the OpenAL source.
class MusicPlayer : private AudioInterruptionListener {
public:
    /// Opens the file; null (with one log line) when it cannot be opened or decoded, has more
    /// than two channels, or OpenAL gives no source for it. Outside headless mode it needs a
    /// current OpenAL context: without one (no sound device, said where the device was opened)
    /// it is null without a line of its own.
    static std::unique_ptr<MusicPlayer> create(const std::string& path);
    ~MusicPlayer() override;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Transport.
    /// Nothing to prepare ahead: the first buffers are decoded when playing starts. True.
    bool prepareToPlay() { return true; }
    /// Plays from the current position. True.
    bool play();
    /// Stops where it is; play continues from there.
    void pause();
    /// Stops and keeps the position, exactly like pause.
    void stop();
    bool isPlaying() const;

    // Properties.
    /// Seconds from the start of the file of what is heard now.
    double currentTime() const;
    /// Clamped to 0..duration; a playing player goes on from there.
    void setCurrentTime(double seconds);
    double durationSeconds() const;
    /// 0..1; NaN counts as 1 and other values are clamped.
    float volume() const;
    void setVolume(float volume);
    /// -1: for ever; 0: once; n: n + 1 plays. Setting it starts the count of plays afresh.
    std::int64_t numberOfLoops() const;
    void setNumberOfLoops(std::int64_t loops);
    /// Not owned; clear it before the delegate dies.
    void setDelegate(MusicPlayerDelegate* delegate) { delegate_ = delegate; }
    const std::string& path() const { return path_; }

    /// Makes the delegate calls that the player's events (an end, an interruption) queued since
    /// the last delivery, in order. Its owner calls it on the main thread, once a frame; the
    /// events themselves may happen on the streaming thread.
    void deliverEvents();

    // Headless mode, for tests and the headless runner.
    /// Players created while headless never touch OpenAL and never start a thread.
    static void setHeadless(bool headless);
    static bool isHeadless();
    /// Moves every playing headless player on by that many seconds: loops wrap and a player
    /// that reaches its end stops at 0 and posts its finished call.
    static void advanceHeadlessClock(double seconds);

private:
    /// A run of frames that one queued OpenAL buffer holds.
    struct Segment {
        std::int64_t startFrame;
        std::int64_t frames;
        std::int64_t pass;  // the play of the file it belongs to, counted from 0
    };
    /// Where the listener is: a frame of the file during one of its plays.
    struct Heard {
        std::int64_t frame;
        std::int64_t pass;
    };
    // What a delivery holds on to, so that it stops when a delegate call destroyed the player.
    struct Token {
        MusicPlayer* player;
    };
    using DelegateCall = std::function<void(MusicPlayerDelegate*, MusicPlayer*)>;

    MusicPlayer(const std::string& path, SNDFILE* file, const SF_INFO& info, bool headless);
    bool createOpenALObjects();

    void audioInterruptionBegan() override;
    void audioInterruptionEnded() override;

    // Everything below expects mutex_ held.
    bool anotherPassLocked() const;
    void finishLocked();
    void haltLocked();
    Heard heardLocked() const;
    void startStreamingLocked();
    bool fillBufferLocked(ALuint buffer);
    void pumpLocked();
    void advanceLocked(std::int64_t frames);

    void streamLoop();
    /// Queues a delegate call for the next delivery; any thread.
    void post(DelegateCall call);

    const std::string path_;
    SNDFILE* file_;
    const SF_INFO info_;
    const bool headless_;
    MusicPlayerDelegate* delegate_ = nullptr;
    std::shared_ptr<Token> token_;
    const std::weak_ptr<Token> weakToken_;

    std::mutex pendingMutex_;  // guards pending_ alone
    std::vector<DelegateCall> pending_;

    mutable std::mutex mutex_;
    bool playing_ = false;
    bool interruptedWhilePlaying_ = false;
    std::int64_t positionFrame_ = 0;  // what is heard while not streaming
    std::int64_t loops_ = 0;
    std::int64_t passesDone_ = 0;     // wraps back to the start since the count began
    float volume_ = 1.0f;

    // Streaming (not in headless mode).
    ALuint source_ = 0;
    ALuint buffers_[4] = {};
    std::deque<Segment> queued_;
    std::vector<short> samples_;  // one buffer's worth, decoded before it goes to OpenAL
    std::int64_t decodeFrame_ = 0;
    bool decodeEnded_ = false;
    std::thread thread_;
    std::condition_variable wake_;
    bool quit_ = false;
};

} // namespace host
