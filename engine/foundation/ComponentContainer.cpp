/*
 * Keeps a node's components in a by-name map that is allocated on the first add and deleted again
 * by removeAll. Attaching sets the owner before the entry and onEnter run; detaching runs onExit
 * while the owner is still set, then clears it and erases the entry. removeAll and visit walk a
 * snapshot vector rather than the map, so a callback that adds or removes components cannot
 * disturb the walk, and visit compares each component's owner with its own to tell which ones are
 * still attached.
 */
#include "engine/foundation/ComponentContainer.h"

#include "engine/foundation/Component.h"
#include "engine/scene/Node.h"

#include <cassert>
#include <new>

namespace engine {

ComponentContainer::~ComponentContainer() {
    delete components_;
}

Component* ComponentContainer::get(const std::string& name) const {
    return components_ != nullptr ? components_->at(name) : nullptr;
}

bool ComponentContainer::add(Component* component) {
    assert(component != nullptr);
    // The assert vanishes in release builds, where a null component is refused here instead.
    if (component == nullptr) {
        return false;
    }
    if (components_ == nullptr) {
        components_ = new (std::nothrow) ComponentMap();
        if (components_ == nullptr) {
            return false;
        }
    }
    // A duplicate name is refused before the owner is touched, so the component already filed
    // keeps its place.
    if (components_->at(component->getName()) != nullptr) {
        return false;
    }
    // The owner is set first so that onEnter can already reach its node.
    component->setOwner(owner_);
    components_->insert(component->getName(), component);
    component->onEnter();
    return true;
}

bool ComponentContainer::remove(const std::string& name) {
    Component* component = get(name);
    if (component == nullptr) {
        return false;
    }
    component->onExit();
    component->setOwner(nullptr);
    components_->erase(name);
    return true;
}

bool ComponentContainer::remove(Component* component) {
    if (components_ == nullptr) {
        return false;
    }
    for (const auto& entry : *components_) {
        if (entry.second == component) {
            // A copy: the entry goes with the removal.
            const std::string name = entry.first;
            // Example: with "a" and "b" filed, passing b's pointer finds the "b" entry and takes
            // the same path as remove("b"); a pointer not filed returns false.
            return remove(name);
        }
    }
    return false;
}

void ComponentContainer::removeAll() {
    if (components_ == nullptr) {
        return;
    }
    for (Component* component : snapshot()) {
        component->onExit();
        component->setOwner(nullptr);
    }
    delete components_;
    components_ = nullptr;
    // owner_ must be non-null here, as it is dereferenced unconditionally.
    owner_->unscheduleUpdate();
}

void ComponentContainer::visit(float deltaSeconds) {
    if (components_ == nullptr) {
        return;
    }
    owner_->retain();
    for (Component* component : snapshot()) {
        // Skips the components that an earlier update in this pass detached.
        if (component->getOwner() == owner_) {
            component->update(deltaSeconds);
        }
    }
    owner_->release();
}

Vector<Component*> ComponentContainer::snapshot() const {
    // Only called with components_ non-null; visit and removeAll check that first.
    Vector<Component*> components(components_->size());
    for (const auto& entry : *components_) {
        components.pushBack(entry.second);
    }
    return components;
}

} // namespace engine
