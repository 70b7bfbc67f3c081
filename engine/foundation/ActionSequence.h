#pragma once
// Sequence and Spawn: two actions run one after the other, or together.

#include "engine/foundation/ActionInterval.h"

#include <cstddef>

namespace engine {

/// Runs its first action, then its second. Longer lists are nested pairs: (a, b, c) is
/// ((a, b), c). Both members are retained and driven only through `update`: their own step,
/// elapsed time and first tick play no part, so a `RepeatForever` inside does nothing.
class Sequence final : public ActionInterval {
public:
    /// The actions in order, ended by a null (callers pass nullptr last); null when the first is
    /// null; a single action is followed by an empty `ExtraAction`.
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        FiniteTimeAction* const actions[] = {first, more...};
        return createWithList(actions, sizeof...(More) + 1);
    }
    /// Lasts the sum of the two durations. Both actions must be given.
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    ~Sequence() override;

    Sequence* clone() const override;
    /// The reversed second action, then the reversed first; null when either cannot be reversed.
    Sequence* reverse() const override;
    /// The interval start, then nothing shown yet and the split point recomputed.
    void startWithTarget(Node* target) override;
    /// Stops the member that ran last, then forgets the target.
    void stop() override;
    void update(float progress) override;

private:
    Sequence() = default;
    /// `count` actions, ending earlier at the first null.
    static Sequence* createWithList(FiniteTimeAction* const* actions, std::size_t count);
    bool initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    FiniteTimeAction* actions_[2] = {nullptr, nullptr};  // retained
    // The share of the duration taken by the first action.
    float split_ = 0.0f;
    // The member shown last: -1 none yet (after a start), 0 the first, 1 the second.
    int last_ = -1;
};

/// Runs two actions together on one target; the shorter is padded with a `DelayTime` so that
/// both last as long as the longer one. Both members are retained.
class Spawn final : public ActionInterval {
public:
    /// The actions, ended by a null (callers pass nullptr last); the same list rules as
    /// `Sequence::create`.
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        FiniteTimeAction* const actions[] = {first, more...};
        return createWithList(actions, sizeof...(More) + 1);
    }
    /// Lasts the longer of the two durations. Both actions must be given.
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    ~Spawn() override;

    Spawn* clone() const override;
    /// Both members reversed (the padding delay then comes first); null when either cannot be
    /// reversed.
    Spawn* reverse() const override;
    /// The interval start, then both members started on the same target.
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    Spawn() = default;
    /// `count` actions, ending earlier at the first null.
    static Spawn* createWithList(FiniteTimeAction* const* actions, std::size_t count);
    bool initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    FiniteTimeAction* one_ = nullptr;  // retained
    FiniteTimeAction* two_ = nullptr;  // retained
};

} // namespace engine
