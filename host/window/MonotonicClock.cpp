/*
 * Backs MonotonicClock::steady with std::chrono::steady_clock, counting whole microseconds since
 * that clock's epoch.
 */
#include "host/window/MonotonicClock.h"

#include <chrono>

namespace host {

namespace {
class SteadyClock final : public MonotonicClock {
public:
    std::int64_t nowMicroseconds() const override {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};
} // namespace

const MonotonicClock& MonotonicClock::steady() {
    // One shared instance, built on the first call.
    static const SteadyClock clock;
    return clock;
}

} // namespace host
