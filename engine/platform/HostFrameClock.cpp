/*
 * Reads frame time from the main run loop's microsecond clock; never fails.
 */
#include "engine/platform/HostFrameClock.h"

#include "host/window/RunLoop.h"

namespace engine {

bool HostFrameClock::now(FrameTime& out) {
    out = frameTimeFromMicroseconds(host::RunLoop::main().nowMicroseconds());
    return true;
}

} // namespace engine
