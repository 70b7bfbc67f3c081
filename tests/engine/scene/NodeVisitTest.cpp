// The walk: draw order around the children, hidden subtrees, the dirty flags handed down and the
// model-view matrices they refresh, and normalized positions.

#include "NodeFixture.h"

#include "bench/NodeTree.h"
#include "engine/foundation/Director.h"

#include <algorithm>

namespace nodetest {
namespace {

using engine::Director;
using engine::Mat4;
using engine::Node;
using engine::Size;
using engine::Vec2;

class NodeVisitTest : public NodeTest {
protected:
    // Visits from the identity matrix with the given parent flags, using the director's renderer,
    // so no scene or frame is needed.
    void walk(Node* root, std::uint32_t flags = 0) { root->visit(director->getRenderer(), Mat4::IDENTITY, flags); }
};

// Children with z below 0 draw before the parent, in z order (-2, then -1). Z 0 and above draws
// after the parent.
TEST_F(NodeVisitTest, ChildrenBelowZeroDrawBeforeTheParentAndTheOthersAfterIt) {
    auto* parent = RecordingNode::create("parent", &log);
    parent->addChild(RecordingNode::create("z1", &log), 1);
    parent->addChild(RecordingNode::create("z-1", &log), -1);
    parent->addChild(RecordingNode::create("z0", &log), 0);
    parent->addChild(RecordingNode::create("z-2", &log), -2);
    walk(parent);
    EXPECT_EQ(log, (Log{"z-2:draw", "z-1:draw", "parent:draw", "z0:draw", "z1:draw"}));
}

// Nothing below a hidden node is drawn, even a visible child, while its sibling still draws.
TEST_F(NodeVisitTest, HiddenNodeHidesItsWholeSubtree) {
    auto* root = RecordingNode::create("root", &log);
    auto* hidden = RecordingNode::create("hidden", &log);
    root->addChild(hidden);
    hidden->addChild(RecordingNode::create("shown", &log));
    auto* sibling = RecordingNode::create("sibling", &log);
    root->addChild(sibling);
    hidden->setVisible(false);
    walk(root);
    EXPECT_EQ(log, (Log{"root:draw", "sibling:draw"}));
}

// The first walk marks every node dirty. The next one passes 0 because nothing changed. Moving one
// node sends the transform dirty bit to that node and its subtree only. below's world translation
// is (10 + 1, 20 + 2) = (11, 22), stored in m[12] and m[13].
TEST_F(NodeVisitTest, MovedNodeRefreshesItsSubtreeOnlyAndDrawsAtItsWorldTransform) {
    auto* root = RecordingNode::create("root", &log);
    auto* moved = RecordingNode::create("moved", &log);
    auto* below = RecordingNode::create("below", &log);
    auto* sibling = RecordingNode::create("sibling", &log);
    root->addChild(moved);
    moved->addChild(below);
    root->addChild(sibling);
    below->setPosition(1, 2);

    walk(root);
    EXPECT_EQ(below->lastDrawFlags & Node::FLAGS_TRANSFORM_DIRTY, Node::FLAGS_TRANSFORM_DIRTY) << "first walk";
    walk(root);
    EXPECT_EQ(root->lastDrawFlags, 0u);
    EXPECT_EQ(below->lastDrawFlags, 0u) << "nothing changed since the last walk";

    moved->setPosition(10, 20);
    walk(root);
    EXPECT_EQ(root->lastDrawFlags, 0u);
    EXPECT_EQ(moved->lastDrawFlags, Node::FLAGS_TRANSFORM_DIRTY);
    EXPECT_EQ(below->lastDrawFlags, Node::FLAGS_TRANSFORM_DIRTY) << "the dirty bit travels down";
    EXPECT_EQ(sibling->lastDrawFlags, 0u);
    EXPECT_EQ(below->lastDrawTransform.m[12], 11.0f);
    EXPECT_EQ(below->lastDrawTransform.m[13], 22.0f);

    // Showing a node that was hidden while its ancestors changed refreshes it.
    moved->setVisible(false);
    // The walk while hidden skips the subtree, so the refresh falls to the walk after it is shown
    // again.
    walk(root);
    moved->setVisible(true);
    walk(root);
    EXPECT_EQ(moved->lastDrawFlags, Node::FLAGS_TRANSFORM_DIRTY);
}

// The normalized position is turned into a position only during a walk, from the parent's content
// size at that time. (0.5, 0.5) of 200 by 100 gives (100, 50), and after the resize to 400 wide it
// gives (200, 50).
TEST_F(NodeVisitTest, NormalizedPositionFollowsTheParentsContentSizeAtEachWalk) {
    auto* parent = RecordingNode::create("parent", &log);
    auto* child = RecordingNode::create("child", &log);
    parent->setContentSize(Size(200, 100));
    parent->addChild(child);
    child->setNormalizedPosition(Vec2(0.5f, 0.5f));
    EXPECT_EQ(child->getPosition(), Vec2(0, 0)) << "computed by the walk";
    walk(parent);
    EXPECT_EQ(child->getPosition(), Vec2(100, 50));
    parent->setContentSize(Size(400, 100));
    walk(parent);
    EXPECT_EQ(child->getPosition(), Vec2(200, 50));
    EXPECT_EQ(child->lastDrawTransform.m[12], 200.0f);
}

// The argument-free visit() starts from the model-view stack's top and must restore the stack. The
// draw receives top times the node's own transform.
TEST_F(NodeVisitTest, WalkLeavesTheModelviewStackAsItFoundIt) {
    auto* root = RecordingNode::create("root", &log);
    root->addChild(RecordingNode::create("child", &log));
    root->setPosition(3, 4);
    const Mat4 top = director->getMatrix(Director::MatrixStackType::MODELVIEW);
    root->visit();
    const Mat4 expected = top * root->getNodeToParentTransform();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(director->getMatrix(Director::MatrixStackType::MODELVIEW).m[i], top.m[i]) << i;
        EXPECT_FLOAT_EQ(root->lastDrawTransform.m[i], expected.m[i]) << "visit() starts from the stack's top " << i;
    }
}

// Counts the node and all below it, and records the deepest depth reached (root at 0) in maxDepth.
int countNodes(const Node* node, int depth, int* maxDepth) {
    *maxDepth = std::max(*maxDepth, depth);
    int count = 1;
    for (const Node* child : node->getChildren()) {
        count += countNodes(child, depth + 1, maxDepth);
    }
    return count;
}

// The benchmark tree must hold kNodeCount nodes, which must be 10000, with the deepest node four
// levels below the root.
TEST_F(NodeVisitTest, BenchmarkTreeHasTenThousandNodesFourLevelsBelowTheRoot) {
    Node* root = benchtree::buildTree();
    int depth = 0;
    EXPECT_EQ(countNodes(root, 0, &depth), benchtree::kNodeCount);
    EXPECT_EQ(benchtree::kNodeCount, 10000);
    EXPECT_EQ(depth, 4);
}

} // namespace
} // namespace nodetest
