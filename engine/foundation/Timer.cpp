#include "engine/foundation/Timer.h"

#include "engine/foundation/Scheduler.h"

namespace engine {

void Timer::setupTimerWithInterval(float intervalSeconds, std::uint32_t repeat, float delaySeconds)
{
    elapsed_ = -1.0f;
    interval_ = intervalSeconds;
    delay_ = delaySeconds;
    useDelay_ = delaySeconds > 0.0f;
    repeat_ = repeat;
    runForever_ = repeat == REPEAT_FOREVER;
}

void Timer::update(float deltaSeconds)
{
    // The frame that scheduled the timer may be almost over: arming without counting its time
    // keeps the first run from coming early.
    if (elapsed_ == -1.0f) {
        elapsed_ = 0.0f;
        timesExecuted_ = 0;
        return;
    }

    elapsed_ += deltaSeconds;

    if (runForever_ && !useDelay_) {
        if (elapsed_ >= interval_) {
            trigger();
            elapsed_ = 0.0f;
        }
        return;
    }

    if (useDelay_) {
        // The surplus over the delay counts towards the first interval.
        if (elapsed_ >= delay_) {
            trigger();
            elapsed_ -= delay_;
            timesExecuted_ += 1;
            useDelay_ = false;
        }
    } else if (elapsed_ >= interval_) {
        trigger();
        elapsed_ = 0.0f;
        timesExecuted_ += 1;
    }

    if (!runForever_ && timesExecuted_ > repeat_) {
        cancel();
    }
}

TimerTargetSelector::TimerTargetSelector(Scheduler* scheduler, Ref* target, ScheduleSelector selector)
    : Timer(scheduler), target_(target), selector_(selector)
{
}

void TimerTargetSelector::trigger()
{
    if (target_ && selector_) {
        (target_->*selector_)(elapsed_);
    }
}

void TimerTargetSelector::cancel()
{
    scheduler_->unschedule(selector_, target_);
}

} // namespace engine
