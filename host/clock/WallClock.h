#pragma once
// WallClock: the calendar time the game's timers read, in whole seconds since 1970: the
// system's clock, or a fixed second that a test or a replayed headless run sets, so that a run
// that reads the time draws the same frames again.

#include <cstdint>
#include <optional>

namespace host {

/// Whole seconds since 1970 (UTC): the fixed second when one is set, else the system's clock.
std::int64_t nowSeconds();

/// Fixes the clock at `seconds` until it is set again; nullopt gives the system's clock back.
/// Main thread only.
void setNowSeconds(std::optional<std::int64_t> seconds);

} // namespace host
