// Widgets taking touches: which touches they claim (hits, disabled and hidden ancestors,
// clipping ancestors), the events and press looks a touch gives, what the parent widget hears,
// and a callback that drops the last reference to its widget.

#include "engine/scene/Scene.h"
#include "tests/engine/ui/WidgetFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::EventTouch;
using engine::Node;
using engine::Size;
using engine::Vec2;
using widgettest::Calls;
using widgettest::RecordingWidget;
using widgettest::WidgetTest;

struct Step {
    EventTouch::EventCode code;
    float x;
    float y;
};

constexpr auto kBegan = EventTouch::EventCode::BEGAN;
constexpr auto kMoved = EventTouch::EventCode::MOVED;
constexpr auto kEnded = EventTouch::EventCode::ENDED;
constexpr auto kCancelled = EventTouch::EventCode::CANCELLED;

TEST_F(WidgetTest, TouchesGiveEventsAndLooksByWhereTheFingerWasAtItsLastMove) {
    // Where the widget stands in the tree; returns the node to add to the scene.
    using Arrange = std::function<Node*(RecordingWidget* widget, Calls* calls)>;
    const Arrange alone = [](RecordingWidget* widget, Calls*) { return widget; };
    const auto under = [](Node* parent, Node* child) {
        parent->addChild(child);
        return parent;
    };
    const auto plainNode = [] {
        Node* node = eventtest::PlainNode::create();
        node->setContentSize(Size(1280, 960));
        return node;
    };
    const auto parentWidget = [](Calls* calls, bool enabled) {
        RecordingWidget* parent = RecordingWidget::create("parent", calls);
        parent->setContentSize(Size(1280, 960));
        parent->setAnchorPoint(Vec2::ZERO);
        parent->setEnabled(enabled);
        return parent;
    };
    struct Case {
        const char* name;
        Arrange arrange;
        std::vector<Step> steps;
        Calls expected;
    };
    const Case cases[] = {
        {"a tap", alone, {{kBegan, 300, 200}, {kEnded, 300, 200}}, {"w:pressed", "w:BEGAN", "w:normal", "w:ENDED"}},
        {"off and back on before the release",
         alone,
         {{kBegan, 300, 200}, {kMoved, 500, 200}, {kMoved, 320, 210}, {kEnded, 320, 210}},
         {"w:pressed", "w:BEGAN", "w:normal", "w:MOVED", "w:pressed", "w:MOVED", "w:normal", "w:ENDED"}},
        {"off and released there",
         alone,
         {{kBegan, 300, 200}, {kMoved, 500, 200}, {kEnded, 500, 200}},
         {"w:pressed", "w:BEGAN", "w:normal", "w:MOVED", "w:CANCELED"}},
        // The end point itself is not tested: no move took the finger off.
        {"released off without a move off", alone, {{kBegan, 300, 200}, {kEnded, 900, 900}},
         {"w:pressed", "w:BEGAN", "w:normal", "w:ENDED"}},
        {"cancelled", alone, {{kBegan, 300, 200}, {kCancelled, 300, 200}},
         {"w:pressed", "w:BEGAN", "w:normal", "w:CANCELED"}},
        {"outside", alone, {{kBegan, 245, 200}, {kEnded, 300, 200}}, {}},
        {"disabled",
         [](RecordingWidget* widget, Calls*) {
             widget->setEnabled(false);
             return widget;
         },
         {{kBegan, 300, 200}, {kEnded, 300, 200}},
         {}},
        {"under a hidden grandparent",
         [&](RecordingWidget* widget, Calls*) {
             Node* grandparent = plainNode();
             grandparent->setVisible(false);
             return under(grandparent, under(plainNode(), widget));
         },
         {{kBegan, 300, 200}, {kEnded, 300, 200}},
         {}},
        {"under a disabled parent widget",
         [&](RecordingWidget* widget, Calls* calls) { return under(parentWidget(calls, false), widget); },
         {{kBegan, 300, 200}, {kEnded, 300, 200}},
         {}},
        // The ancestor search skips the grandparent when the parent is no widget.
        {"under a plain node under a disabled widget",
         [&](RecordingWidget* widget, Calls* calls) {
             return under(parentWidget(calls, false), under(plainNode(), widget));
         },
         {{kBegan, 300, 200}, {kEnded, 300, 200}},
         {"w:pressed", "w:BEGAN", "w:normal", "w:ENDED"}},
        // The parent hears BEGAN, MOVED and ENDED before the widget reports them; not CANCELED.
        {"under an enabled parent widget",
         [&](RecordingWidget* widget, Calls* calls) { return under(parentWidget(calls, true), widget); },
         {{kBegan, 300, 200}, {kMoved, 310, 200}, {kEnded, 310, 200}},
         {"w:pressed", "parent:heard BEGAN", "w:BEGAN", "parent:heard MOVED", "w:MOVED", "parent:heard ENDED",
          "w:normal", "w:ENDED"}},
        {"cancelled under an enabled parent widget",
         [&](RecordingWidget* widget, Calls* calls) { return under(parentWidget(calls, true), widget); },
         {{kBegan, 300, 200}, {kCancelled, 300, 200}},
         {"w:pressed", "parent:heard BEGAN", "w:BEGAN", "w:normal", "w:CANCELED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWidget* widget = makeWidget("w");
        Node* root = c.arrange(widget, &calls);
        scene->addChild(root);
        taken();
        for (const Step& step : c.steps) {
            place(step.x, step.y);
            touch(step.code);
        }
        EXPECT_EQ(taken(), c.expected);
        EXPECT_FALSE(widget->isHighlighted());
        scene->removeChild(root);
    }
}

TEST_F(WidgetTest, ClippingAncestorsLimitWhereTheWidgetIsHit) {
    // A clipping widget covering x 0..280 holds the widget (x 250..350) through a plain widget.
    RecordingWidget* clipper = RecordingWidget::create("clipper", &calls, true);
    clipper->setAnchorPoint(Vec2::ZERO);
    clipper->setContentSize(Size(280, 960));
    RecordingWidget* middle = RecordingWidget::create("middle", &calls);
    middle->setAnchorPoint(Vec2::ZERO);
    middle->setContentSize(Size(1280, 960));
    RecordingWidget* widget = makeWidget("w");
    middle->addChild(widget);
    clipper->addChild(middle);
    scene->addChild(clipper);

    struct Case {
        float x;
        bool hit;
    };
    for (const Case c : {Case{260, true}, Case{275, true}, Case{285, false}, Case{300, false}}) {
        SCOPED_TRACE(c.x);
        place(c.x, 200);
        touch(kBegan);
        EXPECT_EQ(widget->isTouchHit(), c.hit);
        EXPECT_TRUE(widget->isClippedByAncestor());
        touch(kEnded);
    }
}

TEST_F(WidgetTest, CallbackThatDropsTheLastReferenceDoesNotDestroyTheWidgetMidCall) {
    RecordingWidget* widget = makeWidget("w");
    bool destroyed = false;
    widget->destroyed = &destroyed;
    scene->addChild(widget);
    // The scene's reference is the only one left once the pool is drained.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    bool aliveAfterRemoval = false;
    widget->addTouchEventListener([&](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) {
            static_cast<Node*>(sender)->removeFromParent();
            aliveAfterRemoval = !destroyed;
        }
    });
    place(300, 200);
    touch(kBegan);
    touch(kEnded);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(destroyed);
}

// A touch's location comes through the projection with a rounding error, so the edges are
// tested on the hit test itself, with world points.
TEST_F(WidgetTest, HitTestIncludesEveryEdgeOfTheContentRectangle) {
    RecordingWidget* widget = makeWidget("w");
    scene->addChild(widget);
    struct Case {
        Vec2 point;
        bool hit;
    };
    const Case cases[] = {
        {Vec2(250, 175), true},  {Vec2(350, 225), true},  {Vec2(250, 225), true},
        {Vec2(350, 175), true},  {Vec2(249.9f, 200), false}, {Vec2(300, 225.1f), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(widget->hitTest(c.point), c.hit) << c.point.x << ", " << c.point.y;
    }
}

} // namespace
