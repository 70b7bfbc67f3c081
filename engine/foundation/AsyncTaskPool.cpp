/*
 * Keeps one lazily created pool of three workers, each a thread draining its own queue of tasks
 * paired with completions. enqueue picks the worker by task type and stores the scheduler beside
 * the completion. The worker runs the task off the main thread, then passes the completion to that
 * scheduler. Destroying the pool destroys each worker, which drops its queued work, wakes its
 * thread and joins it.
 */
#include "engine/foundation/AsyncTaskPool.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Scheduler.h"

#include <new>
#include <utility>

namespace engine {

namespace {
AsyncTaskPool* sharedPool = nullptr;
} // namespace

AsyncTaskPool* AsyncTaskPool::getInstance() {
    if (sharedPool == nullptr) {
        sharedPool = new (std::nothrow) AsyncTaskPool();
    }
    return sharedPool;
}

void AsyncTaskPool::destroyInstance() {
    delete sharedPool;
    sharedPool = nullptr;
}

// The members' reverse destruction order stops the workers from the last to the first.
AsyncTaskPool::~AsyncTaskPool() = default;

void AsyncTaskPool::enqueue(TaskType type, Task task, Completion completion) {
    // Taken here, on the main thread: the workers never reach for the director themselves. The
    // director's purge destroys this pool before it releases its scheduler.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    workers_[static_cast<int>(type)].push(std::move(task), std::move(completion), scheduler);
}

AsyncTaskPool::Worker::Worker() : thread_(&Worker::run, this) {}

AsyncTaskPool::Worker::~Worker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopRequested_ = true;
        while (!tasks_.empty()) {
            // Queued work is dropped under the lock, so nothing not yet started runs after this
            // point. A task already taken still finishes and still posts its completion before
            // join returns.
            tasks_.pop();
        }
        while (!completions_.empty()) {
            completions_.pop();
        }
    }
    wakeUp_.notify_all();
    thread_.join();
}

void AsyncTaskPool::Worker::push(Task task, Completion completion, Scheduler* scheduler) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push(std::move(task));
        completions_.push(PendingCompletion{std::move(completion), scheduler});
    }
    wakeUp_.notify_one();
}

void AsyncTaskPool::Worker::run() {
    for (;;) {
        Task task;
        PendingCompletion completion;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The predicate covers spurious wakeups. Stop is tested before the queue, so a
            // stopping worker returns even if tasks remain.
            wakeUp_.wait(lock, [this] { return stopRequested_ || !tasks_.empty(); });
            if (stopRequested_) {
                return;
            }
            task = std::move(tasks_.front());
            tasks_.pop();
            completion = std::move(completions_.front());
            completions_.pop();
        }
        // An empty task is skipped, but its completion is still posted.
        if (task) {
            task();
        }
        if (completion.callback) {
            completion.scheduler->performFunctionInMainThread(std::move(completion.callback));
        }
    }
}

} // namespace engine
