#pragma once
// The node tree the visit benchmark walks, built by one function shared with the test that
// checks its shape: a root with 9 children, each of the next three levels 10 children per node,
// 10,000 nodes in all, four levels below the root.

#include "engine/scene/Node.h"

#include <new>

namespace benchtree {

/// Branching per level below the root.
constexpr int kBranching[] = {9, 10, 10, 10};
constexpr int kNodeCount = 1 + 9 + 90 + 900 + 9000;

/// A plain node with nothing to draw.
class TreeNode : public engine::Node {
public:
    static TreeNode* create() {
        auto* node = new (std::nothrow) TreeNode();
        if (node != nullptr) {
            node->autorelease();
        }
        return node;
    }
};

inline void addLevels(engine::Node* parent, int level) {
    if (level == static_cast<int>(sizeof(kBranching) / sizeof(kBranching[0]))) {
        return;
    }
    for (int i = 0; i < kBranching[level]; ++i) {
        TreeNode* child = TreeNode::create();
        child->setPosition(static_cast<float>(i), static_cast<float>(level));
        child->setContentSize(engine::Size(10, 10));
        child->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Every other level has a child drawn below its parent, so both draw-order loops run.
        parent->addChild(child, (level % 2 == 0 && i == 0) ? -1 : 0);
        addLevels(child, level + 1);
    }
}

/// The root of a new tree, autoreleased like its nodes (the parents retain the children).
inline engine::Node* buildTree() {
    engine::Node* root = TreeNode::create();
    addLevels(root, 0);
    return root;
}

} // namespace benchtree
