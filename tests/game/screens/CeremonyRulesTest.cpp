/*
 * Checks the rules behind the ceremony that need no scene: the target that laps the screen, the
 * angle towards it and the step taken along it, the league the bubble names, and the prize added
 * to the gold. Each test runs a table of cases through one free function and compares the result
 * exactly or within a small tolerance.
 */
#include "game/screens/CeremonyRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// At 5 units a frame, the right side (y 3400 to 360) takes 608 frames and the bottom (x 6040 to
// 440) takes 1120 more, so the corners fall on frames 608, 1728, 2336 and 3456, and frame 3457
// repeats frame 1. The side changes only on the frame after its corner is reached.
TEST(CeremonyRules, TargetLapsClockwiseStartingDownTheRightSide) {
    const CeremonyLap lap = ceremonyLap(4);
    LapTarget target = lapStart(lap);
    EXPECT_EQ(target.position, engine::Vec2(6040, 3400));
    // Right side 3040 units, bottom 5600: 608 and 1120 steps of 5.
    const struct {
        // Counted from lapStart; the checkpoints must be in increasing order because frames carry
        // over from one checkpoint to the next.
        int frames; // since the start
        engine::Vec2 position;
        LapSide side;
    } checkpoints[] = {
        {1, {6040, 3395}, LapSide::DOWN_RIGHT},   {608, {6040, 360}, LapSide::DOWN_RIGHT},
        {609, {6035, 360}, LapSide::LEFT_BOTTOM}, {1728, {440, 360}, LapSide::LEFT_BOTTOM},
        {1729, {440, 365}, LapSide::UP_LEFT},     {2336, {440, 3400}, LapSide::UP_LEFT},
        {2337, {445, 3400}, LapSide::RIGHT_TOP},  {3456, {6040, 3400}, LapSide::RIGHT_TOP},
        {3457, {6040, 3395}, LapSide::DOWN_RIGHT},
    };
    int frame = 0;
    // Each checkpoint steps only the frames between it and the one before.
    for (const auto& c : checkpoints) {
        while (frame < c.frames) {
            stepLapTarget(target, lap);
            ++frame;
        }
        EXPECT_EQ(target.position, c.position) << frame;
        EXPECT_EQ(target.side, c.side) << frame;
    }
}

// The angle runs counter-clockwise from +x in degrees in (0, 360]: due right gives 360, not 0.
TEST(CeremonyRules, AngleTowardsTheTarget) {
    const struct {
        engine::Vec2 to;
        float degrees;
    } cases[] = {{{0, 10}, 90}, {{-10, 0}, 180}, {{0, -10}, 270}, {{10, 0}, 360}, {{10, 10}, 45}, {{-10, -10}, 225}};
    for (const auto& c : cases) EXPECT_NEAR(ceremonyAngleTowards({0, 0}, c.to), c.degrees, 1e-4) << c.to.x << "," << c.to.y;
}

// The y part is always speed x sin. The x part is scaled by 0 just before 90 (89.5, 90) and
// doubled just after it (90.5, 91). Near 270 the order is reversed: doubled at 269 and 269.5, flat
// at 270 and 270.5. At 91.5 and 271 the scale is back to 1.
TEST(CeremonyRules, StepFlattensAndDoublesXInTheBandsAround90And270) {
    const float speed = 4;
    const struct {
        float degrees;
        float xFactor; // times speed x cos
    } cases[] = {
        {0, 1},    {45, 1},  {89, 1},  {89.5f, 0},  {90, 0},  {90.5f, 2}, {91, 2},   {91.5f, 1}, {180, 1},
        {268.5f, 1}, {269, 2}, {269.5f, 2}, {270, 0}, {270.5f, 0}, {271, 1}, {360, 1},
    };
    for (const auto& c : cases) {
        const double radians = c.degrees * 3.14159265358979323846 / 180.0;
        const engine::Vec2 step = ceremonyStep(c.degrees, speed);
        EXPECT_NEAR(step.x, c.xFactor * speed * std::cos(radians), 1e-5) << c.degrees;
        EXPECT_NEAR(step.y, speed * std::sin(radians), 1e-5) << c.degrees;
    }
}

// In these cases a league is named only when the unlocked league is one above the selected one and
// below 9. An unlock of 9, a skipped gap (9 after 3) or an unlock below the selection each give
// the victory line, read as -1 through value_or.
TEST(CeremonyRules, BubbleNamesTheNextLeagueWhileOneFollows) {
    const struct {
        int unlockLeague;
        int selectLeague;
        int named; // -1: the victory line
    } cases[] = {{1, 0, 1}, {4, 3, 4}, {9, 8, -1}, {9, 3, -1}, {5, 8, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(nextLeagueNamed(c.unlockLeague, c.selectLeague).value_or(-1), c.named)
            << c.unlockLeague << " " << c.selectLeague;
    }
}

// League 3 adds 1500 (100 to 1600) and league 0 adds 300. INT_MAX - 1500 lands exactly on the
// limit, while INT_MAX - 1000 would pass it and is held there. Negative gold is not raised to
// zero: INT_MIN only gains the 300.
TEST(CeremonyRules, ThePrizeIsAddedToTheGoldAndHeldAtTheIntsLimit) {
    const struct {
        int gold;
        int selectLeague;
        int after;
    } cases[] = {
        {100, 3, 1600},
        {INT_MAX - 1500, 3, INT_MAX},
        {INT_MAX - 1000, 3, INT_MAX},
        {INT_MAX, 8, INT_MAX},
        {INT_MIN, 0, INT_MIN + 300},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(goldAfterLeaguePrize(c.gold, c.selectLeague), c.after) << c.gold << " " << c.selectLeague;
    }
}

} // namespace
