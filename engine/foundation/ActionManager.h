#pragma once
// ActionManager: steps every running action once a frame, ahead of all other per-frame updates.

#include "engine/foundation/Ref.h"

#include <sys/types.h>

namespace engine {

class Action;
class Node;
struct ActionHashEntry;

/// Runs the actions attached to nodes. The director creates the one instance and registers its
/// `update` with the scheduler at the lowest priority value, so actions move before anything else.
/// Nodes reach it through their run, stop, pause and resume operations.
///
/// Ownership: while a node has actions here, the manager holds one reference on the node and
/// one on each action. Actions may add or remove actions, or remove their own node, from inside
/// their step: the action being stepped and its node stay alive until the manager is done with
/// them, and no other action is skipped or stepped twice. Main thread only.
class ActionManager : public Ref {
public:
    ActionManager() = default;
    /// Removes every action of every node.
    ~ActionManager() override;

    /// Appends `action` to `target`'s actions and starts it on `target`. `paused` applies only
    /// when the target has no actions yet; otherwise the target keeps its paused state. The
    /// action and target must be given, and the action must not be running already.
    void addAction(Action* action, Node* target, bool paused);
    /// Drops every action of `target`; nothing for a null target or one without actions.
    void removeAllActionsFromTarget(Node* target);
    /// Drops one action, found through the node it was started on; nothing for null or for an
    /// action that is not running here. The action is not stopped.
    void removeAction(Action* action);
    /// Stops (restarts) advancing the target's actions, which keep their progress; nothing for a
    /// target without actions.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    /// Advances every running action of every unpaused node by the frame's delta time
    /// (seconds), in the order the nodes got their first action; stops and drops the finished.
    void update(float deltaSeconds);

    /// Actions running now on every node, finished ones not yet dropped included.
    ssize_t getNumberOfRunningActions() const;

private:
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    ActionHashEntry* findEntry(const Node* target) const;
    void removeActionAtIndex(ssize_t index, ActionHashEntry* entry);
    void deleteEntry(ActionHashEntry* entry);

    ActionHashEntry* targets_ = nullptr;
    // The entry whose actions `update` is stepping, and whether it lost all its actions meanwhile
    // (it is deleted once its turn ends).
    ActionHashEntry* currentTarget_ = nullptr;
    bool currentTargetSalvaged_ = false;
};

} // namespace engine
