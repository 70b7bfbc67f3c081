#include "engine/foundation/AsyncTaskPool.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Scheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

using engine::AsyncTaskPool;
using TaskType = AsyncTaskPool::TaskType;

// A bound on waits that only a broken pool reaches; nothing here waits for time to pass.
constexpr std::chrono::seconds kDeadlock{10};

class AsyncTaskPoolTest : public ::testing::Test {
protected:
    void SetUp() override { director = engine::Director::getInstance(); }
    void TearDown() override {
        AsyncTaskPool::destroyInstance();
        director->end();
        director->mainLoop();
    }

    // Runs the completions the workers handed back, as the next frame's scheduler pass does.
    void runSchedulerPass() { director->getScheduler()->update(0.0f); }

    engine::Director* director = nullptr;
};

TEST_F(AsyncTaskPoolTest, TaskRunsOnAWorkerAndItsCompletionOnTheMainThreadAtTheSchedulerPass) {
    std::promise<std::thread::id> taskThread;
    std::future<std::thread::id> taskDone = taskThread.get_future();
    std::vector<std::thread::id> completionThreads;

    AsyncTaskPool::getInstance()->enqueue(
        TaskType::FILE_IO, [&taskThread] { taskThread.set_value(std::this_thread::get_id()); },
        [&completionThreads] { completionThreads.push_back(std::this_thread::get_id()); });

    ASSERT_EQ(taskDone.wait_for(kDeadlock), std::future_status::ready);
    EXPECT_NE(taskDone.get(), std::this_thread::get_id());
    // Joining the workers makes sure the completion has been handed over.
    AsyncTaskPool::destroyInstance();
    EXPECT_TRUE(completionThreads.empty());

    runSchedulerPass();
    ASSERT_EQ(completionThreads.size(), 1u);
    EXPECT_EQ(completionThreads[0], std::this_thread::get_id());
}

TEST_F(AsyncTaskPoolTest, TasksOfOneTypeRunOneAtATimeInQueueOrder) {
    std::vector<int> order;  // written by one worker only
    std::promise<void> lastDone;
    AsyncTaskPool* pool = AsyncTaskPool::getInstance();
    for (int i = 0; i < 5; ++i) {
        pool->enqueue(TaskType::NETWORK, [&order, i] { order.push_back(i); }, nullptr);
    }
    pool->enqueue(TaskType::NETWORK, [&lastDone] { lastDone.set_value(); }, nullptr);

    ASSERT_EQ(lastDone.get_future().wait_for(kDeadlock), std::future_status::ready);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Opens a gate when destroyed: put into a queued task, it shows the moment the pool discards it.
struct OpensGateWhenDiscarded {
    explicit OpensGateWhenDiscarded(std::promise<void>* gate) : gate(gate) {}
    ~OpensGateWhenDiscarded() { gate->set_value(); }
    std::promise<void>* gate;
};

TEST_F(AsyncTaskPoolTest, DestroyDiscardsQueuedTasksAndWaitsForTheRunningOne) {
    std::promise<void> gate;
    std::promise<void> started;
    bool runningFinished = false;
    bool runningCompleted = false;
    bool queuedRan = false;
    bool queuedCompleted = false;

    AsyncTaskPool* pool = AsyncTaskPool::getInstance();
    std::shared_future<void> gateOpened = gate.get_future().share();
    pool->enqueue(
        TaskType::OTHER,
        [&started, gateOpened, &runningFinished] {
            started.set_value();
            // Held until the queued task below is discarded, so it cannot have started.
            runningFinished = gateOpened.wait_for(kDeadlock) == std::future_status::ready;
        },
        [&runningCompleted] { runningCompleted = true; });
    ASSERT_EQ(started.get_future().wait_for(kDeadlock), std::future_status::ready);

    auto discardSignal = std::make_shared<OpensGateWhenDiscarded>(&gate);
    pool->enqueue(TaskType::OTHER, [discardSignal, &queuedRan] { queuedRan = true; },
                  [&queuedCompleted] { queuedCompleted = true; });
    discardSignal.reset();

    AsyncTaskPool::destroyInstance();
    EXPECT_TRUE(runningFinished);
    EXPECT_FALSE(queuedRan);

    runSchedulerPass();
    EXPECT_TRUE(runningCompleted);
    EXPECT_FALSE(queuedCompleted);
}

TEST_F(AsyncTaskPoolTest, DestroyWithoutAPoolOrTwiceDoesNothing) {
    AsyncTaskPool::destroyInstance();
    AsyncTaskPool::getInstance();
    AsyncTaskPool::destroyInstance();
    AsyncTaskPool::destroyInstance();
    EXPECT_NE(AsyncTaskPool::getInstance(), nullptr);
}

} // namespace
