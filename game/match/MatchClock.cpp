/*
 * Steps the match clock once per frame, formats it as minutes and seconds, and reports exact
 * period ends for each match mode.
 */
#include "game/match/MatchClock.h"

#include <cstdio>

namespace {

constexpr float kStepPerFrame = 30.0f;
constexpr float kClosingStep = 15.0f;
/// The last five displayed seconds before each period end go at the closing step.
constexpr float kClosingSpan = 5.0f * kClockUnitsPerSecond;

// The window is half open. At exactly 162000 the test fails, so play after half time goes back to
// the normal step.
bool inClosingSeconds(float clock, float periodEnd) {
    return periodEnd - kClosingSpan <= clock && clock < periodEnd;
}

} // namespace

float advanceClock(float clock, float timeScale) {
    const bool closing = inClosingSeconds(clock, kHalfTimeClock) || inClosingSeconds(clock, kFullTimeClock);
    return clock + (closing ? kClosingStep : kStepPerFrame * timeScale);
}

std::string clockLabel(float clock) {
    const int minutes = static_cast<int>(clock / kClockUnitsPerMinute);
    // Example: 5532 gives minutes 1, a remainder of 1932 and seconds 32, shown as "01:32".
    const int seconds = static_cast<int>(clock - minutes * kClockUnitsPerMinute) / static_cast<int>(kClockUnitsPerSecond);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

PeriodEnd periodEndAt(float clock, MatchMode mode) {
    // Exact equality works because the clock holds whole numbers far below 2^24, which a float
    // stores exactly.
    if (clock == kHalfTimeClock) {
        return mode == MatchMode::TWO_PLAYERS ? PeriodEnd::OnlyPeriod : PeriodEnd::HalfTime;
    }
    if (clock == kFullTimeClock && mode != MatchMode::TWO_PLAYERS) {
        return PeriodEnd::FullTime;
    }
    return PeriodEnd::None;
}
