/*
 * Checks the intro runners' stepping on its own, without a screen: each test drives
 * stepIntroRunner with a seeded std::mt19937 and a counter it raises itself, then checks when the
 * runner starts to dash, how it moves and ends, which pictures it reports and when, and that a
 * seed replays the same path.
 */
#include "game/screens/IntroRunners.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// What one run recorded: x after every call, and the counter value and number of each picture
// change reported by a nonzero return.
struct RunnerTrace {
    std::vector<float> xs;
    std::vector<int> pictureCounters; // counters at which the picture changed
    std::vector<int> pictures;
    // Stays 0 until the runner is first seen DASHING, so 0 also means it never dashed within the
    // run.
    int firstDashCall = 0;
};

// Frames of the intro for runner `index`, the counter growing before each runner steps.
RunnerTrace run(int index, int frames, unsigned seed) {
    std::mt19937 random(seed);
    IntroRunner runner{kIntroRunnerStartX[index]};
    RunnerTrace trace;
    int counter = 0;
    for (int call = 1; call <= frames; ++call) {
        counter += kIntroCounterStep;
        const int picture = stepIntroRunner(runner, counter, random);
        if (picture != 0) {
            trace.pictureCounters.push_back(counter);
            trace.pictures.push_back(picture);
        }
        if (trace.firstDashCall == 0 && runner.state == RunnerState::DASHING) trace.firstDashCall = call;
        trace.xs.push_back(runner.x);
    }
    return trace;
}

TEST(IntroRunners, DriftToTheDashPointAtOnePointAFrame) {
    // The expected counts assume starts at 1184, 1084 and 952, each drifting one point a call to
    // the dash point 876; 1184 reaches it on call 308.
    const int expectedFirstDash[] = {1184 - 876, 1084 - 876, 952 - 876};
    for (int index = 0; index < 3; ++index) EXPECT_EQ(run(index, 400, 1).firstDashCall, expectedFirstDash[index]) << index;
}

TEST(IntroRunners, DashSlowsAtItsMarksAndTurnsBetween1160And1240) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        IntroRunner runner{877.0f};
        stepIntroRunner(runner, 8, random); // reaches 876: the dash starts
        ASSERT_EQ(runner.state, RunnerState::DASHING);
        ASSERT_GE(runner.turnPoint, 580);
        ASSERT_LE(runner.turnPoint, 620);
        std::set<int> speedsSeen;
        while (runner.state == RunnerState::DASHING) {
            const float before = runner.x;
            speedsSeen.insert(runner.speed);
            stepIntroRunner(runner, 8, random);
            ASSERT_LE(runner.x, 1240.0f) << seed;
            // Only a step that crosses 1076 is checked, and it must stop on the mark itself rather
            // than overshoot it.
            if (before < 1076.0f && runner.x >= 1076.0f) {
                EXPECT_EQ(runner.x, 1076.0f) << "the slow-down mark is met exactly";
            }
        }
        // With turnPoint in 580..620, ending at twice the turn point puts the turn between 1160
        // and 1240.
        EXPECT_EQ(runner.x, 2.0f * runner.turnPoint) << seed;
        EXPECT_EQ(speedsSeen, (std::set<int>{2, 4, 8})) << seed;
    }
}

TEST(IntroRunners, PicturesChangeOnlyOnMultiplesOf40AndShow1_3_5) {
    for (int index = 0; index < 3; ++index) {
        const RunnerTrace trace = run(index, 3000, 7);
        ASSERT_FALSE(trace.pictures.empty());
        for (int counter : trace.pictureCounters) EXPECT_EQ(counter % 40, 0) << counter;
        EXPECT_EQ(std::set<int>(trace.pictures.begin(), trace.pictures.end()), (std::set<int>{1, 3, 5})) << index;
    }
}

TEST(IntroRunners, ASeedReplaysTheRun) {
    // Two runs from seed 42 must give the same x after every one of the 2000 calls.
    EXPECT_EQ(run(2, 2000, 42).xs, run(2, 2000, 42).xs);
}

} // namespace
