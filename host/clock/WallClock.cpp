/*
 * Answers a fixed second while setNowSeconds has set one, else the system clock.
 */
#include "host/clock/WallClock.h"

#include <chrono>

namespace host {

namespace {
std::optional<std::int64_t>& fixedSeconds() {
    static std::optional<std::int64_t> seconds;
    return seconds;
}
} // namespace

std::int64_t nowSeconds() {
    if (fixedSeconds()) {
        return *fixedSeconds();
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // duration_cast truncates toward zero: 1.9 seconds past a whole second reads as that second.
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

void setNowSeconds(std::optional<std::int64_t> seconds) {
    fixedSeconds() = seconds;
}

} // namespace host
