#include "host/window/RunLoop.h"

#include "host/window/DisplayLink.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

namespace host {

namespace {
constexpr double kMicrosecondsPerSecond = 1e6;
} // namespace

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

void RunLoop::refresh() {
    ++refreshCount_;
    // The due calls are chosen before anything of the pass runs: what the pass posts waits.
    const std::vector<std::uint64_t> due = dueCalls();
    if (inputSource_) {
        inputSource_();
    }
    for (const std::uint64_t id : due) {
        const auto found = calls_.find(id);
        if (found == calls_.end()) {
            continue;  // cancelled earlier in the pass
        }
        const Call call = std::move(found->second.call);
        calls_.erase(found);
        call();
    }
    // A callback may start or stop links (a frame driver changing its interval): walk a copy,
    // which also keeps a link that is invalidated in its own callback alive until it returns.
    const std::vector<std::shared_ptr<DisplayLink>> links = links_;
    for (const std::shared_ptr<DisplayLink>& link : links) {
        link->refreshed();
    }
}

std::vector<std::uint64_t> RunLoop::dueCalls() const {
    const std::int64_t now = nowMicroseconds();
    std::vector<std::pair<std::int64_t, std::uint64_t>> due;  // (due time, id): ids grow with posting
    for (const auto& [id, pending] : calls_) {
        if (pending.dueMicroseconds <= now) {
            due.emplace_back(pending.dueMicroseconds, id);
        }
    }
    std::sort(due.begin(), due.end());
    std::vector<std::uint64_t> ids;
    ids.reserve(due.size());
    for (const auto& entry : due) {
        ids.push_back(entry.second);
    }
    return ids;
}

void RunLoop::setClock(const MonotonicClock* clock) {
    clock_ = clock != nullptr ? clock : &MonotonicClock::steady();
}

CallHandle RunLoop::post(Call call) {
    return callAfter(0.0, std::move(call));
}

CallHandle RunLoop::callAfter(double seconds, Call call) {
    const std::int64_t delay = seconds > 0.0 ? std::llround(seconds * kMicrosecondsPerSecond) : 0;
    const CallHandle handle{nextCallId_++};
    calls_.emplace(handle.id, PendingCall{nowMicroseconds() + delay, std::move(call)});
    return handle;
}

bool RunLoop::cancel(CallHandle handle) {
    return calls_.erase(handle.id) != 0;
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
