/*
 * Owns the process-wide audio manager: one lazily created instance that holds a sound engine and
 * two long-audio channels, of which channel 0 plays background music. The instance is made by
 * sharedManager, either directly or on a worker through initAsynchronously, with the mode last
 * stored by configure or initAsynchronously. That mode sets the session category and whether music
 * may play. Foreground changes arrive as notifications once setResignBehavior asks for them.
 * Interruptions come through the session listener, which detaches the sound library's context and
 * reattaches it on resume or on a bad-context notification.
 */
#include "engine/audio/CDAudioManager.h"

#include "engine/audio/CDNotificationCenter.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/foundation/AsyncTaskPool.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <cassert>
#include <mutex>

namespace audio {

namespace {

// Ending an interruption: the session may refuse to come back at once (the phone call is still
// hanging up), so activation is retried this often, this far apart.
constexpr int kActivationRetries = 10;
// Ten retries at this spacing add at most 5 s of waiting after the first failed activation.
constexpr double kActivationRetrySeconds = 0.5;

// Channel 0 is the background music channel and channel 1 is a second long-audio source.
constexpr int kChannelCount = 2;

// The process-wide values; the mutex guards creation and the configuration.
std::mutex classMutex;
// Set by the first sharedManager call and cleared by end, always under classMutex.
CDAudioManager* sharedInstance = nullptr;
// Read only when the instance is created, so configuring after creation has no effect on the
// existing instance.
CDAudioManagerMode configuredMode = CDAudioManagerMode::SoloAmbientUnlessOtherAudio;
// Atomic so that sharedManagerState can read it without the mutex. initAsynchronously sets it to
// INITIALISING and creation sets it to INITIALISED.
std::atomic<CDAudioManagerState> managerState{CDAudioManagerState::NOT_INITIALISED};

} // namespace

// The shared manager.

CDAudioManager* CDAudioManager::sharedManager()
{
    CDAudioManager* manager = nullptr;
    bool created = false;
    {
        std::lock_guard<std::mutex> lock(classMutex);
        // Only the first caller creates the instance. Later callers, including the worker started
        // by initAsynchronously, get the same one.
        if (sharedInstance == nullptr) {
            sharedInstance = new CDAudioManager(configuredMode);
            managerState = CDAudioManagerState::INITIALISED;
            created = true;
        }
        manager = sharedInstance;
    }
    // Posted outside the lock: an observer may well ask for the manager.
    if (created) {
        // Posted only by the call that created the instance, on that caller's thread.
        CDNotificationCenter::defaultCenter().postNotification(kCDN_AudioManagerInitialised);
    }
    return manager;
}

CDAudioManagerState CDAudioManager::sharedManagerState()
{
    // Read without the lock, so it may still say INITIALISING while the worker task has not yet
    // created the instance.
    return managerState;
}

void CDAudioManager::configure(CDAudioManagerMode mode)
{
    std::lock_guard<std::mutex> lock(classMutex);
    configuredMode = mode;
}

void CDAudioManager::initAsynchronously(CDAudioManagerMode mode)
{
    {
        std::lock_guard<std::mutex> lock(classMutex);
        // Only the first request from the untouched state goes ahead. A repeat call, or a call
        // after sharedManager already created the instance, returns without storing the mode.
        if (managerState != CDAudioManagerState::NOT_INITIALISED) {
            return;
        }
        managerState = CDAudioManagerState::INITIALISING;
        configuredMode = mode;
    }
    // The worker only calls sharedManager. If that call creates the instance, it uses the mode
    // stored above.
    engine::AsyncTaskPool::getInstance()->enqueue(engine::AsyncTaskPool::TaskType::OTHER,
                                                  [] { sharedManager(); }, nullptr);
}

void CDAudioManager::end()
{
    std::lock_guard<std::mutex> lock(classMutex);
    if (sharedInstance != nullptr) {
        // Drops the instance's reference; a later sharedManager call would create a new instance.
        sharedInstance->release();
        sharedInstance = nullptr;
    }
}

// Creation.

CDAudioManager::CDAudioManager(CDAudioManagerMode mode) : mode_(mode)
{
    host::AudioSession::shared().addInterruptionListener(this);
    // The session is not activated here; only an interruption's end activates it.
    setMode(mode);
    // The engine is made after setMode, so the session category is already applied.
    soundEngine_ = new CDSoundEngine();
    for (int channel = 0; channel < kChannelCount; ++channel) {
        auto* source = new CDLongAudioSource();
        // Only channel 0 is flagged as background music.
        source->setBackgroundMusic(channel == 0);
        audioSourceChannels_.push_back(source);
    }
    backgroundMusic_ = audioSourceChannels_[0];
    // Only the music channel reports completion to the manager, which passes it on to the
    // completion listener.
    backgroundMusic_->setDelegate(this);
    CDNotificationCenter::defaultCenter().addObserver(this, kCDN_BadAlContext, [this] { badAlContextHandler(); });
}

CDAudioManager::~CDAudioManager()
{
    // The observers and the listener are removed first, before anything the manager owns is torn
    // down.
    CDNotificationCenter::defaultCenter().removeObserver(this);
    host::AudioSession::shared().removeInterruptionListener(this);
    stopBackgroundMusic();
    // The channels' players hold sources of the engine's context: they go before the context.
    for (CDLongAudioSource* source : audioSourceChannels_) {
        source->release();
    }
    audioSourceChannels_.clear();
    backgroundMusic_ = nullptr;
    soundEngine_->release();
    // Deactivated last, after the engine and the channels are released.
    audioSessionSetActive(false);
}

// Mode and session.

void CDAudioManager::setMode(CDAudioManagerMode mode)
{
    // Stored so that applicationDidBecomeActive can apply the same mode again.
    mode_ = mode;
    switch (mode) {
    case CDAudioManagerMode::AmbientNoMusic:
        audioSessionCategory_ = host::AudioSessionCategory::Ambient;
        willPlayBackgroundMusic_ = false;
        break;
    case CDAudioManagerMode::SoloAmbient:
        audioSessionCategory_ = host::AudioSessionCategory::SoloAmbient;
        willPlayBackgroundMusic_ = true;
        break;
    case CDAudioManagerMode::Playback:
        audioSessionCategory_ = host::AudioSessionCategory::Playback;
        willPlayBackgroundMusic_ = true;
        break;
    case CDAudioManagerMode::PlayAndRecord:
        audioSessionCategory_ = host::AudioSessionCategory::PlayAndRecord;
        willPlayBackgroundMusic_ = true;
        break;
    case CDAudioManagerMode::SoloAmbientUnlessOtherAudio:
    default:
        // Decided now and kept: music that the player was listening to wins for this run.
        if (isOtherAudioPlaying()) {
            audioSessionCategory_ = host::AudioSessionCategory::Ambient;
            willPlayBackgroundMusic_ = false;
        } else {
            audioSessionCategory_ = host::AudioSessionCategory::SoloAmbient;
            willPlayBackgroundMusic_ = true;
        }
        break;
    }
    // Applied on every call, including each return to the foreground, where the default mode
    // repeats its other-audio check.
    audioSessionSetCategory(audioSessionCategory_);
}

bool CDAudioManager::isOtherAudioPlaying() const
{
    return host::AudioSession::shared().isOtherAudioPlaying();
}

bool CDAudioManager::isDeviceMuted() const
{
    // No audio route at all is taken as muted.
    return host::AudioSession::shared().audioRoute().empty();
}

bool CDAudioManager::audioSessionSetActive(bool active)
{
    if (!host::AudioSession::shared().setActive(active)) {
        return false;
    }
    // Recorded only on success, so a refused change keeps the previous flag.
    audioSessionActive_ = active;
    return true;
}

bool CDAudioManager::audioSessionSetCategory(host::AudioSessionCategory category)
{
    return host::AudioSession::shared().setCategory(category);
}

CDLongAudioSource* CDAudioManager::audioSourceForChannel(int channel) const
{
    // Debug builds stop here; other builds return null for a channel outside 0 and 1.
    assert(channel >= 0 && channel < kChannelCount && "CDAudioManager: channel must be 0 or 1");
    if (channel < 0 || channel >= kChannelCount) {
        return nullptr;
    }
    return audioSourceChannels_[channel];
}

CDLongAudioSource* CDAudioManager::audioSourceLoad(const std::string& path, int channel)
{
    CDLongAudioSource* source = audioSourceForChannel(channel);
    if (source != nullptr) {
        // An invalid channel loads nothing and gives null.
        source->load(path);
    }
    return source;
}

// Background music.

bool CDAudioManager::isBackgroundMusicPlaying() const
{
    return backgroundMusic_->isPlaying();
}

void CDAudioManager::preloadBackgroundMusic(const std::string& path)
{
    backgroundMusic_->load(path);
}

void CDAudioManager::playBackgroundMusic(const std::string& path, bool loop)
{
    // The file is loaded even when muted or when music is off for this run; only the play call is
    // skipped.
    backgroundMusic_->load(path);
    backgroundMusic_->setNumberOfLoops(loop ? -1 : 0);
    if (willPlayBackgroundMusic_ && !mute_) {
        backgroundMusic_->play();
    }
}

void CDAudioManager::stopBackgroundMusic()
{
    backgroundMusic_->stop();
}

void CDAudioManager::pauseBackgroundMusic()
{
    backgroundMusic_->pause();
}

void CDAudioManager::rewindBackgroundMusic()
{
    // Rewinding starts the music, so it too must keep the rule that music chosen not to play
    // (another application's audio was playing at start) stays silent for the whole run.
    if (willPlayBackgroundMusic_) {
        backgroundMusic_->rewind();
    }
}

void CDAudioManager::resumeBackgroundMusic()
{
    // Only paused music resumes. Stopped music stays stopped, and nothing resumes while muted or
    // when music is off.
    if (willPlayBackgroundMusic_ && !mute_ && backgroundMusic_->paused()) {
        backgroundMusic_->resume();
    }
}

void CDAudioManager::setBackgroundMusicCompletionListener(std::function<void()> listener)
{
    backgroundMusicCompletionListener_ = std::move(listener);
}

void CDAudioManager::cdAudioSourceDidFinishPlaying(CDLongAudioSource*)
{
    // With no listener set, the finish does nothing.
    if (backgroundMusicCompletionListener_) {
        backgroundMusicCompletionListener_();
    }
}

// Mute and enable.

void CDAudioManager::setMute(bool muteValue)
{
    if (muteValue == mute_) {
        return;
    }
    mute_ = muteValue;
    // The engine and both channels follow the manager's flag.
    soundEngine_->setMute(muteValue);
    for (CDLongAudioSource* source : audioSourceChannels_) {
        source->setMute(muteValue);
    }
}

void CDAudioManager::setEnabled(bool enabledValue)
{
    if (enabledValue == enabled_) {
        return;
    }
    enabled_ = enabledValue;
    soundEngine_->setEnabled(enabledValue);
    for (CDLongAudioSource* source : audioSourceChannels_) {
        source->setEnabled(enabledValue);
    }
}

// The application leaving and regaining the foreground.

void CDAudioManager::setResignBehavior(CDResignBehavior behavior, bool autoHandle)
{
    // Observers are added only once. Later calls only change the behaviour, and passing false does
    // not remove observers that were already added.
    if (autoHandle && !isObservingAppEvents_) {
        CDNotificationCenter& center = CDNotificationCenter::defaultCenter();
        center.addObserver(this, kApplicationWillResignActive, [this] { applicationWillResignActive(); });
        center.addObserver(this, kApplicationDidBecomeActive, [this] { applicationDidBecomeActive(); });
        center.addObserver(this, kApplicationWillTerminate, [this] { applicationWillTerminate(); });
        isObservingAppEvents_ = true;
    }
    resignBehavior_ = behavior;
}

void CDAudioManager::applicationWillResignActive()
{
    // Marks the resign so that applicationDidBecomeActive acts only after one.
    resigned_ = true;
    // Ambient while in the background; setMode restores the mode's own category on return.
    audioSessionSetCategory(host::AudioSessionCategory::Ambient);
    switch (resignBehavior_) {
    case CDResignBehavior::STOP_ALL:
        for (CDLongAudioSource* source : audioSourceChannels_) {
            source->stop();
        }
        break;
    case CDResignBehavior::STOP_AND_RESUME:
        for (CDLongAudioSource* source : audioSourceChannels_) {
            const bool playing = source->isPlaying();
            // Each source's flag is rewritten on every resign, so a source that was not playing
            // loses any older mark.
            source->setSystemPaused(playing);
            if (playing) {
                // The position is read before the stop that follows and is applied again on
                // return.
                source->setSystemPauseLocation(source->audioSourcePlayer()->currentTime());
            }
            source->stop();
        }
        break;
    case CDResignBehavior::NONE:
        break;
    }
}

void CDAudioManager::applicationDidBecomeActive()
{
    if (!resigned_) {
        return;
    }
    resigned_ = false;
    // Reapplies the category that was replaced by Ambient at resign.
    setMode(mode_);
    // Unless the behaviour is STOP_AND_RESUME and music may play, neither channel is restarted.
    if (resignBehavior_ != CDResignBehavior::STOP_AND_RESUME || !willPlayBackgroundMusic_) {
        return;
    }
    for (CDLongAudioSource* source : audioSourceChannels_) {
        if (!source->systemPaused()) {
            continue;
        }
        // Without a player, the saved position is not applied before play.
        if (host::MusicPlayer* player = source->audioSourcePlayer()) {
            player->setCurrentTime(source->systemPauseLocation());
        }
        source->play();
    }
}

void CDAudioManager::applicationWillTerminate()
{
    stopBackgroundMusic();
}

// Audio interruptions.

void CDAudioManager::audioSessionInterrupted()
{
    // Further interruption calls are ignored until a resume clears the flag.
    if (interrupted_) {
        return;
    }
    interrupted_ = true;
    audioSessionSetActive(false);
    // Detaches the context only if one is current; alGetError then reads and discards the pending
    // error.
    if (alcGetCurrentContext() != nullptr) {
        alcMakeContextCurrent(nullptr);
        alGetError();
    }
}

void CDAudioManager::audioSessionResumed()
{
    if (!interrupted_) {
        return;
    }
    interrupted_ = false;
    host::AudioSession& session = host::AudioSession::shared();
    // Sound comes back whether or not the session finally accepted.
    bool active = audioSessionSetActive(true);
    // For example, a session that accepts on the fourth attempt costs three waits, 1.5 s. After
    // ten failed retries the loop gives up and sound comes back anyway.
    for (int retry = 0; !active && retry < kActivationRetries; ++retry) {
        session.waitSeconds(kActivationRetrySeconds);
        active = audioSessionSetActive(true);
    }
    // The engine's context is made current only if no context is current.
    if (alcGetCurrentContext() == nullptr) {
        alcMakeContextCurrent(soundEngine_->openALContext());
        alGetError();
    }
}

void CDAudioManager::badAlContextHandler()
{
    // A bad-context notification during an interruption whose end never arrived runs the resume
    // path itself. Once resumed, the flag is clear and this does nothing.
    if (interrupted_ && alcGetCurrentContext() == nullptr) {
        audioSessionResumed();
    }
}

} // namespace audio
