#pragma once
// Menu tests' helpers: an item that logs its selection and activation, and a running scene with
// a menu at (0, 0) and a finger placed in GL points.

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "tests/engine/foundation/EventDispatcherFixture.h"

#include <string>

namespace menutest {

using eventtest::Calls;

/// An item of a given size that logs "<name>:selected", "<name>:unselected" and, from its
/// callback, "<name>:activated".
class RecordingItem : public engine::MenuItem {
public:
    static RecordingItem* create(const std::string& name, Calls* calls, engine::Size size = engine::Size(100, 50)) {
        auto* item = new RecordingItem(name, calls);
        item->initWithCallback([name, calls](engine::Ref*) { calls->push_back(name + ":activated"); });
        item->setContentSize(size);
        item->autorelease();
        return item;
    }

    void selected() override {
        calls_->push_back(name_ + ":selected");
        MenuItem::selected();
    }
    void unselected() override {
        calls_->push_back(name_ + ":unselected");
        MenuItem::unselected();
    }

private:
    RecordingItem(std::string name, Calls* calls) : name_(std::move(name)), calls_(calls) {}

    std::string name_;
    Calls* calls_;
};

/// A menu at (0, 0) in the running scene (design size 1280 x 960), so an item's position is
/// its place in GL points.
class MenuTest : public eventtest::EventDispatcherTest {
protected:
    void SetUp() override {
        EventDispatcherTest::SetUp();
        menu = engine::Menu::create(nullptr);
        menu->setPosition(engine::Vec2::ZERO);
        scene->addChild(menu);
    }

    /// An item named `name` centred on (x, y), added on top of the menu's items.
    RecordingItem* addItem(const std::string& name, float x, float y) {
        RecordingItem* item = RecordingItem::create(name, &calls);
        item->setPosition(engine::Vec2(x, y));
        menu->addChild(item);
        return item;
    }

    /// Puts the first finger at (x, y) in GL points (origin at the bottom left).
    void place(float x, float y) { fingers[0].setTouchInfo(0, x, kDesignHeight - y); }

    /// The calls made since the previous `taken`.
    Calls taken() {
        Calls made = calls;
        calls.clear();
        return made;
    }

    /// A finger down at one point and up at another; returns the calls they made.
    Calls tapFrom(float x, float y, float toX, float toY) {
        calls.clear();
        place(x, y);
        touch(engine::EventTouch::EventCode::BEGAN);
        place(toX, toY);
        touch(engine::EventTouch::EventCode::MOVED);
        touch(engine::EventTouch::EventCode::ENDED);
        return taken();
    }
    Calls tapAt(float x, float y) { return tapFrom(x, y, x, y); }

    static constexpr float kDesignHeight = 960;
    engine::Menu* menu = nullptr;
};

} // namespace menutest
