#pragma once
// ActionManager: steps every running action once a frame, ahead of all other per-frame updates.

#include "engine/foundation/Ref.h"

namespace engine {

class Action;
class Node;

/// Runs the actions attached to nodes. The director creates the one instance and registers its
/// `update` with the scheduler at the lowest priority value, so actions move before anything else.
/// Nodes reach it through their run, stop, pause and resume operations.
class ActionManager : public Ref {
public:
    ActionManager() = default;

    /// Starts `action` on `target`; `paused` applies when the target has no actions yet.
    void addAction(Action* action, Node* target, bool paused);
    /// Drops every action of `target`; nothing for a target without actions.
    void removeAllActionsFromTarget(Node* target);
    /// Stops (restarts) advancing the target's actions, which keep their progress.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    /// Advances every running action by the frame's delta time (seconds).
    void update(float deltaSeconds);
};

} // namespace engine
