// Widget properties: size and position against the parent (absolute and as fractions, a parent
// of no size included), flips by the sign of the scale, clones with their widget children and
// layout parameters, and the focused widget.

#include "engine/foundation/AutoreleasePool.h"
#include "engine/ui/LayoutParameter.h"
#include "tests/engine/ui/WidgetFixture.h"

#include <gtest/gtest.h>

#include <new>

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::LayoutParameter;
using engine::ui::Margin;
using engine::ui::Widget;
using widgettest::RecordingWidget;
using widgettest::WidgetTest;

/// The smallest kind of layout parameter: the base's margin and nothing else.
class PlainParameter : public LayoutParameter {
public:
    static PlainParameter* create(Type type) {
        auto* parameter = new (std::nothrow) PlainParameter(type);
        if (parameter != nullptr) {
            parameter->autorelease();
        }
        return parameter;
    }
    LayoutParameter* createCloneInstance() override { return create(getType()); }

private:
    explicit PlainParameter(Type type) : LayoutParameter(type) {}
};

TEST_F(WidgetTest, SizeAndPositionFollowTheParentAbsolutelyOrAsFractions) {
    struct Case {
        const char* name;
        Size parentSize;
        Widget::SizeType sizeType;
        Widget::PositionType positionType;
        // After the parent grows to twice its size:
        Size size;
        Vec2 position;
        Vec2 sizePercent;
        Vec2 positionPercent;
    };
    const Case cases[] = {
        {"absolute", Size(200, 100), Widget::SizeType::ABSOLUTE, Widget::PositionType::ABSOLUTE, Size(50, 20),
         Vec2(100, 50), Vec2(0.125f, 0.1f), Vec2(0.25f, 0.25f)},
        {"as fractions", Size(200, 100), Widget::SizeType::PERCENT, Widget::PositionType::PERCENT, Size(100, 40),
         Vec2(200, 100), Vec2(0.25f, 0.2f), Vec2(0.5f, 0.5f)},
        // A parent without area gives fractions of 0, never a division by zero.
        {"parent of no size", Size(0, 100), Widget::SizeType::ABSOLUTE, Widget::PositionType::ABSOLUTE,
         Size(50, 20), Vec2(100, 50), Vec2(0, 0.1f), Vec2(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWidget* parent = RecordingWidget::create("parent", &calls);
        parent->ignoreContentAdaptWithSize(false);
        parent->setContentSize(c.parentSize);
        scene->addChild(parent);
        RecordingWidget* child = RecordingWidget::create("child", &calls);
        child->ignoreContentAdaptWithSize(false);
        parent->addChild(child);
        child->setContentSize(Size(50, 20));
        child->setPosition(Vec2(100, 50));
        child->setSizeType(c.sizeType);
        child->setPositionType(c.positionType);

        parent->setContentSize(Size(c.parentSize.width * 2, c.parentSize.height * 2));
        EXPECT_TRUE(child->getContentSize().equals(c.size));
        EXPECT_TRUE(child->getPosition().equals(c.position));
        EXPECT_TRUE(child->getSizePercent().equals(c.sizePercent));
        EXPECT_TRUE(child->getPositionPercent().equals(c.positionPercent));
        scene->removeChild(parent);
    }
}

TEST_F(WidgetTest, FlipsKeepTheReportedScaleWhileTheNodeHoldsItsMirror) {
    Widget* widget = Widget::create();
    widget->setScale(3);
    widget->setFlippedY(true);
    EXPECT_FLOAT_EQ(widget->getScaleY(), 3);
    EXPECT_FLOAT_EQ(widget->Node::getScaleY(), -3);
    EXPECT_FLOAT_EQ(widget->Node::getScaleX(), 3);
    // A new scale keeps the mirroring; unflipping keeps the size.
    widget->setScaleY(2);
    EXPECT_FLOAT_EQ(widget->Node::getScaleY(), -2);
    widget->setFlippedY(false);
    EXPECT_FLOAT_EQ(widget->Node::getScaleY(), 2);
}

TEST_F(WidgetTest, CloneCopiesPropertiesWidgetChildrenAndIndependentLayoutParameters) {
    RecordingWidget* model = RecordingWidget::create("model", &calls);
    model->setTag(7);
    model->setName("button");
    model->ignoreContentAdaptWithSize(false);
    model->setContentSize(Size(80, 30));
    model->setPosition(Vec2(12, 34));
    model->setScale(2);
    model->setFlippedX(true);
    model->setColor(engine::Color3B(10, 20, 30));
    model->setOpacity(99);
    model->setEnabled(false);
    model->setTouchEnabled(true);
    LayoutParameter* parameter = PlainParameter::create(LayoutParameter::Type::LINEAR);
    parameter->setMargin(Margin(1, 2, 3, 4));
    model->setLayoutParameter(parameter);
    model->addChild(RecordingWidget::create("first", &calls));
    model->addChild(eventtest::PlainNode::create());
    model->addChild(RecordingWidget::create("second", &calls));

    Widget* copy = model->clone();
    ASSERT_NE(copy, nullptr);
    calls.clear();
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getName(), "button");
    EXPECT_TRUE(copy->getContentSize().equals(Size(80, 30)));
    EXPECT_TRUE(copy->getPosition().equals(Vec2(12, 34)));
    EXPECT_FLOAT_EQ(copy->getScaleX(), 2);
    EXPECT_FLOAT_EQ(copy->Node::getScaleX(), -2);
    EXPECT_TRUE(copy->isFlippedX());
    EXPECT_EQ(copy->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(copy->getOpacity(), 99);
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_TRUE(copy->isTouchEnabled());
    // The widget children, cloned in order; the plain node stays behind.
    ASSERT_EQ(copy->getChildrenCount(), 2);
    EXPECT_NE(dynamic_cast<RecordingWidget*>(copy->getChildren().at(0)), nullptr);
    EXPECT_NE(copy->getChildren().at(0), model->getChildren().at(0));
    // The parameter is a copy of its own.
    ASSERT_NE(copy->getLayoutParameter(), nullptr);
    EXPECT_NE(copy->getLayoutParameter(), parameter);
    EXPECT_EQ(copy->getLayoutParameter()->getMargin(), Margin(1, 2, 3, 4));
    // And the touch callback came along.
    auto* recording = static_cast<RecordingWidget*>(copy);
    recording->setEnabled(true);
    scene->addChild(recording);
    recording->setPosition(Vec2(300, 200));
    place(300, 200);
    touch(engine::EventTouch::EventCode::BEGAN);
    touch(engine::EventTouch::EventCode::ENDED);
    EXPECT_EQ(calls, (widgettest::Calls{"model copy:pressed", "model:BEGAN", "model copy:normal", "model:ENDED"}));
}

TEST_F(WidgetTest, FocusMovesThroughTheDefaultChangeAndEndsWithTheFocusedWidget) {
    Widget* first = Widget::create();
    Widget* second = Widget::create();
    first->retain();
    second->retain();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();

    first->postFocusChange(nullptr, first);
    EXPECT_TRUE(first->isFocused());
    EXPECT_EQ(Widget::getFocusedWidget(), first);
    first->postFocusChange(first, first);
    EXPECT_TRUE(first->isFocused());
    // A losing widget that is not focused stands for the focused one, which loses the focus.
    first->postFocusChange(second, second);
    EXPECT_FALSE(first->isFocused());
    EXPECT_TRUE(second->isFocused());
    EXPECT_EQ(Widget::getFocusedWidget(), second);

    // The focused widget's end leaves no focused widget behind.
    second->release();
    EXPECT_EQ(Widget::getFocusedWidget(), nullptr);
    first->release();
}

} // namespace
