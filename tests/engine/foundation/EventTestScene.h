#pragma once
// Nodes for the event tests, and the scene of many touch listeners that the dispatch benchmark
// measures and a test checks.

#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/scene/Node.h"

#include <vector>

namespace eventtest {

/// The plainest concrete node.
class PlainNode : public engine::Node {
public:
    static PlainNode* create() {
        auto* node = new PlainNode();
        node->autorelease();
        return node;
    }
};

/// Adds `count` sibling nodes to `parent`, each with a one-by-one listener that claims every
/// touch without swallowing it and appends its node's index to `calls` on began and on ended.
/// The last node added is drawn on top, so its listener is called first.
inline std::vector<engine::Node*> addTouchListenerColumn(engine::Node* parent, int count, std::vector<int>* calls) {
    engine::EventDispatcher* dispatcher = parent->getEventDispatcher();
    std::vector<engine::Node*> nodes;
    for (int index = 0; index < count; ++index) {
        PlainNode* node = PlainNode::create();
        parent->addChild(node);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [calls, index](engine::Touch*, engine::Event*) {
            calls->push_back(index);
            return true;
        };
        listener->onTouchEnded = [calls, index](engine::Touch*, engine::Event*) { calls->push_back(index); };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        nodes.push_back(node);
    }
    return nodes;
}

} // namespace eventtest
