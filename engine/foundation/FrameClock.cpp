/*
 * Supplies the system clock behind FrameClock::system and the time arithmetic that both clocks
 * share. The system clock copies a gettimeofday reading. The manual clock keeps one signed
 * microsecond total and splits it into a FrameTime on each read.
 */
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
    // Example: from {5, 900000} to {6, 100000} gives 1 + (-800000 / 1000000) = 0.2 seconds; the
    // negative microsecond term does the borrow.
    return static_cast<float>(later.seconds - earlier.seconds) +
           static_cast<float>(later.microseconds - earlier.microseconds) / 1000000.0f;
}

FrameTime frameTimeFromMicroseconds(std::int64_t totalMicroseconds) {
    FrameTime time;
    time.seconds = totalMicroseconds / 1000000;
    time.microseconds = totalMicroseconds % 1000000;
    // Integer division truncates toward zero, so -1500000 first gives {-1, -500000}; this step
    // turns it into {-2, 500000}.
    if (time.microseconds < 0) {
        time.microseconds += 1000000;
        time.seconds -= 1;
    }
    return time;
}

FrameClock* FrameClock::system() {
    static SystemFrameClock clock;
    return &clock;
}

bool ManualFrameClock::now(FrameTime& out) {
    if (failing_) {
        return false;
    }
    out = frameTimeFromMicroseconds(totalMicroseconds_);
    return true;
}

void ManualFrameClock::advanceMicroseconds(std::int64_t microseconds) {
    totalMicroseconds_ += microseconds;
}

} // namespace engine
