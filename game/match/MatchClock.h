#pragma once
// The match clock: frame-driven, in clock units (3600 a displayed minute, 60 a second). It
// advances once per frame of play, by 30 x the time scale, and by 15 in the last five displayed
// seconds before 45:00 and 90:00, so at time scale 0.5, 1 or 2 it always lands exactly on both.

#include "game/match/MatchEnums.h"

#include <string>

constexpr float kClockUnitsPerMinute = 3600.0f;
constexpr float kClockUnitsPerSecond = 60.0f;
constexpr float kHalfTimeClock = 162000.0f; ///< 45:00
constexpr float kFullTimeClock = 324000.0f; ///< 90:00

/// The clock after one step of play at `timeScale`.
float advanceClock(float clock, float timeScale);

/// "%02d:%02d": whole minutes, then whole seconds. Minutes are not capped ("92:10" in extra time).
std::string clockLabel(float clock);

/// Which period, if any, the clock has reached the end of.
enum class PeriodEnd {
    None,
    HalfTime,     ///< 45:00 in a two-half match
    OnlyPeriod,   ///< 45:00 in a one-period match (1P vs 2P)
    FullTime,     ///< 90:00 in a two-half match
};

/// Tests the clock for equality with 45:00 and 90:00; a one-period match ignores 90:00 (its
/// golden-goal extra time runs on past it).
PeriodEnd periodEndAt(float clock, MatchMode mode);
