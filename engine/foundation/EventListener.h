#pragma once
// EventListener: the base of every listener kind the event dispatcher files and calls.

#include "engine/foundation/Ref.h"

#include <functional>
#include <string>

namespace engine {

class Event;
class Node;

/// A listener is created unregistered, paused and enabled. The dispatcher retains it while it
/// is registered, and alone writes its registered and paused flags, fixed priority and node.
class EventListener : public Ref {
public:
    enum class Type : int {
        TOUCH_ONE_BY_ONE = 1,
        TOUCH_ALL_AT_ONCE = 2,
        KEYBOARD = 3,
        ACCELERATION = 5,
        CUSTOM = 8,
    };

    /// The listener id under which the dispatcher files listeners of one kind (or of one custom
    /// event name); see each kind's LISTENER_ID.
    using ListenerID = std::string;

    /// True when the listener has what it needs to be registered (its required callbacks). The
    /// base body, which kinds may call, answers whether the forwarder is set.
    virtual bool checkAvailable() = 0;
    /// A new, autoreleased, unregistered listener of the same kind with the same callbacks.
    virtual EventListener* clone() = 0;

    Type getType() const { return type_; }
    const ListenerID& getListenerID() const { return listenerId_; }

    /// A disabled listener stays registered, in its place, but is skipped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Written by the dispatcher only.

    /// Set while the associated node is off the running stage.
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    void setRegistered(bool registered) { registered_ = registered; }
    bool isRegistered() const { return registered_; }
    /// 0 orders the listener by its node's place in the scene graph; any other value by number
    /// (below 0 before all scene-graph listeners, above 0 after them).
    void setFixedPriority(int fixedPriority) { fixedPriority_ = fixedPriority; }
    int getFixedPriority() const { return fixedPriority_; }
    /// The node whose place in the scene graph orders this listener; not retained.
    void setAssociatedNode(Node* node) { node_ = node; }
    Node* getAssociatedNode() const { return node_; }

    /// The forwarder plain dispatch calls; empty for the two touch kinds, which the dispatcher
    /// calls member by member.
    const std::function<void(Event*)>& getCallback() const { return onEvent_; }

protected:
    EventListener() = default;

    /// Stores the three and starts unregistered, paused and enabled.
    bool init(Type type, const ListenerID& listenerId, const std::function<void(Event*)>& callback);

private:
    std::function<void(Event*)> onEvent_;
    Type type_ = Type::CUSTOM;
    ListenerID listenerId_;
    bool registered_ = false;
    int fixedPriority_ = 0;
    Node* node_ = nullptr;
    bool paused_ = true;
    bool enabled_ = true;
};

} // namespace engine
