// The colour and opacity cascade from parents that cascade to their children.

#include "NodeFixture.h"

namespace nodetest {
namespace {

using engine::Color3B;

TEST_F(NodeTest, CascadingOpacityMultipliesDownTheTreeAndTruncates) {
    auto* parent = RecordingNode::create("parent", &log);
    auto* child = RecordingNode::create("child", &log);
    auto* grandchild = RecordingNode::create("grandchild", &log);
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setCascadeOpacityEnabled(true);
    // The child shows 255 * 128 / 255 = 128.
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    // Only a parent that cascades passes its opacity on, so the child, which does not cascade,
    // leaves the grandchild at its own 255.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "the child does not cascade";

    child->setOpacity(128);
    EXPECT_EQ(child->getOpacity(), 128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64) << "128 * 128 / 255 = 64.25";

    // The child now cascades its displayed 64, not its own 128, to the grandchild.
    child->setCascadeOpacityEnabled(true);
    grandchild->setOpacity(200);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 50) << "200 * 64 / 255 = 50.2";

    auto* late = RecordingNode::create("late", &log);
    parent->addChild(late);
    // The parent's opacity was set before this child joined, yet the child picks it up when it is
    // added.
    EXPECT_EQ(late->getDisplayedOpacity(), 128) << "a cascading parent pushes into a new child";
    // At least one colour update reached the new child when it was added.
    EXPECT_GT(late->colorUpdates, 0);
}

TEST_F(NodeTest, TurningOpacityCascadeOffResetsChildrenAndTheNodeToTheirOwnValues) {
    auto* grandparent = RecordingNode::create("grandparent", &log);
    auto* parent = RecordingNode::create("parent", &log);
    auto* child = RecordingNode::create("child", &log);
    grandparent->addChild(parent);
    parent->addChild(child);
    grandparent->setCascadeOpacityEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    grandparent->setOpacity(102);
    child->setOpacity(200);
    EXPECT_EQ(parent->getDisplayedOpacity(), 102);
    // The parent shows 102 and passes it on: 200 * 102 / 255 = 80 exactly.
    EXPECT_EQ(child->getDisplayedOpacity(), 80);

    // Turning the cascade off resets the child's displayed value, and also resets the node's own
    // displayed value.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(parent->getDisplayedOpacity(), 255) << "back to its own value";
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
}

TEST_F(NodeTest, CascadingColourMultipliesEachChannelAndTurningItOffKeepsTheNodesOwn) {
    auto* grandparent = RecordingNode::create("grandparent", &log);
    auto* parent = RecordingNode::create("parent", &log);
    auto* child = RecordingNode::create("child", &log);
    grandparent->addChild(parent);
    parent->addChild(child);
    grandparent->setCascadeColorEnabled(true);
    parent->setCascadeColorEnabled(true);
    grandparent->setColor(Color3B(128, 255, 0));
    parent->setColor(Color3B(255, 128, 255));
    child->setColor(Color3B(100, 100, 100));
    // Channel by channel: 255 * 128 / 255 = 128, 128 * 255 / 255 = 128, and 255 * 0 / 255 = 0.
    EXPECT_EQ(parent->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(50, 50, 0)) << "100 * 128 / 255 = 50.2";
    EXPECT_EQ(child->getColor(), Color3B(100, 100, 100));

    parent->setCascadeColorEnabled(false);
    // Once the parent stops cascading, the child shows its own colour again.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 100, 100));
    EXPECT_EQ(parent->getDisplayedColor(), Color3B(128, 128, 0)) << "unlike opacity, the node's own stays";
}

} // namespace
} // namespace nodetest
