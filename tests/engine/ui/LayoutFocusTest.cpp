// Focus navigation: along a row or column (skipping widgets that refuse the focus, wrapping, and
// leaving at the ends through a looping ancestor), handed into a nested layout to the nearest or
// the farthest child, the pickers' distances, the focus event, and the focused widget's end.

#include "engine/foundation/EventFocus.h"
#include "engine/foundation/EventKeyboard.h"
#include "engine/foundation/EventListenerKeyboard.h"
#include "tests/engine/ui/LayoutFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace layouttest;
using Direction = Widget::FocusDirection;

/// Hears the focus event under its listener id; the engine has no listener class for it.
class FocusListener : public engine::EventListener {
public:
    static FocusListener* create(std::function<void(engine::EventFocus*)> heard) {
        auto* listener = new FocusListener();
        listener->init(Type::CUSTOM, "__en_focus_event",
                       [heard](engine::Event* event) { heard(static_cast<engine::EventFocus*>(event)); });
        listener->autorelease();
        return listener;
    }
    bool checkAvailable() override { return true; }
    FocusListener* clone() override { return nullptr; }
};

class LayoutFocusTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        dispatcher->addEventListenerWithSceneGraphPriority(FocusListener::create([this](engine::EventFocus* event) {
            changes.push_back(nameOf(event->getWidgetLosingFocus()) + ">" + nameOf(event->getWidgetGettingFocus()));
        }),
                                                           scene);
    }

    /// A named widget of no size at `position`: its centre is the point itself.
    static Widget* point(const std::string& name, const Vec2& position = Vec2::ZERO, bool focusEnabled = true) {
        Widget* widget = sizedWidget(Size::ZERO, Vec2::ZERO, position);
        widget->setName(name);
        widget->setFocusEnabled(focusEnabled);
        return widget;
    }

    static Layout* layoutOf(Layout::Type type, std::initializer_list<Widget*> children, bool wrap = false,
                            const Vec2& position = Vec2::ZERO) {
        Layout* layout = sizedLayout(type, Size(100, 100), position);
        layout->setWrapFocus(wrap);
        for (Widget* child : children) {
            layout->addChild(child);
        }
        return layout;
    }

    /// Gives `widget` the focus, and forgets the change.
    void focus(Widget* widget) {
        widget->postFocusChange(Widget::getFocusedWidget(), widget);
        changes.clear();
    }

    static std::string nameOf(const Widget* widget) { return widget != nullptr ? widget->getName() : "null"; }

    std::vector<std::string> changes;
};

TEST_F(LayoutFocusTest, FocusMovesAlongALayoutSkipsRefusersWrapsAndStaysAtTheEnds) {
    struct Case {
        Layout::Type type;
        const char* from;
        Direction direction;
        bool wrap;
        const char* to;
    };
    const Case cases[] = {
        // A column a, b (refuses the focus), c, d.
        {Layout::Type::VERTICAL, "a", Direction::DOWN, false, "c"},
        {Layout::Type::VERTICAL, "c", Direction::UP, false, "a"},
        {Layout::Type::VERTICAL, "c", Direction::DOWN, false, "d"},
        {Layout::Type::VERTICAL, "d", Direction::DOWN, false, "d"},
        {Layout::Type::VERTICAL, "d", Direction::DOWN, true, "a"},
        {Layout::Type::VERTICAL, "a", Direction::UP, false, "a"},
        {Layout::Type::VERTICAL, "a", Direction::UP, true, "d"},
        // Across a column: out of it, and nothing holds it beyond.
        {Layout::Type::VERTICAL, "c", Direction::LEFT, true, "c"},
        // The same children as a row.
        {Layout::Type::HORIZONTAL, "c", Direction::RIGHT, false, "d"},
        {Layout::Type::HORIZONTAL, "d", Direction::RIGHT, false, "d"},
        {Layout::Type::HORIZONTAL, "d", Direction::RIGHT, true, "a"},
        {Layout::Type::HORIZONTAL, "c", Direction::LEFT, false, "a"},
        {Layout::Type::HORIZONTAL, "a", Direction::DOWN, true, "a"},
        // A layout that arranges no row or column keeps the focus where it is.
        {Layout::Type::RELATIVE, "a", Direction::DOWN, true, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(static_cast<int>(c.direction)) + " wrap " +
                     std::to_string(c.wrap));
        Widget* widgets[] = {point("a"), point("b", Vec2::ZERO, false), point("c"), point("d")};
        scene->addChild(layoutOf(c.type, {widgets[0], widgets[1], widgets[2], widgets[3]}, c.wrap));
        Widget* from = widgets[c.from[0] - 'a'];
        focus(from);

        Widget* found = from->findNextFocusedWidget(c.direction, from);
        EXPECT_EQ(nameOf(found), c.to);
        EXPECT_EQ(nameOf(Widget::getFocusedWidget()), c.to);
        EXPECT_TRUE(found->isFocused());
        const std::vector<std::string> expected =
            c.from == std::string(c.to) ? std::vector<std::string>{} : std::vector<std::string>{std::string(c.from) + ">" + c.to};
        EXPECT_EQ(changes, expected);
        EXPECT_EQ(from->isFocused(), from == found);
    }
}

TEST_F(LayoutFocusTest, ASearchAmongOnlyRefusingWidgetsEndsWhereItStarted) {
    // After the last widget only a plain node: the search would go back to the first widget
    // before it, and round the refusing widgets for ever.
    Layout* column = layoutOf(Layout::Type::VERTICAL, {point("b", Vec2::ZERO, false), point("c", Vec2::ZERO, false)});
    column->addChild(eventtest::PlainNode::create());
    scene->addChild(column);
    EXPECT_EQ(column->findNextFocusedWidget(Direction::DOWN, column), column);
    EXPECT_EQ(column->findNextFocusedWidget(Direction::UP, column), column);
    EXPECT_TRUE(changes.empty());
}

TEST_F(LayoutFocusTest, FocusLeavesANestedColumnThroughItsParentAndWrapsOnlyWhereAnAncestorLoops) {
    // outer column: z, then an inner column a, d.
    struct Case {
        const char* from;
        Direction direction;
        bool outerWraps;
        const char* to;
    };
    const Case cases[] = {
        {"d", Direction::DOWN, true, "z"},   // past both ends: the looping outer column wraps
        {"d", Direction::DOWN, false, "d"},  // no layout above loops: it stays
        {"a", Direction::UP, false, "z"},    // out of the inner column, into the outer one
        {"z", Direction::DOWN, false, "a"},  // into the inner column, to its nearer end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " wrap " + std::to_string(c.outerWraps));
        Widget* z = point("z", Vec2(50, 350));
        Widget* a = point("a", Vec2(50, 150));
        Widget* d = point("d", Vec2(50, 50));
        scene->addChild(layoutOf(Layout::Type::VERTICAL, {z, layoutOf(Layout::Type::VERTICAL, {a, d})}, c.outerWraps));
        Widget* from = c.from[0] == 'z' ? z : c.from[0] == 'a' ? a : d;
        focus(from);
        EXPECT_EQ(nameOf(from->findNextFocusedWidget(c.direction, from)), c.to);
        EXPECT_EQ(nameOf(Widget::getFocusedWidget()), c.to);
    }
}

TEST_F(LayoutFocusTest, FocusHandedIntoANestedLayoutGoesToTheNearestOrTheFarthestChild) {
    // An inner column with p above q; a widget w level with q, on the inner column's left (the
    // focus comes in on the near side: nearest) or its right (it wraps in from beyond the far
    // side: farthest).
    struct Case {
        const char* name;
        bool innerFirst;
        Direction direction;
        const char* to;
    };
    const Case cases[] = {
        {"from the near side", false, Direction::RIGHT, "q"},
        {"wrapping in from the far side", true, Direction::RIGHT, "p"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget* p = point("p", Vec2(50, 150));
        Widget* q = point("q", Vec2(50, 50));
        Layout* inner = layoutOf(Layout::Type::VERTICAL, {p, q}, false, Vec2(c.innerFirst ? 0 : 200, 0));
        Widget* w = point("w", Vec2(c.innerFirst ? 300 : 50, 50));
        Layout* outer = Layout::create();
        outer->setLayoutType(Layout::Type::HORIZONTAL);
        outer->setWrapFocus(true);
        outer->addChild(c.innerFirst ? static_cast<Widget*>(inner) : w);
        outer->addChild(c.innerFirst ? w : static_cast<Widget*>(inner));
        scene->addChild(outer);
        focus(w);
        EXPECT_EQ(nameOf(w->findNextFocusedWidget(c.direction, w)), c.to);
        EXPECT_EQ(changes, std::vector<std::string>{std::string("w>") + c.to});
    }
}

TEST_F(LayoutFocusTest, PickersMeasureNestedLayoutsInWholePointsAndKeepTheFirstOfEquals) {
    // Distances from a base at the origin.
    Widget* base = point("base");
    scene->addChild(base);
    const auto nested = [](std::initializer_list<Widget*> children) {
        return layoutOf(Layout::Type::ABSOLUTE, children);
    };
    struct Case {
        const char* name;
        std::function<Layout*()> build;
        int nearest;
        int farthest;
    };
    const Case cases[] = {
        {"two children at one distance: the lower index",
         [&] { return nested({point("x", Vec2(10, 0)), point("y", Vec2(0, 10))}); }, 0, 0},
        // The nested layout's 10.2 and 10.9 both count as 10: nearer than 10.1, not farther than
        // 10.5.
        {"nested distances cut to whole points",
         [&] {
             return nested({point("plain", Vec2(10.1f, 0)),
                            nested({point("x", Vec2(10.9f, 0)), point("y", Vec2(0, 10.2f))}),
                            point("far", Vec2(10.5f, 0))});
         },
         1, 2},
        {"a child refusing the focus is not measured",
         [&] { return nested({point("x", Vec2(50, 0), false), point("y", Vec2(60, 0)), point("z", Vec2(70, 0))}); },
         1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout* layout = c.build();
        scene->addChild(layout);
        EXPECT_EQ(layout->nearestChildIndex(Direction::RIGHT, base), c.nearest);
        EXPECT_EQ(layout->farthestChildIndex(Direction::RIGHT, base), c.farthest);
        // The layout itself or no base: its first focus-enabled child; no direction: 0.
        EXPECT_EQ(layout->nearestChildIndex(Direction::RIGHT, layout), layout->firstFocusableChildIndex());
        EXPECT_EQ(layout->farthestChildIndex(Direction::RIGHT, nullptr), layout->firstFocusableChildIndex());
        EXPECT_EQ(layout->nearestChildIndex(static_cast<Direction>(4), base), 0);
    }

    // Beyond a 32-bit integer a distance is the integer's largest value; so is NaN.
    constexpr float kLargest = static_cast<float>(std::numeric_limits<std::int32_t>::max());
    Layout* far = nested({point("far", Vec2(1e10f, 0))});
    Layout* undefined = nested({point("nan", Vec2(std::nanf(""), 0))});
    scene->addChild(far);
    scene->addChild(undefined);
    EXPECT_EQ(far->nestedNearestDistance(base), kLargest);
    EXPECT_EQ(undefined->nestedNearestDistance(base), kLargest);
    EXPECT_EQ(undefined->nestedFarthestDistance(base), kLargest);
}

TEST_F(LayoutFocusTest, TheFocusEventCarriesEachChangeOnceAndNoneForNoChange) {
    Widget* a = point("a");
    Widget* b = point("b");
    Widget* c = point("c");
    for (Widget* widget : {a, b, c}) {
        scene->addChild(widget);
    }
    focus(a);
    a->postFocusChange(a, b);
    a->postFocusChange(b, b);
    // A losing widget without the focus stands for the one that has it.
    a->postFocusChange(c, a);
    EXPECT_EQ(changes, (std::vector<std::string>{"a>b", "b>a"}));
    EXPECT_FALSE(b->isFocused());
    EXPECT_EQ(Widget::getFocusedWidget(), a);
}

TEST_F(LayoutFocusTest, ANextFocusCallbackNamesTheWidgetOrFallsBackToTheSearch) {
    Widget* a = point("a");
    Widget* b = point("b");
    Widget* named = point("named");
    scene->addChild(layoutOf(Layout::Type::HORIZONTAL, {a, b}));
    scene->addChild(named);
    a->nextFocusCallback = [named](Direction direction) { return direction == Direction::UP ? named : nullptr; };
    focus(a);
    EXPECT_EQ(a->findNextFocusedWidget(Direction::RIGHT, a), b);
    focus(a);
    EXPECT_EQ(a->findNextFocusedWidget(Direction::UP, a), named);
    EXPECT_EQ(changes, std::vector<std::string>{"a>named"});
    EXPECT_EQ(Widget::getFocusedWidget(), named);
}

TEST_F(LayoutFocusTest, DestroyingTheFocusedWidgetClearsItAndEndsTheKeyController) {
    Widget* first = point("first");
    Widget* second = point("second");
    scene->addChild(first);
    scene->addChild(second);
    // The scene holds the only references from here on.
    frame();

    int keys = 0;
    auto* keyboard = engine::EventListenerKeyboard::create();
    keyboard->onKeyReleased = [&keys](engine::EventKeyboard::KeyCode, engine::Event*) { ++keys; };
    dispatcher->addEventListenerWithSceneGraphPriority(keyboard, scene);
    auto* controller = new Widget::FocusKeyController();
    controller->keyboardListener = keyboard;
    Widget::setFocusKeyController(controller);

    focus(first);
    // The controller starts where the focus is.
    EXPECT_EQ(controller->startWidget, first);

    engine::EventKeyboard key(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    dispatcher->dispatchEvent(&key);
    EXPECT_EQ(keys, 1);

    // An unfocused widget's end leaves both.
    scene->removeChild(second);
    EXPECT_EQ(Widget::getFocusedWidget(), first);
    EXPECT_EQ(Widget::getFocusKeyController(), controller);

    scene->removeChild(first);
    EXPECT_EQ(Widget::getFocusedWidget(), nullptr);
    EXPECT_EQ(Widget::getFocusKeyController(), nullptr);
    dispatcher->dispatchEvent(&key);
    EXPECT_EQ(keys, 1);
}

} // namespace
