#pragma once
// RunLoop: the main thread's loop. Each pass takes the window's events (its input source), runs
// the calls posted to the main thread that are due, then counts one display refresh for every
// registered display link. Also the pacing of passes against the real clock.
//
// Posted calls are how work reaches the main thread later: a service's completion, a delay of a
// second. They run at every pass whatever the application's frames do (paused, stopped in the
// background), on the clock the passes run on, so in headless runs and tests a delay is counted
// in virtual time and nobody sleeps.
//
// What it does not do on Linux: there are no run-loop modes and no sources besides the one input
// source; calls are not accepted from other threads (the engine's scheduler takes those).

#include "host/window/MonotonicClock.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace host {

class DisplayLink;

/// Names one posted call. It goes stale once the call ran or was cancelled; a default handle
/// names nothing.
struct CallHandle {
    std::uint64_t id = 0;
};

/// Main thread only.
class RunLoop {
public:
    using Call = std::function<void()>;

    /// The main thread's loop.
    static RunLoop& main();

    /// One pass: the input source, then the calls that were due when the pass began, in the
    /// order they fell due (posting order among equals), then one display refresh that every link
    /// registered when it starts counts. A call posted during the pass (by an input event, another
    /// call or a link) waits for the next pass; one cancelled during the pass does not run. A link
    /// added during the refresh counts from the next one; a link invalidated during it is not
    /// called.
    void refresh();
    std::uint64_t getRefreshCount() const { return refreshCount_; }
    std::size_t getLinkCount() const { return links_.size(); }

    /// Called at the start of every pass (the window's events); empty for none.
    void setInputSource(std::function<void()> source) { inputSource_ = std::move(source); }
    /// Where passes and delays read the time; null restores the system's steady clock. Not
    /// owned: it must outlive its use here.
    void setClock(const MonotonicClock* clock);
    std::int64_t nowMicroseconds() const { return clock_->nowMicroseconds(); }

    // Calls on the main thread. None runs inside the call that posts it.

    /// Runs the call at the next pass.
    CallHandle post(Call call);
    /// Runs the call at the first pass whose time is at least `seconds` after now (microsecond
    /// precision); zero or less is `post`.
    CallHandle callAfter(double seconds, Call call);
    /// Drops a call that has not run; false for a stale handle (ran, cancelled, or never posted).
    bool cancel(CallHandle handle);
    bool isPending(CallHandle handle) const { return calls_.count(handle.id) != 0; }
    std::size_t getPendingCallCount() const { return calls_.size(); }
    /// Drops every call that has not run (the program's end).
    void cancelAll() { calls_.clear(); }

    // Registration, through DisplayLink::addToRunLoop and DisplayLink::invalidate.

    void add(std::shared_ptr<DisplayLink> link);
    void remove(DisplayLink* link);

private:
    struct PendingCall {
        std::int64_t dueMicroseconds;
        Call call;
    };

    /// The ids of the calls due now, in the order they run.
    std::vector<std::uint64_t> dueCalls() const;

    std::vector<std::shared_ptr<DisplayLink>> links_;
    std::uint64_t refreshCount_ = 0;
    std::function<void()> inputSource_;
    const MonotonicClock* clock_ = &MonotonicClock::steady();
    std::map<std::uint64_t, PendingCall> calls_;  // by handle id, which grows with each post
    std::uint64_t nextCallId_ = 1;
};

/// The display's 60 Hz rhythm on the real clock.
class RefreshPacer {
public:
    static constexpr int kRefreshesPerSecond = 60;

    /// Sleeps until the next refresh is due. A caller that fell more than a refresh behind
    /// starts a new rhythm from now instead of running refreshes back to back to catch up.
    void waitForNextRefresh();

private:
    std::chrono::steady_clock::time_point next_;
    bool started_ = false;
};

} // namespace host
