#pragma once
// ComponentContainer: the components of one node, filed by name, updated with the node.

#include "engine/foundation/Map.h"
#include "engine/foundation/Vector.h"

#include <string>

namespace engine {

class Component;
class Node;

/// Owned by its node, which creates it on its first component; not reference counted. Retains
/// each component it files. Components may be added or removed from inside their own callbacks.
class ComponentContainer {
public:
    /// `owner` is not retained: the node owns the container.
    explicit ComponentContainer(Node* owner) : owner_(owner) {}
    virtual ~ComponentContainer();
    ComponentContainer(const ComponentContainer&) = delete;
    ComponentContainer& operator=(const ComponentContainer&) = delete;

    /// The component filed under the name, or null.
    virtual Component* get(const std::string& name) const;
    /// Attaches the component and calls its `onEnter`; false, changing nothing, when one is
    /// already filed under its name.
    virtual bool add(Component* component);
    /// Calls the component's `onExit`, detaches and releases it; false when there is none.
    virtual bool remove(const std::string& name);
    virtual bool remove(Component* component);
    /// Detaches every component, then stops the owner's per-frame update.
    virtual void removeAll();
    /// Updates every component, in no defined order; the owner stays alive meanwhile, and a
    /// component detached by an earlier update of the same pass is skipped.
    virtual void visit(float deltaSeconds);

    bool isEmpty() const { return components_ == nullptr || components_->empty(); }

private:
    using ComponentMap = Map<std::string, Component*>;

    /// Snapshot of the components, so that callbacks may change the map while they run.
    Vector<Component*> snapshot() const;

    ComponentMap* components_ = nullptr;  // owned; null until the first add and after removeAll
    Node* owner_;
};

} // namespace engine
