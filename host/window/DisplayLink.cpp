/*
 * Counts the run loop's refreshes for one registered callback and runs it whenever the count
 * reaches the frame interval; registering hands the loop a shared reference and restarts the
 * count, and invalidating clears the loop pointer before removal.
 */
#include "host/window/DisplayLink.h"

#include "host/window/RunLoop.h"

#include <utility>

namespace host {

std::shared_ptr<DisplayLink> DisplayLink::create(Callback callback) {
    return std::shared_ptr<DisplayLink>(new DisplayLink(std::move(callback)));
}

DisplayLink::DisplayLink(Callback callback) : callback_(std::move(callback)) {}

void DisplayLink::addToRunLoop(RunLoop& loop) {
    // A second add while registered is ignored, so the loop never holds the link twice.
    if (loop_ != nullptr) {
        return;
    }
    loop_ = &loop;
    refreshesSinceCall_ = 0;
    loop.add(shared_from_this());
}

void DisplayLink::invalidate() {
    RunLoop* loop = loop_;
    loop_ = nullptr;
    if (loop != nullptr) {
        // The loop may hold the last reference: nothing of this link is touched afterwards.
        loop->remove(this);
    }
}

void DisplayLink::refreshed() {
    if (loop_ == nullptr) {
        return;
    }
    ++refreshesSinceCall_;
    // The count is at least 1 here, so an interval of 0 or below still calls on every refresh.
    if (refreshesSinceCall_ < frameInterval_) {
        return;
    }
    refreshesSinceCall_ = 0;
    callback_();
}

} // namespace host
