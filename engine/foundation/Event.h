#pragma once
// Event: the base of everything the event dispatcher delivers to listeners.

#include "engine/foundation/Ref.h"

namespace engine {

class Node;

/// One event on its way through the dispatcher. Events are owned by whoever raises them (most
/// live on the caller's stack for one dispatch); the dispatcher keeps no pointer to one after it.
class Event : public Ref {
public:
    enum class Type : int {
        TOUCH = 0,
        KEYBOARD = 1,
        ACCELERATION = 2,
        MOUSE = 3,
        FOCUS = 4,
        GAME_CONTROLLER = 5,
        CUSTOM = 6,
    };

    explicit Event(Type type);

    Type getType() const { return type_; }

    /// Once stopped, no further listener receives this event in the current dispatch; the flag
    /// stays set for the rest of it.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

    /// The node of the listener being called (null for listeners without one). Written by the
    /// dispatcher before each call; not retained.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* target) { currentTarget_ = target; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

} // namespace engine
