#pragma once
// ActionInterval: the base of timed actions, turning frame steps into a progress from 0 to 1;
// with DelayTime (a pause) and ExtraAction (an empty filler).

#include "engine/foundation/Action.h"

namespace engine {

/// A timed action. The base keeps the elapsed time and the clamping; a kind only implements
/// `update` (progress), plus its start, clone and reverse.
///
/// The first step after a start reports progress 0 whatever the frame time; each later step
/// adds its frame time. The action is done once the elapsed time reaches the duration, so one of
/// duration d reaches progress 1 on the first step at which the later frame times sum to d.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    bool isDone() const override;
    /// The base start, then elapsed 0 and a first tick to come.
    void startWithTarget(Node* target) override;
    void step(float deltaSeconds) override;

    /// Seconds run since the start (the first tick adds nothing).
    float getElapsed() const { return elapsedSeconds_; }

protected:
    ActionInterval() = default;

    /// A duration of 0 is stored as FLT_EPSILON so that progress can always be computed.
    /// Always true.
    bool initWithDuration(float durationSeconds);

    float elapsedSeconds_ = 0.0f;
    bool firstTick_ = true;
};

/// Does nothing for its duration.
class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(float durationSeconds);

    DelayTime* clone() const override;
    /// A delay of the same duration.
    DelayTime* reverse() const override;

private:
    DelayTime() = default;
};

/// An action of duration 0 that does nothing and is always done: it pads a one-action sequence.
class ExtraAction final : public FiniteTimeAction {
public:
    static ExtraAction* create();

    ExtraAction* clone() const override;
    ExtraAction* reverse() const override;

private:
    ExtraAction() = default;
};

} // namespace engine
