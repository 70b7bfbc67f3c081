#pragma once
// Component: a named, reference-counted piece of behaviour attached to a node and updated with it.

#include "engine/foundation/Ref.h"

#include <string>

namespace engine {

class Node;

/// Subclasses give the component its name, under which the node's container files it (one
/// component per name). The owner is not retained; it is null while the component is detached.
class Component : public Ref {
public:
    ~Component() override = default;

    virtual bool init() { return true; }
    /// Called each time the component is attached to a node.
    virtual void onEnter();
    /// Called each time the component is detached from its node.
    virtual void onExit();
    /// Called from the owner's per-frame update.
    virtual void update(float deltaSeconds);
    /// Reads the component's settings from serialized data; nothing in the base.
    virtual bool readData(void*) { return true; }
    virtual bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }

    const std::string& getName() const { return name_; }
    Node* getOwner() const { return owner_; }
    void setOwner(Node* owner) { owner_ = owner; }

protected:
    Component();

    Node* owner_ = nullptr;  // not retained
    std::string name_;
    bool enabled_ = true;

private:
    /// Forwards enter (0), exit (1) and update (2) to a per-object script engine, unless the
    /// script itself made the call.
    void sendScriptEvent(int action);

    // The installed script engine's kind when the component was built; 0 without one.
    int scriptType_;
};

} // namespace engine
