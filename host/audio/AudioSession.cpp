/*
 * Keeps the audio session's state as plain fields: the category, whether it is active, a countdown
 * of scripted activation failures and the output route. It also holds a list of interruption
 * listeners, guarded by a mutex. Interruptions are only raised on request, and each listener is
 * called from a copy of the list taken under the lock.
 */
#include "host/audio/AudioSession.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace host {

AudioSession& AudioSession::shared()
{
    // A function-local static: one session for the whole process, created on first use.
    static AudioSession session;
    return session;
}

bool AudioSession::setCategory(AudioSessionCategory category)
{
    category_ = category;
    return true;
}

bool AudioSession::setActive(bool active)
{
    if (active) {
        // Only activations are counted. For example, after failNextActivations(2), three calls to
        // setActive(true) return false, false, true and leave the count at 3.
        ++activationAttempts_;
        if (failingActivations_ > 0) {
            --failingActivations_;
            return false;
        }
    }
    active_ = active;
    return true;
}

void AudioSession::waitSeconds(double seconds)
{
    // A test's replacement wait runs in place of sleeping, so retries take no real time.
    if (wait_) {
        wait_(seconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void AudioSession::addInterruptionListener(AudioInterruptionListener* listener)
{
    std::lock_guard<std::mutex> lock(listenersMutex_);
    listeners_.push_back(listener);
}

void AudioSession::removeInterruptionListener(AudioInterruptionListener* listener)
{
    std::lock_guard<std::mutex> lock(listenersMutex_);
    // Erase-remove drops every copy of the listener, including one that was added twice.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

std::vector<AudioInterruptionListener*> AudioSession::listenersCopy()
{
    // Listeners are called outside the lock so that one may add or remove listeners.
    std::lock_guard<std::mutex> lock(listenersMutex_);
    return listeners_;
}

void AudioSession::beginInterruption()
{
    for (AudioInterruptionListener* listener : listenersCopy()) {
        listener->audioInterruptionBegan();
    }
}

void AudioSession::endInterruption()
{
    for (AudioInterruptionListener* listener : listenersCopy()) {
        listener->audioInterruptionEnded();
    }
}

void AudioSession::reset()
{
    category_ = AudioSessionCategory::Ambient;
    active_ = false;
    otherAudioPlaying_ = false;
    // The listener list is left alone.
    failingActivations_ = 0;
    activationAttempts_ = 0;
    route_ = kDefaultRoute;
    wait_ = nullptr;
}

} // namespace host
