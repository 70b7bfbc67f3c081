// The layout container without drawing: the parameters it gives its children, arranging only
// when something moved them, the scissor rectangle cut by clipping ancestors, and the object
// factory's "Layout".

#include "engine/foundation/ObjectFactory.h"
#include "tests/engine/ui/LayoutFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace layouttest;
using engine::Rect;

class LayoutTest : public widgettest::WidgetTest {};

::testing::AssertionResult sameRect(const Rect& actual, const Rect& expected) {
    if (actual.equals(expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.origin.x << ", " << actual.origin.y << ", "
                                         << actual.size.width << ", " << actual.size.height << "), expected ("
                                         << expected.origin.x << ", " << expected.origin.y << ", "
                                         << expected.size.width << ", " << expected.size.height << ")";
}

TEST_F(LayoutTest, WidgetChildrenGetTheParameterTheLayoutTypeNeeds) {
    Layout* layout = Layout::create();
    Widget* plain = Widget::create();
    layout->addChild(plain);
    EXPECT_EQ(plain->getLayoutParameter(), nullptr);

    layout->setLayoutType(Layout::Type::VERTICAL);
    LinearLayoutParameter* linear = linearOf(plain);
    ASSERT_NE(linear, nullptr);
    // A parameter of the right kind is kept, with its settings.
    linear->setMargin(Margin(1, 2, 3, 4));
    layout->setLayoutType(Layout::Type::HORIZONTAL);
    EXPECT_EQ(linearOf(plain), linear);

    Widget* added = Widget::create();
    layout->addChild(added, 3, "added");
    EXPECT_NE(linearOf(added), nullptr);

    layout->setLayoutType(Layout::Type::RELATIVE);
    EXPECT_NE(relativeOf(plain), nullptr);
    EXPECT_NE(relativeOf(added), nullptr);
    // The widget keeps one parameter per kind: its linear one is still filed.
    plain->setLayoutParameter(linear);
    EXPECT_EQ(linearOf(plain)->getMargin(), Margin(1, 2, 3, 4));
}

TEST_F(LayoutTest, ChildrenAreArrangedAtTheNextVisitOnlyAfterSomethingMovedThem) {
    Layout* row = sizedLayout(Layout::Type::HORIZONTAL, Size(200, 100));
    scene->addChild(row);
    Widget* first = sizedWidget(Size(20, 10), Vec2::ZERO);
    row->addChild(first);
    frame();
    EXPECT_TRUE(near(first->getPosition(), Vec2(0, 90)));

    // Moved by hand, it stays: nothing asked for an arrangement.
    first->setPosition(Vec2(50, 50));
    frame();
    EXPECT_TRUE(near(first->getPosition(), Vec2(50, 50)));

    struct Change {
        const char* name;
        std::function<void()> apply;
        Vec2 position;
    };
    const Change changes[] = {
        {"a child added", [&] { row->addChild(sizedWidget(Size(5, 5))); }, Vec2(0, 90)},
        {"a new size", [&] { row->setContentSize(Size(200, 60)); }, Vec2(0, 50)},
        {"a child removed", [&] { row->removeChild(row->getChildren().back()); }, Vec2(0, 50)},
        {"forced", [&] { row->forceDoLayout(); }, Vec2(0, 50)},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        first->setPosition(Vec2(50, 50));
        change.apply();
        frame();
        EXPECT_TRUE(near(first->getPosition(), change.position));
    }
}

TEST_F(LayoutTest, ScissorRectangleIsCutByTheNearestClippingLayoutNeverBelowNothing) {
    // A clipping layout covering (100, 100) to (200, 200) of the world; a 50 x 50 layout in it.
    struct Case {
        const char* name;
        Vec2 position;  // in the clipping layout
        Rect expected;
    };
    const Case cases[] = {
        {"inside", Vec2(10, 10), Rect(110, 110, 50, 50)},
        {"starting below: its bottom where the parent's begins", Vec2(10, -20), Rect(110, 100, 50, 30)},
        {"past the left", Vec2(-30, 10), Rect(100, 110, 20, 50)},
        {"past the right and the top", Vec2(80, 70), Rect(180, 170, 20, 30)},
        {"wholly to the right", Vec2(150, 10), Rect(250, 110, 0, 50)},
        {"wholly below", Vec2(10, -80), Rect(110, 100, 50, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout* clipping = sizedLayout(Layout::Type::ABSOLUTE, Size(100, 100), Vec2(100, 100));
        clipping->setClippingType(Layout::ClippingType::SCISSOR);
        clipping->setClippingEnabled(true);
        scene->addChild(clipping);
        Layout* inner = sizedLayout(Layout::Type::ABSOLUTE, Size(50, 50), c.position);
        clipping->addChild(inner);
        EXPECT_TRUE(sameRect(inner->clippingRect(), c.expected));
    }

    // Without a clipping layout above (a plain node stops the search), the layout's own
    // rectangle, scaled with it.
    Layout* clipping = sizedLayout(Layout::Type::ABSOLUTE, Size(10, 10));
    clipping->setClippingType(Layout::ClippingType::SCISSOR);
    clipping->setClippingEnabled(true);
    scene->addChild(clipping);
    engine::Node* plain = eventtest::PlainNode::create();
    plain->setScale(2);
    clipping->addChild(plain);
    Layout* inner = sizedLayout(Layout::Type::ABSOLUTE, Size(50, 40), Vec2(10, 20));
    plain->addChild(inner);
    EXPECT_TRUE(sameRect(inner->clippingRect(), Rect(20, 40, 100, 80)));
}

TEST_F(LayoutTest, ScissorRectangleOfAnAnchoredLayoutIsWhereItsContentLies) {
    // Anchored at its centre at (100, 100): its content covers (75, 80) to (125, 120).
    Layout* layout = sizedLayout(Layout::Type::ABSOLUTE, Size(50, 40), Vec2(100, 100));
    layout->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    scene->addChild(layout);
    EXPECT_TRUE(sameRect(layout->clippingRect(), Rect(75, 80, 50, 40)));
}

TEST_F(LayoutTest, TheObjectFactoryMakesALayoutForItsName) {
    engine::Ref* made = engine::ObjectFactory::getInstance()->createObject("Layout");
    auto* layout = dynamic_cast<Layout*>(made);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getDescription(), "Layout");
    EXPECT_TRUE(layout->getContentSize().equals(Size::ZERO));
    EXPECT_TRUE(layout->getAnchorPoint().equals(Vec2::ZERO));
    EXPECT_EQ(layout->getLayoutType(), Layout::Type::ABSOLUTE);
}

} // namespace
