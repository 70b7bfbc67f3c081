#pragma once
// HostFrameClock: the director's frame clock read from the host's main-loop clock, so that frame
// times and the main thread's delayed calls count the same time (virtual in headless runs).

#include "engine/foundation/FrameClock.h"

namespace host {
class MonotonicClock;
}

namespace engine {

class HostFrameClock final : public FrameClock {
public:
    /// `clock` is not owned and must outlive this one.
    explicit HostFrameClock(const host::MonotonicClock& clock) : clock_(clock) {}

    bool now(FrameTime& out) override;

private:
    const host::MonotonicClock& clock_;
};

} // namespace engine
