#include "engine/foundation/FrameClock.h"

#include <sys/time.h>

namespace engine {

namespace {

class SystemFrameClock : public FrameClock {
public:
    bool now(FrameTime& out) override {
        timeval reading{};
        if (gettimeofday(&reading, nullptr) != 0) {
            return false;
        }
        out.seconds = reading.tv_sec;
        out.microseconds = reading.tv_usec;
        return true;
    }
};

} // namespace

float secondsBetween(const FrameTime& earlier, const FrameTime& later) {
    return static_cast<float>(later.seconds - earlier.seconds) +
           static_cast<float>(later.microseconds - earlier.microseconds) / 1000000.0f;
}

FrameClock* FrameClock::system() {
    static SystemFrameClock clock;
    return &clock;
}

bool ManualFrameClock::now(FrameTime& out) {
    if (failing_) {
        return false;
    }
    // Split like the system clock does, with the microseconds always in [0, 1000000).
    std::int64_t seconds = totalMicroseconds_ / 1000000;
    std::int64_t microseconds = totalMicroseconds_ % 1000000;
    if (microseconds < 0) {
        microseconds += 1000000;
        seconds -= 1;
    }
    out.seconds = seconds;
    out.microseconds = microseconds;
    return true;
}

void ManualFrameClock::advanceMicroseconds(std::int64_t microseconds) {
    totalMicroseconds_ += microseconds;
}

} // namespace engine
