#pragma once
// PendingCalls: the calls a service has posted to the run loop and that have not run yet, so
// that the service can drop them all when it goes and none runs on a service that is gone.

#include "host/window/RunLoop.h"

#include <cstdint>
#include <functional>
#include <set>

namespace host {

/// Main thread only.
class PendingCalls {
public:
    explicit PendingCalls(RunLoop& runLoop) : runLoop_(runLoop) {}
    /// Cancels every call that has not run.
    ~PendingCalls();
    PendingCalls(const PendingCalls&) = delete;
    PendingCalls& operator=(const PendingCalls&) = delete;

    /// Runs the call at the first pass `seconds` from now (zero: the next pass).
    void later(double seconds, std::function<void()> call);
    std::size_t size() const { return ids_.size(); }

private:
    RunLoop& runLoop_;
    std::set<std::uint64_t> ids_;  // run-loop handle ids
};

} // namespace host
