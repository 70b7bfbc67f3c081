// The scroll menu under injected touches: the clip window with its edges, the tap distance, a
// listener below that hears every touch, and a scene change while a button is held.

#include "game/shell/ScrollMenu.h"
#include "tests/engine/scene/MenuFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::EventTouch;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using menutest::Calls;
using menutest::RecordingItem;

// The list's visible window: the full width, y from 100 to 644.
const Vec2 kClipOrigin(0, 100);
const Size kClipSize(1280, 544);
constexpr float kClipTop = 644;

/// A scroll menu at (0, 0) over a node below it whose listener claims every touch (the scroll
/// view), with one 100 x 50 item "a" centred on (200, 630), so it reaches above the clip.
class ScrollMenuTest : public eventtest::EventDispatcherTest {
protected:
    void SetUp() override {
        EventDispatcherTest::SetUp();
        listenOneByOne(addNode(scene, -1), "below");
        menu = ScrollMenu::create(kClipOrigin, kClipSize);
        ASSERT_NE(menu, nullptr);
        menu->setPosition(Vec2::ZERO);
        scene->addChild(menu);
        RecordingItem* item = RecordingItem::create("a", &calls);
        item->setPosition(Vec2(200, 630));
        menu->addChild(item);
    }

    /// Finger `index` at (x, y) in GL points.
    void place(const Vec2& point, int index = 0) {
        fingers[index].setTouchInfo(index, point.x, kDesignHeight - point.y);
    }

    /// A press, moves through `path`, and a release; the calls they made.
    Calls gesture(const Vec2& press, const std::vector<Vec2>& path, const Vec2& release) {
        calls.clear();
        place(press);
        touch(EventTouch::EventCode::BEGAN);
        for (const Vec2& point : path) {
            place(point);
            touch(EventTouch::EventCode::MOVED);
        }
        place(release);
        touch(EventTouch::EventCode::ENDED);
        Calls made = calls;
        calls.clear();
        return made;
    }

    static Calls startingWith(const Calls& all, const std::string& prefix) {
        Calls kept;
        std::copy_if(all.begin(), all.end(), std::back_inserter(kept),
                     [&prefix](const std::string& call) { return call.rfind(prefix, 0) == 0; });
        return kept;
    }

    static constexpr float kDesignHeight = 960;
    ScrollMenu* menu = nullptr;
};

const Calls kActivated{"a:selected", "a:unselected", "a:activated"};
const Calls kCancelled{"a:selected", "a:unselected"};
const Calls kRefused{};

TEST_F(ScrollMenuTest, TapsInsideTheClipWithinTwentyPointsActivateAndTheScrollViewHearsEveryTouch) {
    struct Case {
        const char* what;
        Vec2 press;
        std::vector<Vec2> path;
        Vec2 release;
        Calls item;
    };
    const std::vector<Case> cases = {
        {"press on the clip's top edge", {200, kClipTop}, {}, {200, kClipTop}, kActivated},
        {"press just above the clip, on the item", {200, kClipTop + 0.5f}, {}, {200, kClipTop + 0.5f}, kRefused},
        {"release 20 right", {180, 620}, {}, {200, 620}, kActivated},
        {"release 20 left and 20 up", {220, 615}, {}, {200, 635}, kActivated},
        {"release 20.5 right", {180, 620}, {}, {200.5f, 620}, kCancelled},
        {"release 21 down", {200, 630}, {}, {200, 609}, kCancelled},
        {"wander far and come back", {200, 620}, {{700, 300}, {205, 625}}, {205, 625},
         {"a:selected", "a:unselected", "a:selected", "a:unselected", "a:activated"}},
        {"drag off the item and release far away", {200, 620}, {{200, 400}}, {200, 400}, kCancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Calls made = gesture(c.press, c.path, c.release);
        EXPECT_EQ(startingWith(made, "a:"), c.item);
        Calls below{"below:began 0"};
        below.insert(below.end(), c.path.size(), "below:moved 0");
        below.push_back("below:ended 0");
        EXPECT_EQ(startingWith(made, "below:"), below);
    }
}

TEST_F(ScrollMenuTest, ANonPositiveClipSizeGivesTheZeroClipThatRefusesTouchesOnItsItems) {
    for (const Size& size : {Size(0, 544), Size(1280, 0), Size(-5, 10)}) {
        ScrollMenu* empty = ScrollMenu::create(Vec2(50, 50), size);
        ASSERT_NE(empty, nullptr);
        EXPECT_TRUE(empty->getClipRect().equals(Rect::ZERO));
        RecordingItem* item = RecordingItem::create("b", &calls);
        item->setPosition(Vec2(100, 100));
        empty->setPosition(Vec2::ZERO);
        empty->addChild(item);
        scene->addChild(empty, 1);
        EXPECT_TRUE(startingWith(gesture(Vec2(100, 100), {}, Vec2(100, 100)), "b:").empty());
        scene->removeChild(empty);
    }
}

TEST_F(ScrollMenuTest, LeavingTheSceneWhileHeldUnselectsTheItemAndGoesIdle) {
    place(Vec2(200, 620));
    touch(EventTouch::EventCode::BEGAN);
    EXPECT_EQ(startingWith(calls, "a:"), (Calls{"a:selected"}));
    calls.clear();

    menu->retain();
    scene->removeChild(menu, false);
    EXPECT_EQ(startingWith(calls, "a:"), (Calls{"a:unselected"}));

    // Back on the stage it takes a new finger: it no longer follows the old one.
    scene->addChild(menu);
    menu->release();
    calls.clear();
    place(Vec2(200, 620), 1);
    touch(EventTouch::EventCode::BEGAN, {1});
    touch(EventTouch::EventCode::ENDED, {1});
    EXPECT_EQ(startingWith(calls, "a:"), kActivated);
}

TEST_F(ScrollMenuTest, VariadicCreationAddsTheItemsInOrder) {
    RecordingItem* first = RecordingItem::create("first", &calls);
    RecordingItem* second = RecordingItem::create("second", &calls);
    ScrollMenu* listed = ScrollMenu::create(kClipOrigin, kClipSize, first, second, nullptr);
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(listed->getChildrenCount(), 2);
    EXPECT_EQ(first->getParent(), listed);
    EXPECT_EQ(first->getLocalZOrder(), 0);
    EXPECT_EQ(second->getLocalZOrder(), 1);
}

} // namespace
