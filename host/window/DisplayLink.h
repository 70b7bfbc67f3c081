#pragma once
// DisplayLink: a callback tied to the display's refresh, as the phone's display link is: while
// it is registered on a run loop, it runs once every `frameInterval` refreshes.
//
// What it does not do on Linux: it is not bound to a monitor's real vertical blank; the run loop
// counts refreshes of a 60 Hz clock (real or stepped by tests).

#include <functional>
#include <memory>

namespace host {

class RunLoop;

/// The run loop holds a registered link (a shared pointer); whoever started it keeps only a
/// weak one, so invalidating it from inside its own callback is safe. Main thread only.
class DisplayLink : public std::enable_shared_from_this<DisplayLink> {
public:
    using Callback = std::function<void()>;

    static std::shared_ptr<DisplayLink> create(Callback callback);

    /// Refreshes per call; values below 1 act as 1.
    void setFrameInterval(int refreshes) { frameInterval_ = refreshes; }
    int getFrameInterval() const { return frameInterval_; }

    /// Registers the link; it counts refreshes from the next one.
    void addToRunLoop(RunLoop& loop);
    /// Unregisters the link for good: its callback never runs again.
    void invalidate();
    bool isRegistered() const { return loop_ != nullptr; }

    /// Called by the run loop once per refresh: counts it, and runs the callback when the
    /// interval is reached.
    void refreshed();

private:
    explicit DisplayLink(Callback callback);

    Callback callback_;
    int frameInterval_ = 1;
    int refreshesSinceCall_ = 0;
    RunLoop* loop_ = nullptr;
};

} // namespace host
