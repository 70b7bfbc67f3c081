// The dispatcher's ordering: which ids need re-sorting, and the sorts themselves (by number for
// fixed priorities, by the running scene's drawing order for scene-graph listeners).

#include "engine/foundation/EventDispatcher.h"

#include "engine/foundation/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

void EventDispatcher::setDirtyForNode(Node* node) {
    if (nodeListenersMap_.count(node) != 0) {
        dirtyNodes_.insert(node);
    }
    for (Node* child : node->getChildren()) {
        setDirtyForNode(child);
    }
}

void EventDispatcher::updateDirtyFlagsForNodes() {
    for (Node* node : dirtyNodes_) {
        const auto found = nodeListenersMap_.find(node);
        if (found == nodeListenersMap_.end()) {
            continue;
        }
        for (EventListener* listener : found->second) {
            setDirty(listener->getListenerID(), SCENE_GRAPH_PRIORITY);
        }
    }
    dirtyNodes_.clear();
}

void EventDispatcher::sortEventListeners(const EventListener::ListenerID& listenerId) {
    const auto found = priorityDirtyFlags_.find(listenerId);
    if (found == priorityDirtyFlags_.end() || found->second == NONE) {
        return;
    }
    const int flags = found->second;
    found->second = NONE;

    if ((flags & FIXED_PRIORITY) != 0) {
        sortFixedPriorityListeners(listenerId);
    }
    if ((flags & SCENE_GRAPH_PRIORITY) != 0) {
        Director* director = Director::getInstanceIfCreated();
        Scene* runningScene = director != nullptr ? director->getRunningScene() : nullptr;
        if (runningScene != nullptr) {
            sortSceneGraphListeners(listenerId, runningScene);
        } else {
            // The order comes from the running scene: sort once there is one.
            priorityDirtyFlags_[listenerId] = SCENE_GRAPH_PRIORITY;
        }
    }
}

void EventDispatcher::sortFixedPriorityListeners(const EventListener::ListenerID& listenerId) {
    EventListenerVector* listeners = findListeners(listenerId);
    ListenerList* fixed = listeners != nullptr ? listeners->getFixedPriorityListeners() : nullptr;
    if (fixed == nullptr) {
        return;
    }
    std::stable_sort(fixed->begin(), fixed->end(), [](const EventListener* a, const EventListener* b) {
        return a->getFixedPriority() < b->getFixedPriority();
    });
    const auto firstNonNegative = std::find_if(fixed->begin(), fixed->end(),
                                               [](const EventListener* listener) { return listener->getFixedPriority() >= 0; });
    listeners->setGt0Index(firstNonNegative - fixed->begin());
}

void EventDispatcher::sortSceneGraphListeners(const EventListener::ListenerID& listenerId, Node* root) {
    EventListenerVector* listeners = findListeners(listenerId);
    ListenerList* sceneGraph = listeners != nullptr ? listeners->getSceneGraphPriorityListeners() : nullptr;
    if (sceneGraph == nullptr) {
        return;
    }
    nodePriorityIndex_ = 0;
    nodePriorityMap_.clear();
    visitTarget(root, true);

    // A node that got no number (not in the running scene) counts as 0: its listeners go last.
    auto numberOf = [this](const EventListener* listener) {
        const auto found = nodePriorityMap_.find(listener->getAssociatedNode());
        return found == nodePriorityMap_.end() ? 0 : found->second;
    };
    std::stable_sort(sceneGraph->begin(), sceneGraph->end(),
                     [&numberOf](const EventListener* a, const EventListener* b) { return numberOf(a) > numberOf(b); });
}

// Numbers the nodes that own listeners in drawing order: children below local Z 0, the node,
// the other children. The root then renumbers them by global Z, lowest first, so a higher
// global Z outranks every node of a lower one.
void EventDispatcher::visitTarget(Node* node, bool isRootNode) {
    const Vector<Node*>& children = node->getChildren();
    const ssize_t count = children.size();
    ssize_t index = 0;
    for (; index < count; ++index) {
        Node* child = children.at(index);
        if (child == nullptr || child->getLocalZOrder() >= 0) {
            break;
        }
        visitTarget(child, false);
    }
    if (nodeListenersMap_.count(node) != 0) {
        globalZOrderNodeMap_[node->getGlobalZOrder()].push_back(node);
    }
    for (; index < count; ++index) {
        if (Node* child = children.at(index)) {
            visitTarget(child, false);
        }
    }

    if (!isRootNode) {
        return;
    }
    std::vector<float> globalZOrders;
    globalZOrders.reserve(globalZOrderNodeMap_.size());
    for (const auto& bucket : globalZOrderNodeMap_) {
        globalZOrders.push_back(bucket.first);
    }
    std::sort(globalZOrders.begin(), globalZOrders.end());
    for (float globalZOrder : globalZOrders) {
        for (Node* numbered : globalZOrderNodeMap_[globalZOrder]) {
            nodePriorityMap_[numbered] = ++nodePriorityIndex_;
        }
    }
    globalZOrderNodeMap_.clear();
}

} // namespace engine
