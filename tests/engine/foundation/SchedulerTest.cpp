/*
 * Scheduler runs per-target timers, per-frame updates ordered by priority, and functions queued
 * with performFunctionInMainThread, all driven by update(seconds). A timer has an interval, a
 * repeat count, a delay before its first run and a paused flag. Each Probe records its calls into
 * a Recorder, stamped with the frame number the test sets before each update, and its hooks let a
 * callback change the scheduler while a pass is running. One frame runs the updates, then the
 * timers target by target, then the queued functions. A new timer is only armed by the first
 * update after it is scheduled and runs from the next one, while a new update already runs in the
 * first frame.
 */
#include "engine/foundation/Scheduler.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using engine::REPEAT_FOREVER;
using engine::Scheduler;
using engine::selectorOf;

namespace {

// One call seen by a test: who was called, in which frame, with how many seconds.
struct Call {
    std::string name;
    // The recorder's frame at the time of the call.
    int frame;
    float seconds;

    // Seconds are compared exactly, so expected values must be summed the way the scheduler sums
    // them, as accumulated does.
    bool operator==(const Call& other) const
    {
        return name == other.name && frame == other.frame && seconds == other.seconds;
    }
};

// gtest uses this PrintTo to show a Call as name@frame(seconds) in failure messages.
void PrintTo(const Call& call, std::ostream* out)
{
    *out << call.name << "@" << call.frame << "(" << call.seconds << ")";
}

struct Recorder {
    int frame = 0;
    std::vector<Call> calls;

    // Stamps the call with frame, which the test moves forward before each update.
    void record(const std::string& name, float seconds) { calls.push_back({name, frame, seconds}); }

    // The names called in one frame, in call order.
    std::vector<std::string> namesIn(int inFrame) const
    {
        std::vector<std::string> names;
        for (const Call& call : calls) {
            if (call.frame == inFrame) {
                names.push_back(call.name);
            }
        }
        return names;
    }
};

// A target with three selectors and a per-frame update; each records its call, then runs the
// hook set for it, so a test can make a callback change the scheduler mid-pass.
class Probe : public engine::Ref {
public:
    // Keeps the recorder by reference, so the recorder must outlive the probe.
    Probe(Recorder& recorder, std::string name) : recorder_(recorder), name_(std::move(name)) {}

    void a(float seconds) { called("a", seconds, onA); }
    void b(float seconds) { called("b", seconds, onB); }
    void c(float seconds) { called("c", seconds, onC); }
    void update(float seconds) { called("update", seconds, onUpdate); }

    // Each hook runs after its call is recorded; an empty hook does nothing.
    std::function<void()> onA, onB, onC, onUpdate;

private:
    // The hook is taken by copy: it may clear itself while it runs.
    void called(const char* what, float seconds, std::function<void()> hook)
    {
        // Names take the form "p.a": the target name, then the selector.
        recorder_.record(name_ + "." + what, seconds);
        if (hook) {
            hook();
        }
    }

    Recorder& recorder_;
    std::string name_;
};

// Selectors for Probe's three methods, shared by every test.
const engine::ScheduleSelector kA = selectorOf(&Probe::a);
const engine::ScheduleSelector kB = selectorOf(&Probe::b);
const engine::ScheduleSelector kC = selectorOf(&Probe::c);

// The time a timer has accumulated after `frames` frames, summed in single precision as the
// scheduler sums it.
float accumulated(float deltaSeconds, int frames)
{
    // Adding deltaSeconds one frame at a time rounds the way the scheduler does, so 0.4f summed
    // three times need not equal 1.2f written directly.
    float sum = 0.0f;
    for (int i = 0; i < frames; ++i) {
        sum += deltaSeconds;
    }
    return sum;
}

class SchedulerTest : public ::testing::Test {
protected:
    void runFrames(int count, float deltaSeconds)
    {
        for (int i = 0; i < count; ++i) {
            // Bumped first, so the calls of the n-th update carry frame n.
            ++recorder.frame;
            scheduler.update(deltaSeconds);
        }
    }

    Recorder recorder;
    Scheduler scheduler;
};

TEST_F(SchedulerTest, TimersRunOnTheRightFramesWithTheAccumulatedTime)
{
    struct Case {
        const char* what;
        float intervalSeconds;
        std::uint32_t repeat;
        float delaySeconds;
        float frameSeconds;
        int frames;
        // (frame, seconds passed to the callback); frame 1 only arms the timer.
        std::vector<std::pair<int, float>> runs;
    };
    // In the repeat-2 case, frames 2 to 4 add 0.4 three times to reach 1.2, which passes the
    // 1-second interval. So a runs in frame 4 with the summed time, and the count restarts at 0.
    // The same happens in frames 7 and 10, after which the timer is gone and frames 11 to 14 stay
    // silent.
    const Case cases[] = {
        {"interval 0 runs every frame after arming", 0.0f, REPEAT_FOREVER, 0.0f, 0.016f, 4,
         {{2, 0.016f}, {3, 0.016f}, {4, 0.016f}}},
        {"repeat 2 runs three times, then cancels", 1.0f, 2, 0.0f, 0.4f, 14,
         {{4, accumulated(0.4f, 3)}, {7, accumulated(0.4f, 3)}, {10, accumulated(0.4f, 3)}}},
        {"delay replaces the interval before the first run", 1.0f, 0, 0.5f, 0.3f, 10,
         {{3, accumulated(0.3f, 2)}}},
        {"the surplus over the delay carries over", 1.0f, 1, 0.5f, 0.375f, 10, {{3, 0.75f}, {5, 1.0f}}},
        {"the surplus over the interval is dropped", 0.25f, REPEAT_FOREVER, 0.0f, 0.1f, 10,
         {{4, accumulated(0.1f, 3)}, {7, accumulated(0.1f, 3)}, {10, accumulated(0.1f, 3)}}},
        {"forever with a delay", 0.5f, REPEAT_FOREVER, 0.25f, 0.25f, 6, {{2, 0.25f}, {4, 0.5f}, {6, 0.5f}}},
        // Sixty frames of 1/60 s sum to just under 1 in single precision: the run waits a frame.
        {"single-precision sums decide the frame", 1.0f, 0, 0.0f, 1.0f / 60.0f, 70,
         {{62, accumulated(1.0f / 60.0f, 61)}}},
    };

    // In the carry case the 0.5 delay is passed in frame 3 with 0.75, and the surplus of 0.25 is
    // kept. Frames 4 and 5 then bring the time to 1.0, and the single repeat runs there. Past an
    // interval, as in the 0.25 case, the surplus is dropped: the run gets 0.3, and counting starts
    // again from 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder caseRecorder;
        Scheduler caseScheduler;
        Probe probe(caseRecorder, "p");
        // Each case gets its own scheduler and recorder, so runs from earlier cases do not mix in.
        caseScheduler.schedule(kA, &probe, c.intervalSeconds, c.repeat, c.delaySeconds, false);
        for (int i = 0; i < c.frames; ++i) {
            ++caseRecorder.frame;
            caseScheduler.update(c.frameSeconds);
        }

        std::vector<Call> expected;
        for (const auto& run : c.runs) {
            expected.push_back({"p.a", run.first, run.second});
        }
        EXPECT_EQ(caseRecorder.calls, expected);
    }
}

TEST_F(SchedulerTest, SchedulingAScheduledSelectorAgainChangesOnlyItsInterval)
{
    Probe probe(recorder, "p");
    scheduler.schedule(kA, &probe, 1.0f, 0, 0.0f, false);
    // Frame 1 arms the timer, and frame 2 adds 0.25.
    runFrames(2, 0.25f);

    // Repeat forever is ignored and the 0.25 s already accumulated stays.
    scheduler.schedule(kA, &probe, 0.5f, false);
    runFrames(6, 0.25f);

    // Frame 3 brings the time to 0.5 and a runs once; the repeat count of 0 set at first still
    // holds, so frames 4 to 8 add nothing.
    EXPECT_EQ(recorder.calls, (std::vector<Call>{{"p.a", 3, 0.5f}}));
}

TEST_F(SchedulerTest, TimerCallbacksMayUnscheduleTimersOfTheirOwnTarget)
{
    struct Case {
        const char* what;
        std::function<void(Scheduler&, Probe&)> duringB;
        std::vector<std::string> frame2;
        std::vector<std::string> frame3;
    };
    // Removing a timer the walk has not reached yet stops it in the same frame. Removing one
    // already passed, or the one now running, takes effect from the next frame.
    const Case cases[] = {
        {"b removes itself", [](Scheduler& s, Probe& p) { s.unschedule(kB, &p); },
         {"p.a", "p.b", "p.c"}, {"p.a", "p.c"}},
        {"b removes the earlier a", [](Scheduler& s, Probe& p) { s.unschedule(kA, &p); },
         {"p.a", "p.b", "p.c"}, {"p.b", "p.c"}},
        {"b removes the later c", [](Scheduler& s, Probe& p) { s.unschedule(kC, &p); },
         {"p.a", "p.b"}, {"p.a", "p.b"}},
        {"b removes all of its target", [](Scheduler& s, Probe& p) { s.unscheduleAllForTarget(&p); },
         {"p.a", "p.b"}, {}},
        {"b removes a and c, then itself", [](Scheduler& s, Probe& p) {
             s.unschedule(kA, &p);
             s.unschedule(kC, &p);
             s.unschedule(kB, &p);
         },
         {"p.a", "p.b"}, {}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder caseRecorder;
        Scheduler caseScheduler;
        Probe probe(caseRecorder, "p");
        for (auto selector : {kA, kB, kC}) {
            caseScheduler.schedule(selector, &probe, 0.0f, false);
        }
        bool done = false;
        // done makes the change happen only in b's first run, in frame 2, so that frame 3 shows
        // its lasting effect.
        probe.onB = [&] {
            if (!done) {
                done = true;
                c.duringB(caseScheduler, probe);
            }
        };
        // Frame 1 arms all three timers, frame 2 runs them and applies the change, and frame 3
        // shows what is left.
        for (int frame = 1; frame <= 3; ++frame) {
            caseRecorder.frame = frame;
            caseScheduler.update(0.1f);
        }
        EXPECT_EQ(caseRecorder.namesIn(2), c.frame2);
        EXPECT_EQ(caseRecorder.namesIn(3), c.frame3);
    }
}

TEST_F(SchedulerTest, ATimerWithRepeatZeroMayUnscheduleItselfInItsOnlyRun)
{
    Probe probe(recorder, "p");
    scheduler.schedule(kA, &probe, 0.0f, 0, 0.0f, false);
    scheduler.schedule(kB, &probe, 0.0f, false);
    // a has repeat 0, runs once in frame 2 and unschedules itself during that run; b on the same
    // target must still run in frames 2 and 3.
    probe.onA = [&] { scheduler.unschedule(kA, &probe); };
    runFrames(3, 0.1f);

    EXPECT_EQ(recorder.namesIn(2), (std::vector<std::string>{"p.a", "p.b"}));
    EXPECT_EQ(recorder.namesIn(3), (std::vector<std::string>{"p.b"}));
}

TEST_F(SchedulerTest, ATargetThatLosesAllTimersInItsRunKeepsATimerAddedMeanwhile)
{
    Probe probe(recorder, "p");
    scheduler.schedule(kA, &probe, 0.0f, false);
    probe.onA = [&] {
        // The hook clears itself first, so it acts only once.
        probe.onA = nullptr;
        scheduler.unscheduleAllForTarget(&probe);
        scheduler.schedule(kC, &probe, 0.0f, false);
    };
    runFrames(4, 0.1f);

    // c took a's slot after the walk had passed it, so it is armed in frame 3 and runs in 4.
    EXPECT_EQ(recorder.namesIn(2), (std::vector<std::string>{"p.a"}));
    EXPECT_TRUE(recorder.namesIn(3).empty());
    EXPECT_EQ(recorder.namesIn(4), (std::vector<std::string>{"p.c"}));
}

TEST_F(SchedulerTest, TimersAddedDuringThePassAreArmedWhereTheWalkHasNotPassed)
{
    Probe first(recorder, "first");
    Probe second(recorder, "second");
    Probe newcomer(recorder, "newcomer");
    // Timers run in target order: first's, then second's.
    scheduler.schedule(kA, &first, 0.0f, false);
    scheduler.schedule(kA, &second, 0.0f, false);
    second.onA = [&] {
        second.onA = nullptr;
        scheduler.schedule(kB, &first, 0.0f, false);    // already passed: armed next frame
        scheduler.schedule(kB, &second, 0.0f, false);   // being run: armed now
        scheduler.schedule(kB, &newcomer, 0.0f, false); // new targets go last: armed now
    };
    runFrames(4, 0.1f);

    EXPECT_EQ(recorder.namesIn(2), (std::vector<std::string>{"first.a", "second.a"}));
    EXPECT_EQ(recorder.namesIn(3), (std::vector<std::string>{"first.a", "second.a", "second.b", "newcomer.b"}));
    EXPECT_EQ(recorder.namesIn(4),
              (std::vector<std::string>{"first.a", "first.b", "second.a", "second.b", "newcomer.b"}));
}

TEST_F(SchedulerTest, UnschedulingOtherTargetsDuringThePassSkipsThem)
{
    Probe first(recorder, "first");
    Probe second(recorder, "second");
    Probe third(recorder, "third");
    for (Probe* probe : {&first, &second, &third}) {
        scheduler.schedule(kA, probe, 0.0f, false);
        scheduler.scheduleUpdate(probe, 0, false);
    }
    runFrames(1, 0.1f);

    // Updates run before timers, so second.update has already run this frame, while second.a,
    // still ahead of the walk, is skipped.
    first.onA = [&] { scheduler.unscheduleAllForTarget(&second); };
    runFrames(1, 0.1f);
    EXPECT_EQ(recorder.namesIn(2), (std::vector<std::string>{"first.update", "second.update", "third.update",
                                                             "first.a", "third.a"}));

    // Still set in frame 4. In frame 3, first.a removes everything, so third.a is skipped and
    // frame 4 runs nothing.
    first.onA = [&] { scheduler.unscheduleAll(); };
    runFrames(2, 0.1f);
    EXPECT_EQ(recorder.namesIn(3), (std::vector<std::string>{"first.update", "third.update", "first.a"}));
    EXPECT_TRUE(recorder.namesIn(4).empty());
}

TEST_F(SchedulerTest, AFrameRunsUpdatesByPriorityThenTimersByTargetThenQueuedFunctions)
{
    Probe actions(recorder, "actions");
    Probe late(recorder, "late");
    Probe zero1(recorder, "zero1");
    Probe early1(recorder, "early1");
    Probe one(recorder, "one");
    Probe zero2(recorder, "zero2");
    Probe early2(recorder, "early2");
    Probe timers1(recorder, "timers1");
    Probe timers2(recorder, "timers2");

    // timers2 is scheduled before timers1, so its timers run first; within timers2, a runs before
    // b, in scheduling order.
    scheduler.schedule(kA, &timers2, 0.0f, false);
    scheduler.scheduleUpdate(&late, 5, false);
    scheduler.scheduleUpdate(&zero1, 0, false);
    scheduler.scheduleUpdate(&early1, -5, false);
    scheduler.schedule(kA, &timers1, 0.0f, false);
    scheduler.scheduleUpdate(&one, 1, false);
    scheduler.scheduleUpdate(&zero2, 0, false);
    // INT_MIN sorts before every other priority, and targets of equal priority, such as early1 and
    // early2, run in the order they were scheduled.
    scheduler.scheduleUpdate(&actions, INT_MIN, false);
    scheduler.scheduleUpdate(&early2, -5, false);
    scheduler.schedule(kB, &timers2, 0.0f, false);
    // This frame only arms the timers; the order is checked in frame 2.
    runFrames(1, 0.1f);

    // Queued between frames, these run after all timers, in the order queued.
    scheduler.performFunctionInMainThread([&] { recorder.record("queued1", 0.0f); });
    scheduler.performFunctionInMainThread([&] { recorder.record("queued2", 0.0f); });
    runFrames(1, 0.1f);

    EXPECT_EQ(recorder.namesIn(2),
              (std::vector<std::string>{"actions.update", "early1.update", "early2.update", "zero1.update",
                                        "zero2.update", "one.update", "late.update", "timers2.a", "timers2.b",
                                        "timers1.a", "queued1", "queued2"}));
}

TEST_F(SchedulerTest, UpdatesChangedDuringThePassFollowTheWalk)
{
    Probe first(recorder, "first");
    Probe second(recorder, "second");
    Probe third(recorder, "third");
    Probe behind(recorder, "behind");
    Probe positive(recorder, "positive");
    Probe negative(recorder, "negative");
    scheduler.scheduleUpdate(&first, 0, false);
    scheduler.scheduleUpdate(&second, 0, false);
    scheduler.scheduleUpdate(&third, 0, false);

    first.onUpdate = [&] {
        first.onUpdate = nullptr;
        // Removed and revived in the same pass: it keeps running.
        scheduler.unscheduleUpdate(&first);
        scheduler.scheduleUpdate(&first, 0, false);
        scheduler.unscheduleUpdate(&second);
        scheduler.scheduleUpdate(&positive, 3, false); // its list is still ahead: runs now
        scheduler.scheduleUpdate(&negative, -1, false); // its list is done: next frame
    };
    third.onUpdate = [&] {
        third.onUpdate = nullptr;
        scheduler.scheduleUpdate(&behind, 0, false); // appended behind the last one: next frame
    };
    runFrames(2, 0.1f);

    // second was removed before its turn, so frame 1 lacks it. In frame 2, negative at -1 runs
    // first, and behind follows third within priority 0, ahead of positive at 3.
    EXPECT_EQ(recorder.namesIn(1), (std::vector<std::string>{"first.update", "third.update", "positive.update"}));
    EXPECT_EQ(recorder.namesIn(2), (std::vector<std::string>{"negative.update", "first.update", "third.update",
                                                             "behind.update", "positive.update"}));
}

TEST_F(SchedulerTest, ReschedulingDuringThePassKeepsThePriority)
{
    Probe moving(recorder, "moving");
    Probe other(recorder, "other");
    scheduler.scheduleUpdate(&moving, 0, false);
    scheduler.scheduleUpdate(&other, 0, false);
    moving.onUpdate = [&] {
        moving.onUpdate = nullptr;
        // A priority change for the update that is running is not applied, so moving keeps
        // priority 0 in frame 2.
        scheduler.scheduleUpdate(&moving, 5, false);
    };
    runFrames(2, 0.1f);
    // Between frames the priority does change.
    scheduler.scheduleUpdate(&moving, 5, false);
    runFrames(1, 0.1f);

    EXPECT_EQ(recorder.namesIn(2), (std::vector<std::string>{"moving.update", "other.update"}));
    // At priority 5, moving now runs after other.
    EXPECT_EQ(recorder.namesIn(3), (std::vector<std::string>{"other.update", "moving.update"}));
}

TEST_F(SchedulerTest, APausedTargetStopsAndResumesWithItsAccumulatedTime)
{
    Probe probe(recorder, "p");
    scheduler.schedule(kA, &probe, 0.5f, false);
    scheduler.scheduleUpdate(&probe, 0, false);
    // Frame 1 runs the update and arms the timer; frame 2 adds 0.25 to the timer.
    runFrames(2, 0.25f);

    scheduler.pauseTarget(&probe);
    // While the target is paused, neither the update nor the timer runs, and the timer gains no
    // time.
    runFrames(2, 0.25f);
    scheduler.resumeTarget(&probe);
    runFrames(1, 0.25f);

    // In frame 5 the timer reaches 0.5 and runs with exactly that.
    EXPECT_EQ(recorder.calls, (std::vector<Call>{{"p.update", 1, 0.25f},
                                                 {"p.update", 2, 0.25f},
                                                 {"p.update", 5, 0.25f},
                                                 {"p.a", 5, 0.5f}}));
}

TEST_F(SchedulerTest, ThePausedFlagAppliesOnlyToATargetsFirstTimer)
{
    Probe probe(recorder, "p");
    // The first timer creates the target's entry as paused, and b's false does not unpause it.
    scheduler.schedule(kA, &probe, 0.0f, true);
    scheduler.schedule(kB, &probe, 0.0f, false);
    runFrames(3, 0.1f);
    EXPECT_TRUE(recorder.calls.empty());

    scheduler.resumeTarget(&probe);
    runFrames(2, 0.1f);
    // After resuming, both timers run.
    EXPECT_EQ(recorder.namesIn(5), (std::vector<std::string>{"p.a", "p.b"}));
}

TEST_F(SchedulerTest, UnscheduleAllWithMinPriorityKeepsLowerPriorityUpdates)
{
    Probe actions(recorder, "actions");
    Probe negative(recorder, "negative");
    Probe zero(recorder, "zero");
    Probe positive(recorder, "positive");
    scheduler.scheduleUpdate(&actions, INT_MIN, false);
    scheduler.scheduleUpdate(&negative, -1, false);
    scheduler.scheduleUpdate(&zero, 0, false);
    scheduler.scheduleUpdate(&positive, 2, false);
    scheduler.schedule(kA, &zero, 0.0f, false);
    runFrames(1, 0.1f);

    // Removes the updates of priority 0 and above and also zero's timer, while the INT_MIN and -1
    // updates stay.
    scheduler.unscheduleAllWithMinPriority(0);
    runFrames(1, 0.1f);
    EXPECT_EQ(recorder.namesIn(2), (std::vector<std::string>{"actions.update", "negative.update"}));

    // unscheduleAll drops even the INT_MIN update.
    scheduler.unscheduleAll();
    runFrames(1, 0.1f);
    EXPECT_TRUE(recorder.namesIn(3).empty());
}

TEST_F(SchedulerTest, UnschedulingNothingOrNullChangesNothing)
{
    Probe probe(recorder, "p");
    Probe stranger(recorder, "stranger");
    scheduler.schedule(kA, &probe, 0.0f, false);
    scheduler.scheduleUpdate(&probe, 0, false);

    // A null selector, a null target, an unscheduled selector and an unknown target are all
    // ignored here, as are the null and unknown targets in the calls that follow.
    scheduler.unschedule(nullptr, &probe);
    scheduler.unschedule(kA, nullptr);
    scheduler.unschedule(kB, &probe);
    scheduler.unschedule(kA, &stranger);
    scheduler.unscheduleUpdate(nullptr);
    scheduler.unscheduleUpdate(&stranger);
    scheduler.unscheduleAllForTarget(nullptr);
    scheduler.unscheduleAllForTarget(&stranger);
    runFrames(2, 0.1f);

    EXPECT_EQ(recorder.namesIn(2), (std::vector<std::string>{"p.update", "p.a"}));
}

TEST_F(SchedulerTest, TheTimeScaleMultipliesEveryDelta)
{
    Probe probe(recorder, "p");
    // Each delta is doubled before updates and timers see it, so 0.25 becomes 0.5.
    scheduler.setTimeScale(2.0f);
    scheduler.schedule(kA, &probe, 0.0f, false);
    scheduler.scheduleUpdate(&probe, 0, false);
    runFrames(2, 0.25f);

    // Frame 2 holds the update and the timer, which is armed by now.
    EXPECT_EQ(recorder.namesIn(2).size(), 2u);
    for (const Call& call : recorder.calls) {
        EXPECT_EQ(call.seconds, 0.5f) << call.name;
    }
}

TEST_F(SchedulerTest, FunctionsQueuedByAnotherThreadRunOnTheMainThreadInOrder)
{
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnMainThread = true;

    // Calls performFunctionInMainThread from a second thread.
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            scheduler.performFunctionInMainThread([&, i] {
                order.push_back(i);
                allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
            });
        }
    });
    // Joined before any update, so all three functions are queued when the next frame starts.
    worker.join();
    // Nothing runs until the scheduler updates.
    EXPECT_TRUE(order.empty());

    runFrames(1, 0.1f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    // Each queued function ran on the thread that called update.
    EXPECT_TRUE(allOnMainThread);

    runFrames(1, 0.1f);
    // The frame that runs the queue empties it, so nothing runs twice.
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(SchedulerTest, AFunctionQueuedByAQueuedFunctionRunsInTheNextFrame)
{
    scheduler.performFunctionInMainThread([&] {
        recorder.record("outer", 0.0f);
        // Queued while outer runs, so it waits for the next frame.
        scheduler.performFunctionInMainThread([&] { recorder.record("inner", 0.0f); });
    });
    runFrames(2, 0.1f);

    EXPECT_EQ(recorder.namesIn(1), (std::vector<std::string>{"outer"}));
    EXPECT_EQ(recorder.namesIn(2), (std::vector<std::string>{"inner"}));
}

} // namespace
