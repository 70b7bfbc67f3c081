#include "host/window/DisplayLink.h"
#include "host/window/RunLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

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
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b'}));
    EXPECT_EQ(loop.getLinkCount(), 1u);
}

} // namespace
