/*
 * Checks host::RunLoop, which calls each display link on refreshes spaced by the link's frame
 * interval and lets a link replace itself from inside its own callback. It also runs posted and
 * delayed calls, in due-time order, against a ManualClock that the fixture steps by a 60th of a
 * second per pass.
 */
#include "host/window/DisplayLink.h"
#include "host/window/RunLoop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// With 9 refreshes, an interval of 3 fires 3 times. An interval of 0 behaves like 1 and fires on
// every refresh.
TEST(RunLoopTest, CallsEachLinkOnceEveryFrameIntervalOfRefreshes) {
    host::RunLoop loop;
    int everyRefresh = 0;
    int everyThird = 0;
    int belowOne = 0;
    auto first = host::DisplayLink::create([&] { ++everyRefresh; });
    auto third = host::DisplayLink::create([&] { ++everyThird; });
    auto zero = host::DisplayLink::create([&] { ++belowOne; });
    third->setFrameInterval(3);
    zero->setFrameInterval(0);
    first->addToRunLoop(loop);
    third->addToRunLoop(loop);
    zero->addToRunLoop(loop);
    for (int i = 0; i < 9; ++i) {
        loop.refresh();
    }
    EXPECT_EQ(everyRefresh, 9);
    EXPECT_EQ(everyThird, 3);
    EXPECT_EQ(belowOne, 9);
    EXPECT_EQ(loop.getRefreshCount(), 9u);
}

TEST(RunLoopTest, LetsACallbackReplaceItsOwnLinkSafely) {
    host::RunLoop loop;
    std::weak_ptr<host::DisplayLink> current;
    std::vector<char> calls;
    // The first link invalidates itself (the loop held its last reference) and starts another,
    // which counts from the next refresh, as a frame driver restarting at a new rate does.
    std::function<void()> restart = [&] {
        calls.push_back('a');
        // lock() succeeds here because the loop holds the link while its callback runs, even
        // though no other reference is left.
        current.lock()->invalidate();
        auto next = host::DisplayLink::create([&] { calls.push_back('b'); });
        next->addToRunLoop(loop);
        current = next;
    };
    {
        auto link = host::DisplayLink::create(restart);
        link->addToRunLoop(loop);
        current = link;
    }
    loop.refresh();
    loop.refresh();
    // The link added during refresh 1 first runs on refresh 2, and the invalidated one has left
    // the loop, so one link remains.
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b'}));
    EXPECT_EQ(loop.getLinkCount(), 1u);
}


// Delayed calls on the main thread.

/// A run loop on a virtual clock stepped as the headless host steps it: a 60th of a second per
/// pass in whole microseconds (16,666 or 16,667), a whole second every 60 passes.
class MainThreadCallsTest : public ::testing::Test {
protected:
    // The clock is attached before any call is scheduled, so every delay is measured on the
    // virtual clock.
    MainThreadCallsTest() { loop.setClock(&clock); }

    void pass() {
        ++passes;
        // Each step is the difference of two running totals, so rounding never builds up: pass 1
        // adds 16666, and passes 2 and 3 add 16667 each, reaching 50000.
        clock.advanceMicroseconds(passes * 1000000 / 60 - (passes - 1) * 1000000 / 60);
        loop.refresh();
    }
    void runPasses(int count) {
        for (int i = 0; i < count; ++i) pass();
    }

    host::ManualClock clock;
    host::RunLoop loop;
    std::int64_t passes = 0;
    std::vector<std::string> ran;
};

TEST_F(MainThreadCallsTest, ADelayedCallRunsOnThePassWhereTheClockReachesItsTime) {
    struct Case {
        double seconds;
        int passesBefore;  // passes that leave it waiting
    };
    // At 1.0 s the clock first reaches 1,000,000 on the 60th pass, and 0.5 s is reached on the
    // 30th. Zero and negative delays still wait for the next pass. The cases share one clock, but
    // each delay counts from its own callAfter.
    for (const Case& c : {Case{1.0, 59}, Case{0.5, 29}, Case{0.0, 0}, Case{-2.0, 0}}) {
        SCOPED_TRACE(c.seconds);
        bool called = false;
        const host::CallHandle handle = loop.callAfter(c.seconds, [&called] { called = true; });
        runPasses(c.passesBefore);
        EXPECT_FALSE(called);
        EXPECT_TRUE(loop.isPending(handle));
        pass();
        EXPECT_TRUE(called);
        EXPECT_FALSE(loop.isPending(handle));
        EXPECT_FALSE(loop.cancel(handle)) << "a handle goes stale once its call ran";
    }
}

TEST_F(MainThreadCallsTest, DueCallsRunInTheOrderTheyFellDueAndPostingOrderAmongEquals) {
    // Posted calls are due at once and run before early (due 20000 µs, reached on pass 2) and late
    // (due 50000 µs, reached on pass 3).
    loop.callAfter(0.05, [this] { ran.push_back("late"); });
    loop.post([this] { ran.push_back("first posted"); });
    loop.callAfter(0.02, [this] { ran.push_back("early"); });
    loop.post([this] { ran.push_back("second posted"); });
    EXPECT_TRUE(ran.empty()) << "nothing runs inside the call that posts";
    runPasses(4);
    EXPECT_EQ(ran, (std::vector<std::string>{"first posted", "second posted", "early", "late"}));
    EXPECT_EQ(loop.getPendingCallCount(), 0u);
}

TEST_F(MainThreadCallsTest, ACallPostedDuringAPassWaitsForTheNextOneWhoeverPostsIt) {
    // All three calls below are posted on pass 1 at the same clock time, so pass 2 runs them in
    // posting order. The expected order shows that a pass runs the input source first, then the
    // due calls, then the display links.
    loop.setInputSource([this] {
        if (passes == 1) loop.post([this] { ran.push_back("from input, pass " + std::to_string(passes)); });
    });
    auto link = host::DisplayLink::create([this] {
        if (passes == 1) loop.post([this] { ran.push_back("from a frame, pass " + std::to_string(passes)); });
    });
    link->addToRunLoop(loop);
    loop.post([this] {
        ran.push_back("posted, pass " + std::to_string(passes));
        loop.post([this] { ran.push_back("from a call, pass " + std::to_string(passes)); });
    });
    runPasses(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"posted, pass 1", "from input, pass 2", "from a call, pass 2",
                                             "from a frame, pass 2"}));
    link->invalidate();
}

TEST_F(MainThreadCallsTest, ACancelledCallNeverRunsEvenWhenCancelledByACallDueInTheSamePass) {
    host::CallHandle victim;
    // victim is captured by reference and assigned before the pass runs, so the first call cancels
    // a call due in the same pass and cancel reports true.
    loop.post([&] { EXPECT_TRUE(loop.cancel(victim)); });
    victim = loop.post([this] { ran.push_back("victim"); });
    const host::CallHandle dropped = loop.callAfter(1.0, [this] { ran.push_back("dropped"); });
    EXPECT_TRUE(loop.cancel(dropped));
    EXPECT_FALSE(loop.cancel(dropped));
    // A default-constructed handle names no call, so cancelling it returns false.
    EXPECT_FALSE(loop.cancel(host::CallHandle{}));
    // Sixty-one passes go past the 1 s at which dropped would have run.
    runPasses(61);
    EXPECT_TRUE(ran.empty());

    loop.post([this] { ran.push_back("dropped at the end"); });
    // cancelAll also removes calls that were posted to run on the next pass.
    loop.cancelAll();
    pass();
    EXPECT_TRUE(ran.empty());
}

} // namespace
