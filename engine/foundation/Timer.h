#pragma once
// Timer: one scheduled call repeated on an interval of frame time; TimerTargetSelector: the timer
// that calls a member function of a target object.

#include "engine/foundation/Ref.h"

#include <cstdint>

namespace engine {

class Scheduler;

/// A member function of a target, called with the seconds accumulated since its previous run.
/// Member function pointers compare equal only for the same function, which is how the
/// scheduler finds "this selector on this target" again.
using ScheduleSelector = void (Ref::*)(float);

/// Turns a member function of a class derived from Ref (once, not virtually) into a
/// ScheduleSelector: `selectorOf(&Ball::step)`.
template <class T>
ScheduleSelector selectorOf(void (T::*function)(float))
{
    return static_cast<ScheduleSelector>(function);
}

/// The repeat count that means "until unscheduled": the largest unsigned 32-bit value minus one.
constexpr std::uint32_t REPEAT_FOREVER = 0xFFFFFFFEu;

/// A call that the scheduler advances once a frame. Its first update only arms it: the frame
/// time of the frame in which it was scheduled is never counted.
class Timer : public Ref {
public:
    /// Sets the timing and disarms the timer. `repeat` counts runs after the first one
    /// (REPEAT_FOREVER: no end); `delaySeconds` > 0 replaces the interval before the first run.
    void setupTimerWithInterval(float intervalSeconds, std::uint32_t repeat, float delaySeconds);

    /// Adds one frame's time and runs the call when it is due; cancels the timer after its last
    /// run. Only the scheduler calls it, during its update.
    void update(float deltaSeconds);

    /// Runs the call once with the accumulated time.
    virtual void trigger() = 0;
    /// Removes the timer from its scheduler.
    virtual void cancel() = 0;

    float getInterval() const { return interval_; }
    /// Changes the interval only: the repeat count, delay and accumulated time stay.
    void setInterval(float intervalSeconds) { interval_ = intervalSeconds; }

protected:
    explicit Timer(Scheduler* scheduler) : scheduler_(scheduler) {}

    // The owner; not retained (the scheduler outlives its timers).
    Scheduler* scheduler_;
    // Seconds since the last run; -1 until the first update arms the timer.
    float elapsed_ = -1.0f;
    bool runForever_ = false;
    // The initial delay has not yet been served.
    bool useDelay_ = false;
    std::uint32_t timesExecuted_ = 0;
    std::uint32_t repeat_ = 0;
    float delay_ = 0.0f;
    // Seconds between runs; 0 runs on every frame after the arming one.
    float interval_ = 0.0f;
};

/// The timer that calls `selector` on `target`. The target is not retained: it must unschedule
/// itself before it is destroyed.
class TimerTargetSelector : public Timer {
public:
    TimerTargetSelector(Scheduler* scheduler, Ref* target, ScheduleSelector selector);

    Ref* getTarget() const { return target_; }
    ScheduleSelector getSelector() const { return selector_; }

    void trigger() override;
    void cancel() override;

private:
    Ref* target_;
    ScheduleSelector selector_;
};

} // namespace engine
