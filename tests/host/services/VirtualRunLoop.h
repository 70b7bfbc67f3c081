#pragma once
// A run loop on a virtual clock, stepped as the headless host steps the main one: one pass a
// 60th of a second in whole microseconds (16,666 or 16,667), a whole second every 60 passes.

#include "host/window/MonotonicClock.h"
#include "host/window/RunLoop.h"

#include <cstdint>

namespace servicestest {

class VirtualRunLoop {
public:
    /// Drives `loop` (the main one when none is given) until the object goes; the main loop gets
    /// its own clock back then and keeps no calls.
    explicit VirtualRunLoop(host::RunLoop& loop = host::RunLoop::main()) : loop_(loop) {
        loop_.cancelAll();
        loop_.setClock(&clock_);
    }
    ~VirtualRunLoop() {
        loop_.cancelAll();
        loop_.setClock(nullptr);
    }
    VirtualRunLoop(const VirtualRunLoop&) = delete;
    VirtualRunLoop& operator=(const VirtualRunLoop&) = delete;

    host::RunLoop& loop() { return loop_; }

    void pass() {
        ++passes_;
        clock_.advanceMicroseconds(passes_ * 1000000 / 60 - (passes_ - 1) * 1000000 / 60);
        loop_.refresh();
    }
    void runPasses(int count) {
        for (int i = 0; i < count; ++i) pass();
    }
    /// Passes until the clock has moved by `seconds` (rounded to whole passes).
    void runSeconds(double seconds) { runPasses(static_cast<int>(seconds * 60 + 0.5)); }

    /// Seconds on the virtual clock since the object was made.
    double seconds() const { return static_cast<double>(clock_.nowMicroseconds()) / 1e6; }
    std::int64_t passes() const { return passes_; }

private:
    host::RunLoop& loop_;
    host::ManualClock clock_;
    std::int64_t passes_ = 0;
};

} // namespace servicestest
