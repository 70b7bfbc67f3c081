#pragma once
// HostFrameClock: the director's frame clock read from the main run loop's clock, so that frame
// times and the main thread's delayed calls count the same time (virtual in headless runs).

#include "engine/foundation/FrameClock.h"

namespace engine {

class HostFrameClock final : public FrameClock {
public:
    /// Never fails.
    bool now(FrameTime& out) override;
};

} // namespace engine
