// The director's frame: delta time, the scheduler pass, its events, pause and resume.

#include "DirectorFixture.h"

#include "engine/foundation/ActionManager.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/Timer.h"

#include <climits>
#include <functional>
#include <utility>

namespace directortest {
namespace {

using engine::Director;
using engine::REPEAT_FOREVER;

/// A scheduler target that records each run of its selector: (frame number, elapsed seconds),
/// and logs "timer" when given a log.
class TimerTarget : public engine::Ref {
public:
    // Holds a pointer to the test's frame counter, so each run records the frame number current
    // when it fires.
    explicit TimerTarget(const int* frameNumber, Log* log = nullptr) : frameNumber_(frameNumber), log_(log) {}
    void tick(float elapsedSeconds) {
        runs.emplace_back(*frameNumber_, elapsedSeconds);
        if (log_ != nullptr) {
            log_->push_back("timer");
        }
    }

    std::vector<std::pair<int, float>> runs;

private:
    const int* frameNumber_;
    Log* log_;
};

// A half-second gap before the first frame still gives a zero delta. The scene is entered after
// the update event and before it is visited.
TEST_F(DirectorTest, FirstFrameAfterRunWithSceneHasZeroDeltaAndEntersAndDrawsTheScene) {
    recordEvent("director_after_update");
    recordEvent("director_after_visit");
    recordEvent("director_after_draw");
    director->runWithScene(RecordingScene::create("A", &log));

    frame(500000);

    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    EXPECT_EQ(log, (Log{"event:director_after_update", "A:enter", "A:enterTransitionFinished", "A:visit",
                        "event:director_after_visit", "event:director_after_draw"}));
    EXPECT_EQ(view->polls, 1);
    EXPECT_EQ(view->swaps, 1);
    EXPECT_EQ(director->getTotalFrames(), 1u);
    ASSERT_FALSE(application.intervals.empty());
    EXPECT_EQ(application.intervals.back(), 1.0 / 60);

    frame(400000);
    // From the second frame on, the delta is the measured clock step.
    EXPECT_EQ(director->getDeltaTime(), 0.4f);
}

TEST_F(DirectorTest, DeltaTimeIsZeroWhenTheClockFailsOrGoesBack) {
    director->runWithScene(RecordingScene::create("A", &log));
    frame();

    // A backward step gives zero and is still counted as a frame.
    frame(-2000000);
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    frame(250000);  // measured from the time read after the step back
    EXPECT_EQ(director->getDeltaTime(), 0.25f);

    clock.setFailing(true);
    frame(300000);
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    // The four frames so far are the ones after runWithScene, the step back, the 0.25 s step and
    // the failed read.
    EXPECT_EQ(director->getTotalFrames(), 4u) << "a frame with no time is still drawn";
    clock.setFailing(false);
    frame(100000);  // the failed frame kept the previous time
    // The 0.3 s the failed frame did not read is added to the next 0.1 s, giving 0.4.
    EXPECT_EQ(director->getDeltaTime(), 0.4f);
}

TEST_F(DirectorTest, TimersFireOnTheRightFramesWithTheAccumulatedTime) {
    using Runs = std::vector<std::pair<int, float>>;
    struct Case {
        const char* name;
        float intervalSeconds;
        std::uint32_t repeat;
        float delaySeconds;
        std::int64_t frameMicroseconds;
        int frames;
        // The runs expected from the measured frame times d[1..frames], summed in single
        // precision the way the timer adds them.
        std::function<Runs(const std::vector<float>& d)> expectedRuns;
    };
    // Frame 1 arms the timer (its time is not counted); surplus time is dropped after an
    // interval run and carried over after the delay run.
    const std::vector<Case> cases = {
        {"every frame", 0.0f, REPEAT_FOREVER, 0.0f, 250000, 4,
         [](const std::vector<float>& d) { return Runs{{2, d[2]}, {3, d[3]}, {4, d[4]}}; }},
        {"interval 1 s, repeat 2, frames of 0.4 s", 1.0f, 2, 0.0f, 400000, 12,
         [](const std::vector<float>& d) {
             // Frames 2 to 4 sum to 1.2 s, reaching 1 s at frame 4. The 0.2 s surplus is dropped,
             // so runs follow at frames 7 and 10. A repeat of 2 means three runs in all.
             return Runs{{4, d[2] + d[3] + d[4]}, {7, d[5] + d[6] + d[7]}, {10, d[8] + d[9] + d[10]}};
         }},
        {"delay 0.5 s, no repeat, frames of 0.3 s", 1.0f, 0, 0.5f, 300000, 8,
         [](const std::vector<float>& d) { return Runs{{3, d[2] + d[3]}}; }},
        {"delay 0.3 s, then interval 0.5 s", 0.5f, 1, 0.3f, 250000, 8,
         [](const std::vector<float>& d) { return Runs{{3, d[2] + d[3]}, {5, d[2] + d[3] - 0.3f + d[4] + d[5]}}; }},
    };
    director->runWithScene(RecordingScene::create("A", &log));
    frame();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int frameNumber = 0;
        // The counter is 0 while the timer is scheduled and then counts frames from 1.
        TimerTarget target(&frameNumber);
        // For the last case, frames 2 and 3 give 0.5 s, past the 0.3 s delay, so the first run is
        // at frame 3. The 0.2 s surplus carries over, and frames 4 and 5 bring it to 0.7 s, so the
        // second run is at frame 5.
        director->getScheduler()->schedule(engine::selectorOf(&TimerTarget::tick), &target, c.intervalSeconds,
                                           c.repeat, c.delaySeconds, false);
        // Slot 0 is a placeholder, so d[i] is the delta of frame i.
        std::vector<float> deltas(1);
        for (frameNumber = 1; frameNumber <= c.frames; ++frameNumber) {
            frame(c.frameMicroseconds);
            deltas.push_back(director->getDeltaTime());
            EXPECT_NEAR(deltas.back(), c.frameMicroseconds / 1e6, 1e-6);
        }
        // Unscheduled before target is destroyed at the end of this iteration.
        director->getScheduler()->unscheduleAllForTarget(&target);
        // Exact comparison holds because the expected sums are built from the same measured
        // deltas, in the same float order.
        EXPECT_EQ(target.runs, c.expectedRuns(deltas));
    }
}

TEST_F(DirectorTest, UpdatesRunByPriorityThenTimersThenMainThreadFunctions) {
    director->runWithScene(RecordingScene::create("A", &log));
    frame();
    engine::Scheduler* scheduler = director->getScheduler();

    // The action manager holds the lowest priority: scheduling it again at that priority keeps
    // the director's entry, so this callback would only ever run if the director had used
    // another priority or none.
    scheduler->schedulePerFrame([this](float) { log.push_back("wrong action manager entry"); },
                                director->getActionManager(), INT_MIN, false);

    // Each array element is used only for its distinct address, to serve as a scheduler target.
    int targets[5];
    scheduler->schedulePerFrame([this](float) { log.push_back("update 5"); }, &targets[0], 5, false);
    scheduler->schedulePerFrame([this](float) { log.push_back("update 0"); }, &targets[1], 0, false);
    scheduler->schedulePerFrame([this](float) { log.push_back("update -5 first"); }, &targets[2], -5, false);
    scheduler->schedulePerFrame([this](float) { log.push_back("update -5 second"); }, &targets[3], -5, false);
    scheduler->schedulePerFrame([this](float) { log.push_back("update INT_MIN"); }, &targets[4], INT_MIN, false);
    int frameNumber = 0;
    TimerTarget timer(&frameNumber, &log);
    // Interval 0 makes the timer fire on every frame after the one that arms it.
    scheduler->schedule(engine::selectorOf(&TimerTarget::tick), &timer, 0.0f, false);
    scheduler->performFunctionInMainThread([this] { log.push_back("main thread"); });
    recordEvent("director_after_update");
    log.clear();

    frame();  // arms the timer
    // Lower priority runs first, and equal priorities run in the order they were scheduled. The
    // main thread queue then runs after the updates and before the update event.
    EXPECT_EQ(log, (Log{"update INT_MIN", "update -5 first", "update -5 second", "update 0", "update 5",
                        "main thread", "event:director_after_update", "A:visit"}));
    log.clear();
    // The earlier function ran once and left the queue, so it is queued again for this frame.
    scheduler->performFunctionInMainThread([this] { log.push_back("main thread"); });
    frame();
    EXPECT_EQ(log, (Log{"update INT_MIN", "update -5 first", "update -5 second", "update 0", "update 5", "timer",
                        "main thread", "event:director_after_update", "A:visit"}));

    scheduler->unscheduleAllForTarget(&timer);
    for (int& target : targets) {
        scheduler->unscheduleUpdate(&target);
    }
}

TEST_F(DirectorTest, AFixedDeltaTimeReplacesTheClocksMeasureUntilItIsSwitchedOff) {
    director->runWithScene(RecordingScene::create("A", &log));
    frame();
    director->setFixedDeltaTime(1.0f / 60);
    // The clock's steps of whole microseconds, a long stall and a step back all give the same.
    for (const std::int64_t step : {16666, 16667, 2000000, -500000}) {
        frame(step);
        EXPECT_EQ(director->getDeltaTime(), 1.0f / 60) << step;
    }
    director->pause();
    director->resume();
    frame(16667);
    // The fixed value applies only to frames after a resumed frame.
    EXPECT_EQ(director->getDeltaTime(), 0.0f) << "a resumed director starts from zero";
    frame(16666);
    EXPECT_EQ(director->getDeltaTime(), 1.0f / 60);

    // Zero switches the fixed delta off.
    director->setFixedDeltaTime(0.0f);
    frame(250000);
    EXPECT_EQ(director->getDeltaTime(), 0.25f) << "measured from the last fixed frame";
}

TEST_F(DirectorTest, PauseDrawsAtAQuarterSecondWithoutRunningTheScheduler) {
    director->runWithScene(RecordingScene::create("A", &log));
    frame();
    int frameNumber = 0;
    TimerTarget timer(&frameNumber);
    director->getScheduler()->schedule(engine::selectorOf(&TimerTarget::tick), &timer, 0.0f, false);
    frame();  // arms the timer
    recordEvent("director_after_update");
    recordEvent("director_after_visit");
    recordEvent("director_after_draw");
    log.clear();

    director->pause();
    director->pause();  // ignored: resume must restore the interval from before the first pause
    // Pausing asks the application for a frame every quarter second.
    EXPECT_EQ(application.intervals.back(), 0.25);
    director->getScheduler()->performFunctionInMainThread([this] { log.push_back("main thread"); });
    for (int i = 0; i < 4; ++i) {
        frame(250000);
    }
    // While paused, no update event is posted, yet each frame is still visited and drawn.
    EXPECT_EQ(log, (Log{"A:visit", "event:director_after_visit", "event:director_after_draw",  //
                        "A:visit", "event:director_after_visit", "event:director_after_draw",  //
                        "A:visit", "event:director_after_visit", "event:director_after_draw",  //
                        "A:visit", "event:director_after_visit", "event:director_after_draw"}));
    // Neither the timer nor the queued main-thread function ran while paused.
    EXPECT_TRUE(timer.runs.empty());

    director->resume();
    // Resume restores the interval from before the first pause.
    EXPECT_EQ(application.intervals.back(), 1.0 / 60);
    log.clear();
    frame(5000000);
    EXPECT_EQ(director->getDeltaTime(), 0.0f) << "the time spent paused is not counted";
    // The function queued while paused runs on the first frame after resume.
    EXPECT_EQ(log, (Log{"main thread", "event:director_after_update", "A:visit", "event:director_after_visit",
                        "event:director_after_draw"}));
    ASSERT_EQ(timer.runs.size(), 1u);
    // The timer's first run after resume also sees a zero delta.
    EXPECT_EQ(timer.runs[0].second, 0.0f);
    director->getScheduler()->unscheduleAllForTarget(&timer);
}

TEST_F(DirectorTest, StoppedAnimationDrawsNothingAndKeepsThePool) {
    director->runWithScene(RecordingScene::create("A", &log));
    frame();
    director->stopAnimation();
    auto* pending = RecordingScene::create("pending", &log);
    pending->retain();
    log.clear();

    frame();
    // No new swap: the stopped frame drew nothing.
    EXPECT_EQ(view->swaps, 1);
    EXPECT_TRUE(log.empty());
    // The pool still holds its reference along with the test's.
    EXPECT_EQ(pending->getReferenceCount(), 2u) << "the pool was not drained";

    director->startAnimation();
    frame();
    EXPECT_EQ(view->swaps, 2);
    // The first frame after start has a zero delta.
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    // The drained pool dropped its reference, leaving only the test's.
    EXPECT_EQ(pending->getReferenceCount(), 1u);
    // Drops the last reference taken by the test.
    pending->release();
}

} // namespace
} // namespace directortest
