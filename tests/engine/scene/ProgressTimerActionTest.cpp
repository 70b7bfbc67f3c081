// The progress action: how it moves a timer's percentage step by step, and a gauge filled by
// it over director frames.

#include "engine/foundation/ActionProgress.h"
#include "engine/scene/ProgressTimer.h"
#include "tests/engine/scene/ProgressTimerFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::ProgressTimer;
using engine::ProgressTo;
using engine::Vec2;

class ProgressToTest : public progresstest::ProgressTimerGLTest {};

// The first step always counts as 0, so the percentage stays at the start. After that it moves
// linearly by elapsed / duration: "up" gives 20 + 60 * 0.5 = 50 after 1 of 2 seconds. A target
// past 100 clamps (75, then 100). An elapsed time past the duration stops at the target (10, 20,
// then 30).
TEST_F(ProgressToTest, StepsMoveThePercentageFromWhereItStartsToTheTarget) {
    struct Case {
        const char* name;
        float start;
        float target;
        float durationSeconds;
        std::vector<float> stepsSeconds;  // after the first step, which always counts as 0
        std::vector<float> expected;      // the percentage after each step, the first included
    };
    const Case cases[] = {
        {"up", 20, 80, 2, {1, 1}, {20, 50, 80}},
        {"down", 50, 0, 1, {0.25f, 0.75f}, {50, 37.5f, 0}},
        {"past the end clamps", 0, 150, 1, {0.5f, 0.5f}, {0, 75, 100}},
        {"overshooting steps stop at the target", 10, 30, 1, {0.5f, 5}, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* timer = timerOver(quadrantSprite(), ProgressTimer::Type::BAR);
        timer->setPercentage(c.start);
        ProgressTo* action = ProgressTo::create(c.durationSeconds, c.target);
        ASSERT_NE(action, nullptr);
        action->startWithTarget(timer);
        // Any length given to this first step counts as 0, so the percentage must still be the
        // start.
        action->step(0.05f);
        EXPECT_FLOAT_EQ(timer->getPercentage(), c.expected[0]);
        for (std::size_t i = 0; i < c.stepsSeconds.size(); ++i) {
            action->step(c.stepsSeconds[i]);
            EXPECT_FLOAT_EQ(timer->getPercentage(), c.expected[i + 1]) << "step " << i + 1;
        }
        EXPECT_TRUE(action->isDone());
    }
}

// The clone keeps the duration and target and runs on a different timer: from 40 toward 60,
// halfway is 50.
TEST_F(ProgressToTest, CloneDrivesAnotherTimerAndThereIsNoReverse) {
    ProgressTo* action = ProgressTo::create(1, 60);
    EXPECT_EQ(action->reverse(), nullptr);

    ProgressTo* copy = action->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 1);
    ProgressTimer* timer = timerOver(quadrantSprite(), ProgressTimer::Type::RADIAL);
    timer->setPercentage(40);
    copy->startWithTarget(timer);
    copy->step(0);
    copy->step(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 50);
}

// The gauge is configured to change along y only, from a midpoint at y 0, and is drawn once before
// the action starts. Over the next frames the percentage must rise at every reading and end at 40.
TEST_F(ProgressToTest, GaugeFilledOverFramesEndsAtFortyPercent) {
    ProgressTimer* gauge = timerOver(quadrantSprite(), ProgressTimer::Type::BAR);
    gauge->setBarChangeRate(Vec2(0, 1));
    gauge->setMidpoint(Vec2(0.5f, 0));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(gauge);
    drawFrame(scene);

    // Six frames of 1/60 s after the first tick cover the tenth of a second.
    gauge->runAction(ProgressTo::create(0.1f, 40));
    std::vector<float> seen;
    host::FramePixels frame = drawFrame(scene);
    // Readings are taken before each of at most ten frames and stop once 40 is reached, so `seen`
    // holds only values below the target.
    for (int i = 0; i < 10 && gauge->getPercentage() < 40; ++i) {
        seen.push_back(gauge->getPercentage());
        frame = drawFrame(scene);
    }
    ASSERT_FLOAT_EQ(gauge->getPercentage(), 40);
    ASSERT_GE(seen.size(), 5u);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GT(seen[i], seen[i - 1]) << "frame " << i;
    }
    // The last frame must satisfy showsOnly with a predicate that accepts values of its second
    // argument under 0.4, in line with the 40 percent fill.
    EXPECT_TRUE(showsOnly(frame, [](float, float v) { return v < 0.4f; }));
}

} // namespace
