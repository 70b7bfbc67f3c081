#pragma once
// Scheduler: runs, once a frame on the main thread, the per-frame updates by priority, the
// interval timers of each target and the functions other threads queued for the main thread.

#include "engine/foundation/Ref.h"
#include "engine/foundation/Timer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

struct UpdateListEntry;
struct UpdateHashEntry;
struct TimerHashEntry;

/// The director owns one and calls `update` in every frame in which it is not paused.
///
/// Targets are never retained: a target must unschedule itself (unscheduleAllForTarget) before
/// it is destroyed. A target is known by its address: pass it as the same type everywhere (the
/// Ref-derived class itself), or unscheduling may not find it. Any callback may schedule or
/// unschedule anything during `update`; removals wait until the walk is past them. Everything
/// but performFunctionInMainThread is main-thread only.
class Scheduler : public Ref {
public:
    Scheduler();
    /// Unschedules everything; queued main-thread functions are dropped unrun.
    ~Scheduler() override;

    // Timers: at most one per selector and target.

    /// Calls `selector` on `target` every `intervalSeconds` (0: every frame), `repeat` more times
    /// after the first run (REPEAT_FOREVER: until unscheduled), the first run after
    /// `delaySeconds` when that is above 0. `paused` applies only when the target has no timers
    /// yet. A selector already scheduled for the target only takes the new interval.
    void schedule(ScheduleSelector selector, Ref* target, float intervalSeconds, std::uint32_t repeat,
                  float delaySeconds, bool paused);
    /// The same, repeated forever and without delay.
    void schedule(ScheduleSelector selector, Ref* target, float intervalSeconds, bool paused);
    /// Removes that timer; nothing for a null selector or target or a timer that does not exist.
    void unschedule(ScheduleSelector selector, Ref* target);

    // Per-frame updates: at most one per target. Lower priorities run first; equal priorities
    // run in the order they were scheduled.

    /// Calls `target->update(deltaSeconds)` every frame. The director registers the action
    /// manager with INT_MIN so that actions run before every other update.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused)
    {
        schedulePerFrame([target](float deltaSeconds) { target->update(deltaSeconds); }, target, priority,
                         paused);
    }
    /// Calls `callback(deltaSeconds)` every frame, keyed by `target`. For a target that already
    /// has an update with the same priority, or during `update`, only revives that entry and
    /// sets its paused flag: the callback and priority stay.
    void schedulePerFrame(const std::function<void(float)>& callback, void* target, int priority, bool paused);
    /// Removes the target's per-frame update (during `update`: from the end of this pass on).
    void unscheduleUpdate(void* target);

    // Removal of several at once.

    /// All timers and the per-frame update of the target.
    void unscheduleAllForTarget(void* target);
    /// All timers, and the per-frame updates whose priority is at least `minPriority`.
    void unscheduleAllWithMinPriority(int minPriority);
    /// Everything, the action manager's update included.
    void unscheduleAll();

    // Pausing: a paused target's timers keep their accumulated time until resumed.

    void pauseTarget(void* target);
    void resumeTarget(void* target);

    /// Queues `function` to run on the main thread at the end of the next scheduler pass, after
    /// the functions queued before it. The only operation that may be called from any thread.
    void performFunctionInMainThread(std::function<void()> function);

    /// One tick: the per-frame updates (negative, zero, then positive priorities), then each
    /// target's timers in the order the targets were first scheduled, then the queued
    /// main-thread functions.
    void update(float deltaSeconds);

    /// Factor on every delta time (1 by default).
    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float timeScale) { timeScale_ = timeScale; }

private:
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void addUpdate(UpdateListEntry** list, const std::function<void(float)>& callback, void* target, int priority,
                   bool paused);
    void setTargetPaused(void* target, bool paused);
    void removeUpdateFromHash(UpdateListEntry* entry);
    void removeHashElement(TimerHashEntry* entry);
    void unscheduleUpdatesFrom(UpdateListEntry* list, int minPriority);
    void runTimers(float deltaSeconds);
    void removeMarkedUpdates(UpdateListEntry* list);
    void runMainThreadFunctions();

    float timeScale_ = 1.0f;
    UpdateListEntry* negativeUpdates_ = nullptr;
    UpdateListEntry* zeroUpdates_ = nullptr;
    UpdateListEntry* positiveUpdates_ = nullptr;
    UpdateHashEntry* updateTable_ = nullptr;
    TimerHashEntry* timerTable_ = nullptr;
    // The timer entry whose timers `update` is running, and whether it lost all its timers
    // meanwhile (it is removed once its run ends).
    TimerHashEntry* currentTarget_ = nullptr;
    bool currentTargetSalvaged_ = false;
    // Set while `update` runs: update entries are then only marked for deletion.
    bool updateHashLocked_ = false;

    std::vector<std::function<void()>> mainThreadFunctions_;
    // Guards mainThreadFunctions_ and the writes of hasMainThreadFunctions_.
    std::mutex mainThreadMutex_;
    // Lets a frame with nothing queued skip the lock.
    std::atomic<bool> hasMainThreadFunctions_{false};
};

} // namespace engine
