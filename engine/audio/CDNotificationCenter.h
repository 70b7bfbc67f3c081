#pragma once
// CDNotificationCenter: the process-wide notifications by which the audio back end tells whoever
// listens about events no caller is waiting for (a lost sound context, a finished background load).

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace audio {

/// Posted once the audio manager has been created.
constexpr const char* kCDN_AudioManagerInitialised = "kCDN_AudioManagerInitialised";
/// Posted when a play fails because no sound context is current (an audio interruption).
constexpr const char* kCDN_BadAlContext = "kCDN_BadAlContext";
/// Posted on the main thread when an asynchronous buffer load has finished.
constexpr const char* kCDN_AsynchLoadComplete = "kCDN_AsynchLoadComplete";

/// Handlers run on the thread that posts, in the order they were added. Any thread may add,
/// remove and post; a handler removed while a post is under way is not called afterwards.
class CDNotificationCenter {
public:
    static CDNotificationCenter& defaultCenter();

    /// Calls `handler` for every later post of `name`. `observer` only names the registration
    /// for removeObserver; it is not retained.
    void addObserver(const void* observer, const std::string& name, std::function<void()> handler);
    /// Drops every registration of `observer`; an observer must do so before it is destroyed.
    void removeObserver(const void* observer);
    void postNotification(const std::string& name);

private:
    struct Registration {
        const void* observer;
        std::string name;
        std::function<void()> handler;
        std::atomic<bool> active{true};
    };

    std::mutex mutex_;
    std::vector<std::shared_ptr<Registration>> registrations_;
};

} // namespace audio
