/*
 * Checks the match clock: how far each step advances it at each time scale, how it lands on the
 * half-time and full-time clocks, how a clock value reads as minutes and seconds, and which period
 * end each game mode sees at a given clock.
 */
#include "game/match/MatchClock.h"

#include <gtest/gtest.h>

namespace {

/// Steps from `clock` until the clock reaches `end` or passes it.
int stepsTo(float& clock, float end, float timeScale) {
    int steps = 0;
    // Stops at the first value at or past `end`, so an overshoot shows up in the caller's check of
    // `clock`.
    while (clock < end) {
        clock = advanceClock(clock, timeScale);
        ++steps;
    }
    return steps;
}

TEST(MatchClock, EveryTimeScaleLandsExactlyOnBothPeriodEnds) {
    const struct {
        float timeScale;
        // 162000 / 15 = 10800 at scale 0.5; at 1.0 and 2.0, 5390 × 30 and 2695 × 60 both reach
        // 161700, and the last 300 units then take 20 steps of 15.
        int stepsToHalfTime; // the last 300 units always take 20 steps
    } cases[] = {{0.5f, 10800}, {1.0f, 5390 + 20}, {2.0f, 2695 + 20}};
    for (const auto& c : cases) {
        float clock = 0.0f;
        EXPECT_EQ(stepsTo(clock, kHalfTimeClock, c.timeScale), c.stepsToHalfTime) << c.timeScale;
        EXPECT_EQ(clock, kHalfTimeClock) << c.timeScale;
        stepsTo(clock, kFullTimeClock, c.timeScale);
        EXPECT_EQ(clock, kFullTimeClock) << c.timeScale;
    }

    // Fast-forward into the closing seconds: 60 below 161700, then 15 a step.
    float clock = 161640.0f;
    // 161640 + 60 lands exactly on 161700, where the 15-unit steps begin.
    clock = advanceClock(clock, 2.0f);
    EXPECT_EQ(clock, 161700.0f);
    EXPECT_EQ(advanceClock(clock, 2.0f), 161715.0f);
    // Past the period ends the step is the time scale's again.
    EXPECT_EQ(advanceClock(kHalfTimeClock, 2.0f), kHalfTimeClock + 60.0f);
    EXPECT_EQ(advanceClock(kFullTimeClock, 0.5f), kFullTimeClock + 15.0f);
}

// 60 units make a second, so 5430 is 90.5 s and reads 01:30; minutes keep counting past 90.
TEST(MatchClock, LabelsShowWholeMinutesAndSecondsUncapped) {
    const struct {
        float clock;
        const char* label;
    } cases[] = {
        {0.0f, "00:00"},     {3600.0f, "01:00"},     {5430.0f, "01:30"},     {161985.0f, "44:59"},
        {162000.0f, "45:00"}, {324000.0f, "90:00"}, {331200.0f, "92:00"}, {331800.0f, "92:10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clockLabel(c.clock), c.label) << c.clock;
    }
}

// Only the exact period-end clocks report an end; two-player matches end after one period at
// 162000, so 324000 means nothing to them.
TEST(MatchClock, PeriodEndsByMode) {
    const struct {
        float clock;
        MatchMode mode;
        PeriodEnd end;
    } cases[] = {
        {161985.0f, MatchMode::LEAGUE, PeriodEnd::None},
        {162000.0f, MatchMode::LEAGUE, PeriodEnd::HalfTime},
        {162000.0f, MatchMode::PVP, PeriodEnd::HalfTime},
        {162000.0f, MatchMode::TWO_PLAYERS, PeriodEnd::OnlyPeriod},
        {324000.0f, MatchMode::VERSUS_COMPUTER, PeriodEnd::FullTime},
        {324000.0f, MatchMode::TWO_PLAYERS, PeriodEnd::None},
        {324030.0f, MatchMode::LEAGUE, PeriodEnd::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(periodEndAt(c.clock, c.mode), c.end) << c.clock << " mode " << static_cast<int>(c.mode);
    }
}

} // namespace
