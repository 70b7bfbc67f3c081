#pragma once
// AudioSession: the process's audio session, as the audio back end expects the phone to keep it
// (category, activation, other applications' audio, interruptions).
//
// What it does not do on Linux: there is no system-wide session here. No other application can
// take the sound device from us, nothing interrupts us, other audio is never detected and the
// category changes nothing about how sound is mixed. Category and activation are only recorded;
// interruptions and "other audio is playing" happen only when a test or a tool asks for them.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace host {

/// How the session wants our sound mixed with other applications' sound.
enum class AudioSessionCategory : int {
    Ambient = 0,      // mixes with others, silenced by the ring switch
    SoloAmbient = 1,  // silences others, silenced by the ring switch
    Playback = 2,
    PlayAndRecord = 3,
};

/// Told when an interruption (a call, an alarm) takes the sound device away and gives it back.
/// Called on the thread that reports the interruption, which is the main thread.
class AudioInterruptionListener {
public:
    virtual ~AudioInterruptionListener() = default;
    virtual void audioInterruptionBegan() = 0;
    virtual void audioInterruptionEnded() = 0;
};

/// The one session of the process. Main thread only, apart from the listener list.
class AudioSession {
public:
    static AudioSession& shared();

    // The calls the audio back end makes; each reports success.
    bool setCategory(AudioSessionCategory category);
    AudioSessionCategory category() const { return category_; }
    /// Activating fails while failures are scripted (see failNextActivations); deactivating
    /// always succeeds. A failed call leaves the state as it was.
    bool setActive(bool active);
    bool isActive() const { return active_; }
    bool isOtherAudioPlaying() const { return otherAudioPlaying_; }
    /// The name of the output route; empty when sound has nowhere to go.
    const std::string& audioRoute() const { return route_; }
    /// Waits between activation retries. Real time unless a test replaced it.
    void waitSeconds(double seconds);

    // Interruption listeners are not owned; remove one before it dies.
    void addInterruptionListener(AudioInterruptionListener* listener);
    void removeInterruptionListener(AudioInterruptionListener* listener);

    // Controls for tests and tools.
    /// The next `count` activations fail.
    void failNextActivations(int count) { failingActivations_ = count; }
    /// Activations asked for since the last reset, failed ones included.
    int activationAttempts() const { return activationAttempts_; }
    void setOtherAudioPlaying(bool playing) { otherAudioPlaying_ = playing; }
    void setAudioRoute(const std::string& route) { route_ = route; }
    /// Replaces the wait between retries (null: real time again).
    void setWaitFunction(std::function<void(double seconds)> wait) { wait_ = std::move(wait); }
    /// Tells every listener, in the order they were added, that an interruption began or ended.
    void beginInterruption();
    void endInterruption();
    /// Back to the start state: Ambient, inactive, no scripted failures, no other audio, the
    /// default route and real-time waits. Listeners stay.
    void reset();

private:
    AudioSession() = default;
    std::vector<AudioInterruptionListener*> listenersCopy();

    AudioSessionCategory category_ = AudioSessionCategory::Ambient;
    bool active_ = false;
    bool otherAudioPlaying_ = false;
    int failingActivations_ = 0;
    int activationAttempts_ = 0;
    std::string route_ = kDefaultRoute;
    std::function<void(double)> wait_;

    std::mutex listenersMutex_;
    std::vector<AudioInterruptionListener*> listeners_;

    static constexpr const char* kDefaultRoute = "Speaker";
};

} // namespace host
