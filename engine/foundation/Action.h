#pragma once
// Action: a change applied to a node at once or over time; FiniteTimeAction: one with a duration.

#include "engine/foundation/Ref.h"

#include <string>

namespace engine {

class Node;

/// The contract every action keeps. A node hands the action to its action manager
/// (`Node::runAction`), which starts it on the node, steps it once per frame until `isDone`,
/// then stops and releases it.
///
/// Ownership: actions refer to their target nodes without retaining them; the action manager
/// retains the node for as long as it runs actions. Actions that wrap others retain them.
/// Main thread only.
class Action : public Ref, public Clonable {
public:
    /// The tag of an action that was never given one.
    static constexpr int INVALID_TAG = -1;

    ~Action() override = default;

    /// "<Action | Tag = %d" (there is no closing bracket), shared by every kind of action.
    virtual std::string description() const;
    /// A new autoreleased copy that has not been started; null in this base.
    Action* clone() const override;
    /// A new autoreleased action doing the opposite; null in this base and for actions that
    /// cannot be reversed.
    virtual Action* reverse() const;
    virtual bool isDone() const;
    /// Makes `target` both the target and the initial target. Starting again later (by hand
    /// or from a wrapper) resets what each kind needs.
    virtual void startWithTarget(Node* target);
    /// Forgets the target; the initial target stays, the action manager finds the action by it.
    virtual void stop();
    /// Called once per frame with the frame's time in seconds.
    virtual void step(float deltaSeconds);
    /// Applies the action at `progress` from 0 (start) to 1 (end).
    virtual void update(float progress);

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    /// The node the action works on while it runs; null otherwise.
    Node* getTarget() const { return target_; }
    /// The node the action was last started on, kept after it stops.
    Node* getInitialTarget() const { return initialTarget_; }

protected:
    Action() = default;

    Node* initialTarget_ = nullptr;  // not retained
    Node* target_ = nullptr;         // not retained
    int tag_ = INVALID_TAG;
};

/// An action with a duration in seconds: 0 for instant actions.
class FiniteTimeAction : public Action {
public:
    FiniteTimeAction* clone() const override;
    FiniteTimeAction* reverse() const override;

    float getDuration() const { return durationSeconds_; }
    void setDuration(float durationSeconds) { durationSeconds_ = durationSeconds; }

protected:
    FiniteTimeAction() = default;

    float durationSeconds_ = 0.0f;
};

/// The shared body of the actions' creation functions: takes an action just allocated without
/// throwing (null when that failed), runs `initialise` on it and autoreleases it. A failed
/// initialisation deletes the action. Null on either failure.
template <class T, class Init>
T* createAction(T* action, Init initialise) {
    if (action == nullptr) {
        return nullptr;
    }
    if (!initialise(action)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

/// The same for actions that need no initialisation.
template <class T>
T* createAction(T* action) {
    return createAction(action, [](T*) { return true; });
}

} // namespace engine
