// Timed actions on the test clock: when they end, how sequences fire their members, how spawns
// pad and reverse, and how a repeat carries the time past the end of a pass.

#include "ActionFixture.h"

#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionMove.h"
#include "engine/foundation/ActionRepeatForever.h"
#include "engine/foundation/ActionSequence.h"

#include <functional>
#include <string>

namespace actiontest {
namespace {

using engine::CallFunc;
using engine::DelayTime;
using engine::FiniteTimeAction;
using engine::MoveBy;
using engine::RepeatForever;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

TEST_F(ActionTest, OneSecondDelayEndsOnTheStepSinglePrecisionTimeGives) {
    struct Case {
        std::int64_t frameMicroseconds;
        int endFrame;
        const char* why;
    };
    // The first frame is the start at time 0, so a 1 s delay needs frames after it. At 0.25 s per
    // frame that is 0.25, 0.5, 0.75, 1.0, ending on frame 5. At 16666 µs, frames 2 to 61 sum to
    // 0.99996 s, so frame 62 ends it. At 16667 µs they sum to 1.00002 s, ending it on frame 61.
    const Case cases[] = {
        {kQuarterSecond, 5, "the first step counts as time 0"},
        {16666, 62, "sixty frames just under 1/60 s sum to less than 1 s"},
        {16667, 61, "sixty frames just over 1/60 s sum to 1 s"},
    };
    for (const Case& c : cases) {
        auto* delay = DelayTime::create(1.0f);
        delay->retain();
        node->runAction(delay);
        EXPECT_EQ(framesUntilStopped(delay, c.frameMicroseconds), c.endFrame) << c.why;
        delay->release();
    }

    // Exactly 1/60 s in single precision: sixty additions stay below 1.
    auto* delay = DelayTime::create(1.0f);
    delay->retain();
    node->runAction(delay);
    int steps = 0;
    // step passes the float delta straight to the scheduler, bypassing the frame clock; the
    // 100-step bound makes a delay that never ends fail rather than hang.
    while (delay->getTarget() != nullptr && steps < 100) {
        step(1.0f / 60.0f);
        ++steps;
    }
    EXPECT_EQ(steps, 62);
    delay->release();
}

// A zero-length action starts, reports 0 on its first step, then 1 and stops on the second; the
// third step logs nothing because the action has left the manager.
TEST_F(ActionTest, ZeroDurationActionReportsProgressZeroThenOne) {
    node->runAction(RecordingAction::create("r", 0.0f, &log));
    step(1.0f / 60.0f);
    step(1.0f / 60.0f);
    step(1.0f / 60.0f);
    EXPECT_EQ(log, (Log{"r:start", "r:0", "r:1", "r:stop"}));
}

TEST_F(ActionTest, SequenceFiresEachInstantActionOnceOnItsStep) {
    // Frames of 0.25 s; "A@n" means callback A ran in frame n.
    struct Case {
        const char* name;
        std::function<Sequence*(FiniteTimeAction* a, FiniteTimeAction* b)> build;
        Log fired;
        int endFrame;
    };
    // At 0.25 s per frame, time 1.0 falls on frame 5 and time 1.5 on frame 7. A sequence of two
    // calls has no length, yet it takes a second frame to finish, as the zero-duration test shows.
    const Case cases[] = {
        {"delay then call",
         [](FiniteTimeAction* a, FiniteTimeAction*) { return Sequence::create(DelayTime::create(1.0f), a, nullptr); },
         {"A@5"}, 5},
        {"call then delay",
         [](FiniteTimeAction* a, FiniteTimeAction*) { return Sequence::create(a, DelayTime::create(1.0f), nullptr); },
         {"A@1"}, 5},
        {"two calls", [](FiniteTimeAction* a, FiniteTimeAction* b) { return Sequence::create(a, b, nullptr); },
         {"A@1", "B@1"}, 2},
        {"four members nest from the left",
         [](FiniteTimeAction* a, FiniteTimeAction* b) {
             return Sequence::create(a, DelayTime::create(1.0f), b, DelayTime::create(0.5f), nullptr);
         },
         {"A@1", "B@5"}, 7},
        {"the list ends at the first null",
         [](FiniteTimeAction* a, FiniteTimeAction* b) { return Sequence::create(a, nullptr, b); }, {"A@1"}, 2},
    };
    for (const Case& c : cases) {
        Log fired;
        int frameNumber = 0;
        // The frame number is captured by reference, so each callback stamps the frame it actually
        // ran in.
        auto record = [&fired, &frameNumber](const char* name) {
            return CallFunc::create([&fired, &frameNumber, name] {
                fired.push_back(std::string(name) + "@" + std::to_string(frameNumber));
            });
        };
        Sequence* sequence = c.build(record("A"), record("B"));
        ASSERT_NE(sequence, nullptr) << c.name;
        sequence->retain();
        node->runAction(sequence);
        int endFrame = -1;
        // Up to 12 frames; endFrame stays -1 when the sequence never stops in that time.
        for (frameNumber = 1; frameNumber <= 12 && endFrame == -1; ++frameNumber) {
            frame(kQuarterSecond);
            if (sequence->getTarget() == nullptr) {
                endFrame = frameNumber;
            }
        }
        EXPECT_EQ(fired, c.fired) << c.name;
        EXPECT_EQ(endFrame, c.endFrame) << c.name;
        sequence->release();
    }
}

TEST_F(ActionTest, SequenceOfOneActionRunsItAndOfNoneIsNull) {
    // A null first argument gives null even when real actions follow it, for Sequence and for
    // Spawn alike.
    EXPECT_EQ(Sequence::create(nullptr), nullptr);
    EXPECT_EQ(Spawn::create(nullptr, DelayTime::create(1.0f), nullptr), nullptr);

    Sequence* single = Sequence::create(RecordingAction::create("r", 1.0f, &log), nullptr);
    // A sequence of one action takes that action's duration, 1 s here.
    EXPECT_FLOAT_EQ(single->getDuration(), 1.0f);
    node->runAction(single);
    // The zero step starts the sequence and reports progress 0; the 1 s step brings it to 1 and
    // stops it.
    step(0.0f);
    step(1.0f);
    EXPECT_EQ(log, (Log{"r:start", "r:0", "r:1", "r:stop"}));
}

TEST_F(ActionTest, SpawnPadsTheShorterActionAndItsReverseDelaysItFirst) {
    Spawn* spawn = Spawn::createWithTwoActions(MoveBy::create(1.0f, Vec2(100, 0)), MoveBy::create(3.0f, Vec2(0, 300)));
    // The spawn lasts as long as its longer member; the 1 s move is padded to 3 s.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 3.0f);
    spawn->retain();
    node->runAction(spawn);
    frame(kQuarterSecond);  // first tick
    // The x move completes in the first second, while y gains 100 each second, ending at 300.
    const Vec2 expectedForward[] = {{100, 100}, {100, 200}, {100, 300}};
    for (const Vec2& expected : expectedForward) {
        frame(1000000);
        EXPECT_NEAR(node->getPositionX(), expected.x, 1e-3f);
        EXPECT_NEAR(node->getPositionY(), expected.y, 1e-3f);
    }
    EXPECT_EQ(spawn->getTarget(), nullptr);

    // In the reverse the shorter move is delayed to the end, so x stays at 100 until the last
    // second while y goes back 100 a second. The spawn is released only after its reverse has been
    // built from it.
    node->runAction(spawn->reverse());
    spawn->release();
    frame(kQuarterSecond);
    const Vec2 expectedBack[] = {{100, 200}, {100, 100}, {0, 0}};
    for (const Vec2& expected : expectedBack) {
        frame(1000000);
        EXPECT_NEAR(node->getPositionX(), expected.x, 1e-3f);
        EXPECT_NEAR(node->getPositionY(), expected.y, 1e-3f);
    }
}

TEST_F(ActionTest, RepeatForeverCarriesTheOvershootIntoTheNextPass) {
    node->runAction(RepeatForever::create(RecordingAction::create("r", 1.0f, &log)));
    step(0.0f);
    // 2.5 s takes the pass past its end at 1 s; the restart logs a new start and progress 0 before
    // the 0.5.
    step(2.5f);  // ends the pass 1.5 s late: the next pass starts 0.5 s in
    EXPECT_EQ(log, (Log{"r:start", "r:0", "r:1", "r:start", "r:0", "r:0.5"}));

    // On the frame clock: a 1 s move of 100 points repeated, frames of 0.3 s.
    auto* mover = TestNode::create();
    scene->addChild(mover);
    // MoveBy moves relative to where each pass starts, so successive passes add up instead of
    // repeating the same 100 points.
    mover->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(100, 0))));
    // Frame 1 is time 0, so the four frames after it give 1.2 s.
    frame(300000);  // first tick
    for (int i = 0; i < 4; ++i) {
        frame(300000);
    }
    EXPECT_NEAR(mover->getPositionX(), 120.0f, 1e-3f) << "1.2 s: one pass plus 0.2 s of the next";
}

} // namespace
} // namespace actiontest
