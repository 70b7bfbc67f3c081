#include "engine/platform/HostFrameClock.h"

#include "host/window/MonotonicClock.h"

namespace engine {

bool HostFrameClock::now(FrameTime& out) {
    out = frameTimeFromMicroseconds(clock_.nowMicroseconds());
    return true;
}

} // namespace engine
