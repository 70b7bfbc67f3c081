/*
 * Records the handle id of each run-loop call posted through it, so the destructor can cancel
 * those still waiting.
 */
#include "host/services/PendingCalls.h"

#include <memory>
#include <utility>

namespace host {

PendingCalls::~PendingCalls() {
    for (const std::uint64_t id : ids_) runLoop_.cancel(CallHandle{id});
}

void PendingCalls::later(double seconds, std::function<void()> call) {
    // The handle is shared because its id exists only after callAfter returns; the call erases
    // itself before running.
    auto handle = std::make_shared<CallHandle>();
    *handle = runLoop_.callAfter(seconds, [this, handle, call = std::move(call)] {
        ids_.erase(handle->id);
        call();
    });
    ids_.insert(handle->id);
}

} // namespace host
