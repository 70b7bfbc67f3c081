#pragma once
// The three runners of the intro picture: each drifts slowly left to x = 876, dashes right at 8
// points a frame, slows to 4 at x = 1076 and to 2 at x = 1156, turns at a random x between 1160
// and 1240 and drifts left again, switching its six-picture cycle at a rate set by its speed.
// Positions are design points; every x the runners reach is a whole number, which the exact
// comparisons of the dash rely on.

#include <random>

enum class RunnerState {
    DRIFTING, ///< left at half the speed
    DASHING,  ///< right at the speed
};

struct IntroRunner {
    float x;
    int pace = 40;        ///< picture rate base: the picture changes every pace / speed counter steps
    int speed = 2;        ///< points a frame while dashing
    RunnerState state = RunnerState::DRIFTING;
    int turnPoint = 600;  ///< a dash ends at twice this x
};

/// Where runners 0, 1 and 2 start.
inline constexpr float kIntroRunnerStartX[3] = {1184.0f, 1084.0f, 952.0f};

/// How much the intro's frame counter grows each frame.
constexpr int kIntroCounterStep = 8;

/// One frame of a runner, after the frame counter has grown: returns the picture 1..6 the runner
/// shows from now (at the counter's multiples of pace / speed), or 0 when it keeps its picture;
/// then moves it. A dash's turn point is drawn from 600 - 20 .. 600 + 20 when the dash starts.
int stepIntroRunner(IntroRunner& runner, int frameCounter, std::mt19937& random);
