#pragma once
// ActionInstant: actions that do their whole work in one step (show, hide, remove, call back).

#include "engine/foundation/Action.h"

#include <functional>

namespace engine {

/// An action of duration 0: its first step applies it (update at progress 1) and it is done.
/// The action manager therefore stops and removes it in the frame it first steps it.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override;
    ActionInstant* reverse() const override;
    bool isDone() const override;
    /// Ignores the frame time: update (1).
    void step(float deltaSeconds) override;

protected:
    ActionInstant() = default;
};

/// Makes its target visible (`Show`) or hidden (`Hide`); each is the other's reverse.
template <bool Visible>
class VisibilityAction final : public ActionInstant {
public:
    static VisibilityAction* create();

    VisibilityAction* clone() const override;
    /// The opposite visibility action.
    ActionInstant* reverse() const override;
    void update(float progress) override;

private:
    VisibilityAction() = default;
};

using Show = VisibilityAction<true>;
using Hide = VisibilityAction<false>;
extern template class VisibilityAction<true>;
extern template class VisibilityAction<false>;

/// Removes its target from the target's parent, with or without cleanup. The target stays
/// alive until the action manager is done with it, so removing it from inside a step is safe.
class RemoveSelf final : public ActionInstant {
public:
    /// With `cleanup` the node also loses its actions and scheduled functions for good.
    static RemoveSelf* create(bool cleanup);

    RemoveSelf* clone() const override;
    /// Another RemoveSelf with the same flag.
    RemoveSelf* reverse() const override;
    void update(float progress) override;

private:
    explicit RemoveSelf(bool cleanup) : isNeedCleanUp_(cleanup) {}

    bool isNeedCleanUp_;
};

/// Calls a function object once. The call happens inside the action manager's update; it may
/// add or remove actions and nodes, its own node included.
class CallFunc : public ActionInstant {
public:
    /// An empty function object makes an action that does nothing.
    static CallFunc* create(const std::function<void()>& function);

    /// A copy holding a copy of the function object.
    CallFunc* clone() const override;
    /// The same as clone: calling back has no opposite.
    CallFunc* reverse() const override;
    /// execute ().
    void update(float progress) override;
    /// Calls the function object when it is set.
    virtual void execute();

protected:
    CallFunc() = default;

private:
    std::function<void()> function_;
};

/// Calls a function object with the target node once.
class CallFuncN final : public CallFunc {
public:
    /// An empty function object makes an action that does nothing.
    static CallFuncN* create(const std::function<void(Node*)>& function);

    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    /// Calls the function object with the target, when it is set.
    void execute() override;

private:
    CallFuncN() = default;

    std::function<void(Node*)> functionN_;
};

} // namespace engine
