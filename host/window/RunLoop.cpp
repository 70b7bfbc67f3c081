#include "host/window/RunLoop.h"

#include "host/window/DisplayLink.h"

#include <algorithm>
#include <thread>

namespace host {

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

void RunLoop::refresh() {
    ++refreshCount_;
    // A callback may start or stop links (the director changing its interval): walk a copy,
    // which also keeps a link that is invalidated in its own callback alive until it returns.
    const std::vector<std::shared_ptr<DisplayLink>> links = links_;
    for (const std::shared_ptr<DisplayLink>& link : links) {
        link->refreshed();
    }
}

void RunLoop::add(std::shared_ptr<DisplayLink> link) {
    links_.push_back(std::move(link));
}

void RunLoop::remove(DisplayLink* link) {
    links_.erase(std::remove_if(links_.begin(), links_.end(),
                                [link](const std::shared_ptr<DisplayLink>& held) { return held.get() == link; }),
                 links_.end());
}

void RefreshPacer::waitForNextRefresh() {
    using Clock = std::chrono::steady_clock;
    constexpr auto kRefreshPeriod =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kRefreshesPerSecond));
    const Clock::time_point now = Clock::now();
    if (!started_ || now > next_ + kRefreshPeriod) {
        started_ = true;
        next_ = now + kRefreshPeriod;
        return;
    }
    std::this_thread::sleep_until(next_);
    next_ += kRefreshPeriod;
}

} // namespace host
