#pragma once
// FrameClock: the wall clock the director measures frames with, replaceable so that tests and the
// headless runner can step time by hand.

#include <cstdint>

namespace engine {

/// A wall-clock reading in whole seconds and microseconds, as the system clock gives it.
struct FrameTime {
    std::int64_t seconds = 0;
    std::int64_t microseconds = 0;
};

/// Seconds from `earlier` to `later` in single precision: the whole-second difference plus the
/// microsecond difference, the way frame times have always been measured. Negative when the
/// clock went back.
float secondsBetween(const FrameTime& earlier, const FrameTime& later);

/// A count of microseconds as the system clock would split it: the microseconds always in
/// [0, 1000000), also before the epoch.
FrameTime frameTimeFromMicroseconds(std::int64_t totalMicroseconds);

/// Where the director reads the time at the start of each frame.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    /// Writes the current time; returns false (leaving `out` as it was) when the clock fails.
    virtual bool now(FrameTime& out) = 0;

    /// The process's system clock; never destroyed.
    static FrameClock* system();
};

/// A clock that moves only when told to: it can be stepped forwards or backwards and made to
/// fail, so frame timing is exact and no test waits for real time.
class ManualFrameClock : public FrameClock {
public:
    bool now(FrameTime& out) override;

    /// Moves the time by a signed number of microseconds (negative: the clock is set back).
    void advanceMicroseconds(std::int64_t microseconds);
    /// While failing, `now` reports a failure.
    void setFailing(bool failing) { failing_ = failing; }

private:
    std::int64_t totalMicroseconds_ = 0;
    bool failing_ = false;
};

} // namespace engine
