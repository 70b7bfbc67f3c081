#pragma once
// Widget tests' helpers: a widget that logs its press looks, its touch events and the touch
// events its children pass up, and a running scene with a finger placed in design points.

#include "engine/ui/Widget.h"
#include "tests/engine/foundation/EventDispatcherFixture.h"

#include <string>

namespace widgettest {

using eventtest::Calls;

/// Logs "<name>:pressed", "<name>:normal", "<name>:disabled" for the look, "<name>:BEGAN" (and
/// MOVED, ENDED, CANCELED) for its touch events, and "<name>:heard <TYPE>" for a child's events.
/// A clipping one stands for a layout container that clips its children.
class RecordingWidget : public engine::ui::Widget {
public:
    static RecordingWidget* create(const std::string& name, Calls* calls, bool clipping = false) {
        auto* widget = new RecordingWidget(name, calls, clipping);
        widget->init();
        widget->addTouchEventListener([name, calls](engine::Ref*, TouchEventType type) {
            calls->push_back(name + ":" + typeName(type));
        });
        widget->autorelease();
        return widget;
    }
    ~RecordingWidget() override {
        if (destroyed != nullptr) {
            *destroyed = true;
        }
    }

    static std::string typeName(TouchEventType type) {
        static const char* const kNames[] = {"BEGAN", "MOVED", "ENDED", "CANCELED"};
        return kNames[static_cast<int>(type)];
    }

    void interceptTouchEvent(TouchEventType type, Widget* sender, engine::Touch* touch) override {
        calls_->push_back(name_ + ":heard " + typeName(type));
        Widget::interceptTouchEvent(type, sender, touch);
    }

    /// Set to true by the destructor when given.
    bool* destroyed = nullptr;

protected:
    bool isClippingChildren() const override { return clipping_; }
    void onPressStateChangedToNormal() override { calls_->push_back(name_ + ":normal"); }
    void onPressStateChangedToPressed() override { calls_->push_back(name_ + ":pressed"); }
    void onPressStateChangedToDisabled() override { calls_->push_back(name_ + ":disabled"); }
    Widget* createCloneInstance() override { return create(name_ + " copy", calls_, clipping_); }

private:
    RecordingWidget(std::string name, Calls* calls, bool clipping)
        : name_(std::move(name)), calls_(calls), clipping_(clipping) {}

    std::string name_;
    Calls* calls_;
    bool clipping_;
};

/// A running 1280 x 960 scene on the test director; fingers are placed in design points.
class WidgetTest : public eventtest::EventDispatcherTest {
protected:
    /// A widget of 100 x 50 centred on (300, 200), touch on: it covers x 250..350, y 175..225.
    RecordingWidget* makeWidget(const std::string& name) {
        RecordingWidget* widget = RecordingWidget::create(name, &calls);
        widget->setContentSize(engine::Size(100, 50));
        widget->setPosition(engine::Vec2(300, 200));
        widget->setTouchEnabled(true);
        return widget;
    }

    /// Puts the first finger at (x, y) in design points (origin bottom left).
    void place(float x, float y) { fingers[0].setTouchInfo(0, x, kDesignHeight - y); }

    Calls taken() {
        Calls made = calls;
        calls.clear();
        return made;
    }

    static constexpr float kDesignHeight = 960;
};

} // namespace widgettest
