#pragma once
// RunLoop: the main thread's loop of display refreshes, on which display links are registered,
// and the pacing of those refreshes against the real clock.
//
// What it does not do on Linux: there are no run-loop modes, timers or sources; the host's
// event pump is called by the application host beside it, not through it.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace host {

class DisplayLink;

/// Main thread only.
class RunLoop {
public:
    /// The main thread's loop.
    static RunLoop& main();

    /// One display refresh: every link registered when it starts counts it. A link added during
    /// the refresh counts from the next one; a link invalidated during it is not called.
    void refresh();
    std::uint64_t getRefreshCount() const { return refreshCount_; }
    std::size_t getLinkCount() const { return links_.size(); }

    // Registration, through DisplayLink::addToRunLoop and DisplayLink::invalidate.

    void add(std::shared_ptr<DisplayLink> link);
    void remove(DisplayLink* link);

private:
    std::vector<std::shared_ptr<DisplayLink>> links_;
    std::uint64_t refreshCount_ = 0;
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
