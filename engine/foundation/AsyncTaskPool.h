#pragma once
// AsyncTaskPool: three worker threads that run tasks off the main thread and hand each task's
// completion back to the main thread.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>

namespace engine {

class Scheduler;

class AsyncTaskPool {
public:
    /// Which worker runs a task; tasks of one type run one at a time, in the order queued.
    enum class TaskType { FILE_IO = 0, NETWORK = 1, OTHER = 2 };
    static constexpr int kWorkerCount = 3;

    using Task = std::function<void()>;
    using Completion = std::function<void()>;

    /// Creates the pool and starts its workers on the first call.
    static AsyncTaskPool* getInstance();
    /// Stops the workers (last to first), discarding tasks that have not started, and frees the
    /// pool; waits for running tasks to end. Nothing when there is no pool.
    static void destroyInstance();

    /// Main thread only. Runs `task` on the type's worker, then queues `completion` (may be
    /// empty) on the director's scheduler, which runs it on the main thread at the end of a
    /// frame's scheduler pass.
    void enqueue(TaskType type, Task task, Completion completion);

private:
    /// One worker thread with its queues; the destructor stops and joins the thread.
    class Worker {
    public:
        Worker();
        ~Worker();
        Worker(const Worker&) = delete;
        Worker& operator=(const Worker&) = delete;

        void push(Task task, Completion completion, Scheduler* scheduler);

    private:
        struct PendingCompletion {
            Completion callback;
            Scheduler* scheduler = nullptr;
        };

        void run();

        // tasks_ and completions_ advance together: the n-th completion belongs to the n-th task.
        std::queue<Task> tasks_;
        std::queue<PendingCompletion> completions_;
        std::mutex mutex_;
        std::condition_variable wakeUp_;
        bool stopRequested_ = false;
        std::thread thread_; // last, so it starts after everything it reads is built
    };

    AsyncTaskPool() = default;
    ~AsyncTaskPool();

    Worker workers_[kWorkerCount];
};

} // namespace engine
