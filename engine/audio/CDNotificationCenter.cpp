#include "engine/audio/CDNotificationCenter.h"

#include <algorithm>

namespace audio {

CDNotificationCenter& CDNotificationCenter::defaultCenter() {
    // A function-local static, so it is created once, on first use, even when several threads ask
    // at once.
    static CDNotificationCenter center;
    return center;
}

void CDNotificationCenter::addObserver(const void* observer, const std::string& name,
                                       std::function<void()> handler) {
    // The registration is filled in before the lock is taken, so the lock only covers the push.
    auto registration = std::make_shared<Registration>();
    registration->observer = observer;
    registration->name = name;
    registration->handler = std::move(handler);
    std::lock_guard<std::mutex> lock(mutex_);
    registrations_.push_back(std::move(registration));
}

void CDNotificationCenter::removeObserver(const void* observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto removed = std::remove_if(registrations_.begin(), registrations_.end(),
                                  [observer](const std::shared_ptr<Registration>& registration) {
                                      if (registration->observer != observer) return false;
                                      // Clearing the flag stops a post that has already copied
                                      // this registration from calling it.
                                      registration->active = false;
                                      return true;
                                  });
    registrations_.erase(removed, registrations_.end());
}

void CDNotificationCenter::postNotification(const std::string& name) {
    // Handlers run outside the lock, so that they may add or remove observers themselves.
    std::vector<std::shared_ptr<Registration>> matching;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& registration : registrations_) {
            if (registration->name == name) matching.push_back(registration);
        }
    }
    for (const auto& registration : matching) {
        // The flag is rechecked here, because removeObserver may have run since the copy was
        // taken.
        if (registration->active) registration->handler();
    }
}

} // namespace audio
