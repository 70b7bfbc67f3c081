/*
 * Wraps one platform music player per loaded file, keeping volume, loop count, mute and enable on
 * the source so each new player inherits them. Transport calls set the paused and stopped flags
 * that resume checks. The player's callbacks are delivered by a per-frame task on the current
 * director's scheduler, which forwards the end of playback to the delegate and restarts music
 * after interruptions.
 */
#include "engine/audio/CDLongAudioSource.h"

#include "engine/audio/CDAudioManager.h"
#include "engine/audio/CDUtilities.h"
#include "engine/audio/VolumeClamp.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Scheduler.h"

namespace audio {

CDLongAudioSource::~CDLongAudioSource()
{
    // Unscheduling here keeps the per-frame lambda, which captures this, from running after
    // destruction, and releases the retained scheduler.
    stopDeliveringPlayerCalls();
}

void CDLongAudioSource::deliverPlayerCallsEachFrame()
{
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // Already registered with this scheduler; a new director's scheduler instead drops the old
    // registration first.
    if (scheduler == scheduler_) {
        return;
    }
    stopDeliveringPlayerCalls();
    scheduler_ = scheduler;
    // Retained so the pointer is still valid when stopDeliveringPlayerCalls unschedules from it.
    scheduler_->retain();
    constexpr int kPriority = 0;
    constexpr bool kPaused = false;
    scheduler_->schedulePerFrame(
        [this](float) {
            // The player can be null after a load whose file could not be opened, so this is
            // checked every frame.
            if (player_) {
                player_->deliverEvents();
            }
        },
        this, kPriority, kPaused);
}

void CDLongAudioSource::stopDeliveringPlayerCalls()
{
    if (scheduler_ != nullptr) {
        scheduler_->unscheduleUpdate(this);
        scheduler_->release();
        scheduler_ = nullptr;
    }
}

// Files.

void CDLongAudioSource::load(const std::string& path)
{
    // The first load always takes the else branch, because state_ is NOT_LOADED until then.
    if (state_ == CDLongAudioSourceState::LOADED && path == filePath_) {
        parkAtStart();
    } else {
        player_.reset();
        filePath_ = path;
        player_ = host::MusicPlayer::create(CDUtilities::fullPathFromRelativePath(path));
        if (player_) {
            player_->prepareToPlay();
            player_->setDelegate(this);
            deliverPlayerCallsEachFrame();
            if (delegate_ != nullptr) {
                delegate_->cdAudioSourceFileDidChange(this);
            }
        }
    }
    if (player_) {
        // This runs on both branches, so a reloaded or new player gets volume 0 while muted and
        // the stored loop count.
        player_->setVolume(mute_ ? 0.0f : volume_);
        player_->setNumberOfLoops(numberOfLoops_);
    }
    // Set even when no player could be created, so state_ never returns to NOT_LOADED.
    state_ = CDLongAudioSourceState::LOADED;
}

void CDLongAudioSource::parkAtStart()
{
    if (player_) {
        player_->pause();
        player_->setCurrentTime(0.0);
    }
    paused_ = false;
    stopped_ = false;
}

// Transport.

void CDLongAudioSource::play()
{
    if (!enabled_) {
        return;
    }
    // Clearing all three markers means a later resume is allowed and the source no longer counts
    // as system-paused.
    systemPaused_ = false;
    paused_ = false;
    stopped_ = false;
    if (player_) {
        player_->play();
    }
}

void CDLongAudioSource::stop()
{
    paused_ = false;
    // This flag makes resume refuse until play, rewind or a load clears it.
    stopped_ = true;
    if (player_) {
        player_->stop();
    }
}

void CDLongAudioSource::pause()
{
    paused_ = true;
    if (player_) {
        player_->pause();
    }
}

void CDLongAudioSource::rewind()
{
    paused_ = false;
    if (player_) {
        player_->setCurrentTime(0.0);
        player_->play();
    }
    stopped_ = false;
}

void CDLongAudioSource::resume()
{
    if (stopped_) {
        return;
    }
    paused_ = false;
    if (player_) {
        player_->play();
    }
}

bool CDLongAudioSource::isPlaying() const
{
    return state_ != CDLongAudioSourceState::NOT_LOADED && player_ && player_->isPlaying();
}

// Properties.

void CDLongAudioSource::setVolume(float volume)
{
    volume_ = clampVolume(volume);
    // While muted, only the stored value changes: setVolume(0.5) then setMute(false) puts the
    // player at 0.5.
    if (player_ && !mute_) {
        player_->setVolume(volume_);
    }
}

void CDLongAudioSource::setNumberOfLoops(std::int64_t loops)
{
    if (player_) {
        player_->setNumberOfLoops(loops);
    }
    // Stored as well, so the next loaded file's player gets the same count.
    numberOfLoops_ = loops;
}

// Mute and enable.

void CDLongAudioSource::setMute(bool muteValue)
{
    if (muteValue == mute_) {
        return;
    }
    if (player_) {
        player_->setVolume(muteValue ? 0.0f : volume_);
    }
    mute_ = muteValue;
}

void CDLongAudioSource::setEnabled(bool enabledValue)
{
    if (enabledValue == enabled_) {
        return;
    }
    enabled_ = enabledValue;
    // Enabling again does not restart anything; the source stays parked until play.
    if (!enabled_) {
        parkAtStart();
    }
}

// The player's calls.

void CDLongAudioSource::musicPlayerDidFinishPlaying(host::MusicPlayer*, bool)
{
    if (delegate_ != nullptr) {
        delegate_->cdAudioSourceDidFinishPlaying(this);
    }
}

void CDLongAudioSource::musicPlayerBeginInterruption(host::MusicPlayer*) {}

void CDLongAudioSource::musicPlayerEndInterruption(host::MusicPlayer* player)
{
    // Music that may not play (another application's audio was playing at start) stays silent.
    if (backgroundMusic_ && CDAudioManager::sharedManagerState() == CDAudioManagerState::INITIALISED &&
        !CDAudioManager::sharedManager()->willPlayBackgroundMusic()) {
        return;
    }
    player->play();
}

} // namespace audio
