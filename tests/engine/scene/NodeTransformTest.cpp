// Node-to-parent and world transforms, point conversions and bounding boxes, checked against
// figures computed by hand.

#include "NodeFixture.h"

#include <cmath>

namespace nodetest {
namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::Vec3;

// Absolute tolerance for every float comparison in this file.
constexpr float kTolerance = 1e-4f;

// Compares both components, labelling any failure with `what`.
void expectNear(const Vec2& actual, const Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

// Scale 2 makes the content 80 by 40. The anchor (0.5, 0.5) sits on the position (100, 50), so the
// origin is (100 - 40, 50 - 20) = (60, 30).
TEST_F(NodeTest, BoundingBoxCentresTheScaledContentOnTheAnchor) {
    auto* node = RecordingNode::create("n", &log);
    node->setPosition(100, 50);
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setScale(2);
    const Rect box = node->getBoundingBox();
    EXPECT_TRUE(box.equals(Rect(60, 30, 80, 40))) << box.origin.x << "," << box.origin.y << " " << box.size.width
                                                  << "x" << box.size.height;
}

// With the anchor ignored, at scale 1 the local corner lands on the position. At scale 2 the
// unscaled anchor offset (20, 10) is added and the scaled one (40, 20) taken away: (100 + 20 - 40,
// 50 + 10 - 20) = (80, 40).
TEST_F(NodeTest, IgnoringTheAnchorPutsTheUnscaledAnchorOnThePositionAndTakesTheScaledOneAway) {
    auto* node = RecordingNode::create("n", &log);
    node->setPosition(100, 50);
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setIgnoreAnchorPointForPosition(true);
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(100, 50), "scale 1: corner on the position");
    node->setScale(2);
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(80, 40), "scale 2");
}

// Every case places the anchor on the world origin, so each expected point is just the transformed
// offset from the anchor. Positive rotation turns clockwise: (1, 0) goes to (0, -1). Rotation skew
// X 30 tilts the y axis to (sin 30, cos 30) = (0.5, sin60).
TEST_F(NodeTest, RotationsSkewsAndScalesMapLocalPointsAroundTheAnchor) {
    struct Case {
        const char* what;
        std::function<void(Node*)> setUp;
        Vec2 local;  // relative to the anchor, which sits on the position (0, 0)
        Vec2 expected;
    };
    // sin 60 = cos 30 ≈ 0.866.
    const float sin60 = std::sqrt(3.0f) / 2;
    const Case cases[] = {
        {"rotation 90 turns clockwise", [](Node* n) { n->setRotation(90); }, Vec2(1, 0), Vec2(0, -1)},
        {"rotation 90, vertical axis", [](Node* n) { n->setRotation(90); }, Vec2(0, 1), Vec2(1, 0)},
        {"rotation skew X tilts the vertical axis", [](Node* n) { n->setRotationSkewX(30); }, Vec2(0, 1),
         Vec2(0.5f, sin60)},
        {"rotation skew X leaves the horizontal axis", [](Node* n) { n->setRotationSkewX(30); }, Vec2(1, 0),
         Vec2(1, 0)},
        {"rotation skew Y tilts the horizontal axis", [](Node* n) { n->setRotationSkewY(30); }, Vec2(1, 0),
         Vec2(sin60, -0.5f)},
        {"skew X 45 shears x by y", [](Node* n) { n->setSkewX(45); }, Vec2(0, 1), Vec2(1, 1)},
        {"skew Y 45 shears y by x", [](Node* n) { n->setSkewY(45); }, Vec2(1, 0), Vec2(1, 1)},
        {"scale X and Y", [](Node* n) { n->setScale(2, 3); }, Vec2(1, 1), Vec2(2, 3)},
        {"scale then rotation", [](Node* n) { n->setScale(2); n->setRotation(180); }, Vec2(1, 1), Vec2(-2, -2)},
    };
    for (const Case& c : cases) {
        // Content (10, 10) anchored in the middle: the anchor is local point (5, 5).
        auto* node = RecordingNode::create("n", &log);
        node->setContentSize(Size(10, 10));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        c.setUp(node);
        expectNear(node->convertToWorldSpace(Vec2(5, 5) + c.local), c.expected, c.what);
        // The anchor itself must map to the position (0, 0) whatever the setup, so every transform
        // here turns around the anchor.
        expectNear(node->convertToWorldSpace(Vec2(5, 5)), Vec2(0, 0), c.what);
    }
}

TEST_F(NodeTest, ConversionsFollowTheParentChainBothWays) {
    auto* parent = RecordingNode::create("parent", &log);
    auto* child = RecordingNode::create("child", &log);
    auto* grandchild = RecordingNode::create("grandchild", &log);
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->setRotation(90);
    child->setPosition(10, 0);
    child->setScale(0.5f);
    grandchild->setPosition(4, 0);
    parent->addChild(child);
    child->addChild(grandchild);

    // Child (1, 0) -> parent (10.5, 0) -> scaled (21, 0) -> turned (0, -21) -> moved (100, 79).
    expectNear(child->convertToWorldSpace(Vec2(1, 0)), Vec2(100, 79), "child to world");
    // Grandchild origin -> child (4, 0) -> parent (12, 0) -> (24, 0) -> (0, -24) -> (100, 76).
    expectNear(grandchild->convertToWorldSpace(Vec2(0, 0)), Vec2(100, 76), "grandchild to world");
    // The inverse path must undo the chain above exactly, giving the local points back.
    expectNear(grandchild->convertToNodeSpace(Vec2(100, 76)), Vec2(0, 0), "world to grandchild");
    expectNear(child->convertToNodeSpace(Vec2(100, 79)), Vec2(1, 0), "world to child");

    // The affine form of the world transform must give the same point as the matrix path for a
    // point other than the origin.
    const engine::AffineTransform affine = grandchild->getNodeToWorldAffineTransform();
    expectNear(engine::pointApplyAffineTransform(Vec2(1, 0), affine), grandchild->convertToWorldSpace(Vec2(1, 0)),
               "affine and matrix world transforms agree");
    const engine::AffineTransform inverse = grandchild->getWorldToNodeAffineTransform();
    expectNear(engine::pointApplyAffineTransform(Vec2(100, 76), inverse), Vec2(0, 0), "affine inverse");

    // A change anywhere on the chain shows at once: transforms are rebuilt when asked for.
    parent->setRotation(0);
    // With no rotation the grandchild origin goes (4, 0) * 0.5 + (10, 0) = (12, 0), then * 2 =
    // (24, 0), then + (100, 100) = (124, 100).
    expectNear(grandchild->convertToWorldSpace(Vec2(0, 0)), Vec2(124, 100), "after the parent turned back");
}

TEST_F(NodeTest, ExplicitAndAdditionalTransformsApply) {
    auto* node = RecordingNode::create("n", &log);
    node->setPosition(10, 0);
    engine::Mat4 shift;
    engine::Mat4::createTranslation(3, 0, 0, &shift);
    node->setAdditionalTransform(&shift);
    // The additional transform is applied after the node's own, so the translation 3 adds to the
    // position 10.
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(13, 0), "additional transform after the node's");
    node->setAdditionalTransform(nullptr);
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(10, 0), "additional transform off");

    engine::Mat4 explicitTransform;
    engine::Mat4::createTranslation(7, 7, 0, &explicitTransform);
    // A transform set by hand replaces the one built from properties: the world origin becomes (7,
    // 7) even though the position is still (10, 0).
    node->setNodeToParentTransform(explicitTransform);
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(7, 7), "set transform used as is");
    // The cached inverse follows the set transform, so its x translation is -7.
    EXPECT_NEAR(node->getParentToNodeAffineTransform().tx, -7, kTolerance) << "its inverse is rebuilt";
    node->setPosition(1, 1);
    // Setting a property rebuilds the transform from properties and discards the one set by hand.
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(1, 1), "a property change rebuilds it");
}

// Euler angles (30, 20, 40) go through the quaternion and back to a second node within 1e-3
// degrees. Both nodes must then map points the same way.
TEST_F(NodeTest, EulerAnglesAndQuaternionStayInStep) {
    auto* source = RecordingNode::create("source", &log);
    source->setRotation3D(Vec3(30, 20, 40));
    auto* copy = RecordingNode::create("copy", &log);
    copy->setRotationQuat(source->getRotationQuat());
    const Vec3 angles = copy->getRotation3D();
    EXPECT_NEAR(angles.x, 30, 1e-3);
    EXPECT_NEAR(angles.y, 20, 1e-3);
    EXPECT_NEAR(angles.z, 40, 1e-3);
    // After a quaternion is set, the two rotation skews hold the same value.
    EXPECT_EQ(copy->getRotationSkewX(), copy->getRotationSkewY());
    expectNear(copy->convertToWorldSpace(Vec2(1, 2)), source->convertToWorldSpace(Vec2(1, 2)), "same transform");
}

} // namespace
} // namespace nodetest
