#pragma once
// MonotonicClock: the time the main loop's passes run on, in microseconds from an arbitrary
// start: the system's steady clock behind a window, or a clock that moves only when told to in
// headless runs and tests, so that nothing there waits for real time.
//
// What it does not do on Linux: it does not follow the wall clock; setting the system's time
// moves nothing.

#include <cstdint>

namespace host {

class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual std::int64_t nowMicroseconds() const = 0;

    /// The system's steady clock; never destroyed.
    static const MonotonicClock& steady();
};

/// Starts at 0 and moves only by `advanceMicroseconds`.
class ManualClock final : public MonotonicClock {
public:
    std::int64_t nowMicroseconds() const override { return microseconds_; }
    void advanceMicroseconds(std::int64_t microseconds) { microseconds_ += microseconds; }

private:
    std::int64_t microseconds_ = 0;
};

} // namespace host
