// Menus under injected touches: which item a finger hits, what a tap, a slide and a cancel do,
// when the menu refuses touches, and a callback that takes the menu away.

#include "tests/engine/scene/MenuFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::EventTouch;
using engine::Menu;
using engine::Vec2;
using menutest::Calls;
using menutest::RecordingItem;

// Each test uses the fixture's menu at (0, 0) and the calls that its RecordingItems log.
class MenuTouchTest : public menutest::MenuTest {};

TEST_F(MenuTouchTest, TapInsideAnItemActivatesItOnceAfterShowingItUnselected) {
    addItem("a", 200, 300);
    // (210, 310) lies inside the 100 x 50 box centred on (200, 300), and the item is unselected
    // before its callback runs.
    EXPECT_EQ(tapAt(210, 310), (Calls{"a:selected", "a:unselected", "a:activated"}));
    // A tap beside the item is not claimed, so a listener below the menu receives it.
    listenOneByOne(addNode(scene, -1), "below");
    // x = 400 is 150 points right of the centre, beyond the box's right edge at 250.
    EXPECT_EQ(tapAt(400, 310), (Calls{"below:began 0", "below:moved 0", "below:ended 0"}));
}

TEST_F(MenuTouchTest, SlidingOffEveryItemAndLiftingOutsideActivatesNothing) {
    addItem("a", 200, 300);
    // Moving to (600, 600) leaves the box, which unselects the item, so the lift outside activates
    // nothing.
    EXPECT_EQ(tapFrom(200, 300, 600, 600), (Calls{"a:selected", "a:unselected"}));
    // The touch stayed tracked to its end: the next one is claimed as usual.
    EXPECT_EQ(tapAt(200, 300), (Calls{"a:selected", "a:unselected", "a:activated"}));
}

TEST_F(MenuTouchTest, SlidingOntoAnotherItemActivatesOnlyThatOne) {
    addItem("a", 200, 300);
    addItem("b", 400, 300);
    // The move unselects a and selects b, so the lift activates b alone.
    EXPECT_EQ(tapFrom(200, 300, 400, 300),
              (Calls{"a:selected", "a:unselected", "b:selected", "b:unselected", "b:activated"}));
}

TEST_F(MenuTouchTest, CancelledTouchUnselectsWithoutActivating) {
    addItem("a", 200, 300);
    place(200, 300);
    touch(EventTouch::EventCode::BEGAN);
    // A cancel ends the touch the way a lift outside every item does.
    touch(EventTouch::EventCode::CANCELLED);
    EXPECT_EQ(taken(), (Calls{"a:selected", "a:unselected"}));
}

TEST_F(MenuTouchTest, TheLaterOfOverlappingItemsIsHitUnlessDisabledOrHidden) {
    RecordingItem* under = addItem("under", 200, 300);
    RecordingItem* over = addItem("over", 220, 300);
    // At x = 210 both boxes overlap (under spans 150 to 250, over spans 170 to 270), and the item
    // added later is hit.
    EXPECT_EQ(tapAt(210, 300), (Calls{"over:selected", "over:unselected", "over:activated"}));

    // The hit test skips a disabled item, so the tap falls through to the one below it.
    over->setEnabled(false);
    EXPECT_EQ(tapAt(210, 300), (Calls{"under:selected", "under:unselected", "under:activated"}));

    over->setEnabled(true);
    // A hidden item is skipped in the same way.
    over->setVisible(false);
    EXPECT_EQ(tapAt(210, 300), (Calls{"under:selected", "under:unselected", "under:activated"}));

    // With neither hittable the touch is not claimed at all.
    under->setEnabled(false);
    EXPECT_TRUE(tapAt(210, 300).empty());
}

TEST_F(MenuTouchTest, DisabledItemIsNeitherHitNorActivated) {
    RecordingItem* item = addItem("a", 200, 300);
    item->setEnabled(false);
    EXPECT_TRUE(tapAt(200, 300).empty());
    // Activating a disabled item directly does not run its callback either.
    item->activate();
    EXPECT_TRUE(taken().empty());
}

TEST_F(MenuTouchTest, HitTestCoversTheItemsBoxInItsOwnSpace) {
    // 100 x 50 centred on (200, 300): x from 150 to 250, y from 275 to 325.
    engine::MenuItem* item = addItem("a", 200, 300);
    struct Case {
        float x, y;
        bool hit;
    };
    // The menu logs selected and unselected only for a touch it claims, so any log entry means a
    // hit.
    const auto claims = [this](const Case& c) {
        place(c.x, c.y);
        touch(EventTouch::EventCode::BEGAN);
        touch(EventTouch::EventCode::CANCELLED);
        return !taken().empty();
    };
    // Each hit is inside the box near a corner or at its centre, and each miss is one point beyond
    // an edge.
    for (const Case& c : {Case{151, 276, true}, Case{249, 324, true}, Case{200, 300, true}, Case{149, 300, false},
                          Case{251, 300, false}, Case{200, 274, false}, Case{200, 326, false}}) {
        EXPECT_EQ(claims(c), c.hit) << c.x << ", " << c.y;
    }
    // Twice as large about its centre, the box reaches from 100 to 300 along x.
    item->setScale(2);
    // At scale 2 the box spans 100 to 300 in x and 250 to 350 in y, so (299, 251) sits just inside
    // a corner.
    for (const Case& c : {Case{101, 300, true}, Case{299, 251, true}, Case{99, 300, false}}) {
        EXPECT_EQ(claims(c), c.hit) << "scaled " << c.x << ", " << c.y;
    }
}

TEST_F(MenuTouchTest, HitTestIncludesTheEdges) {
    // Items placed so that the finger lands exactly on a corner of their box, in their space.
    place(333, 444);
    // Reading the location back gives the exact point the engine sees, so each item can be placed
    // with a corner right on it.
    const Vec2 location = fingers[0].getLocation();
    struct Case {
        const char* corner;
        Vec2 anchor;
        engine::Size size;
        Vec2 expectedLocal;
    };
    const Case cases[] = {
        {"lower-left", Vec2(0, 0), engine::Size(64, 32), Vec2(0, 0)},
        {"upper-right", Vec2(1, 1), engine::Size(64, 32), Vec2(64, 32)},
        {"an empty box's only point", Vec2(0, 0), engine::Size(0, 0), Vec2(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corner);
        RecordingItem* item = RecordingItem::create("a", &calls, c.size);
        item->setAnchorPoint(c.anchor);
        item->setPosition(location);
        menu->addChild(item);
        // The check below would prove nothing if the finger did not land exactly on the corner, so
        // the test stops here if it does not.
        ASSERT_EQ(item->convertToNodeSpace(location), c.expectedLocal);
        touch(EventTouch::EventCode::BEGAN);
        touch(EventTouch::EventCode::CANCELLED);
        EXPECT_EQ(taken(), (Calls{"a:selected", "a:unselected"}));
        // Removing the item leaves the menu empty for the next case's item.
        menu->removeChild(item);
    }
}

TEST_F(MenuTouchTest, RefusesNewTouchesWhenDisabledOrHiddenButFinishesTheTrackedOne) {
    addItem("a", 200, 300);
    engine::Node* holder = addNode(scene);
    // The retain keeps the menu alive between leaving the scene and joining holder, and the
    // release leaves holder's reference.
    menu->retain();
    menu->removeFromParent();
    holder->addChild(menu);
    menu->release();

    menu->setEnabled(false);
    EXPECT_TRUE(tapAt(200, 300).empty());
    menu->setEnabled(true);
    menu->setVisible(false);
    EXPECT_TRUE(tapAt(200, 300).empty());
    menu->setVisible(true);
    // Hiding only an ancestor is enough to refuse touches.
    holder->setVisible(false);
    EXPECT_TRUE(tapAt(200, 300).empty());
    holder->setVisible(true);

    // Disabled midway: the touch it already follows still ends in an activation.
    place(200, 300);
    touch(EventTouch::EventCode::BEGAN);
    // Disabling the menu after BEGAN does not drop the touch it already follows.
    menu->setEnabled(false);
    touch(EventTouch::EventCode::ENDED);
    EXPECT_EQ(taken(), (Calls{"a:selected", "a:unselected", "a:activated"}));
}

TEST_F(MenuTouchTest, FollowsOneTouchAtATime) {
    addItem("a", 200, 300);
    addItem("b", 400, 300);
    place(200, 300);
    fingers[1].setTouchInfo(1, 400, kDesignHeight - 300);
    touch(EventTouch::EventCode::BEGAN, {0});
    // The menu is already following finger 0, so it does not claim finger 1, and b never logs
    // anything.
    touch(EventTouch::EventCode::BEGAN, {1});
    touch(EventTouch::EventCode::ENDED, {0, 1});
    EXPECT_EQ(taken(), (Calls{"a:selected", "a:unselected", "a:activated"}));
}

TEST_F(MenuTouchTest, LeavingTheStageOrLosingTheItemEndsTheTrackedTouchQuietly) {
    RecordingItem* item = addItem("a", 200, 300);
    place(200, 300);
    touch(EventTouch::EventCode::BEGAN);
    menu->retain();
    // Leaving the stage unselects the item at once and drops the tracked touch, so the next BEGAN
    // is claimed afresh.
    menu->removeFromParent();
    EXPECT_EQ(taken(), (Calls{"a:selected", "a:unselected"}));
    scene->addChild(menu);
    menu->release();

    // The selected item removed while the finger is on it: the lift activates nothing.
    touch(EventTouch::EventCode::BEGAN);
    // Removing the selected item during the touch logs no unselected, and the lift finds nothing
    // to activate.
    menu->removeChild(item);
    touch(EventTouch::EventCode::ENDED);
    EXPECT_EQ(taken(), (Calls{"a:selected"}));
}

/// A menu that reports its destruction.
class WatchedMenu : public Menu {
public:
    static WatchedMenu* create(bool* destroyed) {
        auto* menu = new WatchedMenu(destroyed);
        // init is called without items, and autorelease hands the creation reference to the pool.
        menu->init();
        menu->autorelease();
        return menu;
    }
    // Writes through the pointer, so the flag must live longer than the menu; here it is a local
    // of the test.
    ~WatchedMenu() override { *destroyed_ = true; }

private:
    explicit WatchedMenu(bool* destroyed) : destroyed_(destroyed) {}
    bool* destroyed_;
};

TEST_F(MenuTouchTest, CallbackThatRemovesItsMenuFinishesBeforeTheMenuGoes) {
    bool destroyed = false;
    WatchedMenu* watched = WatchedMenu::create(&destroyed);
    watched->setPosition(Vec2::ZERO);
    scene->addChild(watched);
    RecordingItem* item = RecordingItem::create("a", &calls);
    item->setPosition(Vec2(200, 300));
    watched->addChild(item);
    item->setCallback([&](engine::Ref* sender) {
        EXPECT_EQ(sender, item);
        watched->removeFromParent();  // leaving the stage unselects the tracked item again
        calls.push_back(destroyed ? "destroyed in callback" : "alive in callback");
    });
    frame();  // drains the pool: the scene holds the menu's only reference

    // The second "a:unselected" comes from the removal inside the callback; "alive in callback"
    // and the check below show the menu is destroyed only after the callback returns.
    EXPECT_EQ(tapAt(200, 300), (Calls{"a:selected", "a:unselected", "a:unselected", "alive in callback"}));
    EXPECT_TRUE(destroyed);
}

TEST_F(MenuTouchTest, CallbackMayReplaceItselfWhileRunning) {
    RecordingItem* item = addItem("a", 200, 300);
    int first = 0;
    int second = 0;
    item->setCallback([&](engine::Ref*) {
        ++first;
        // Replacing the callback from inside itself: the first tap runs the old one only, and the
        // second tap runs the new one.
        item->setCallback([&](engine::Ref*) { ++second; });
    });
    tapAt(200, 300);
    tapAt(200, 300);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(MenuTouchTest, MenuCoversTheWindowCentredAndTakesItsItemsInOrder) {
    RecordingItem* a = RecordingItem::create("a", &calls);
    RecordingItem* b = RecordingItem::create("b", &calls);
    Menu* made = Menu::create(a, b, nullptr);
    ASSERT_NE(made, nullptr);
    // Menu::create sizes the menu to the 1280 x 960 design size and centres it at half of each
    // side, (640, 480).
    EXPECT_TRUE(made->getContentSize().equals(engine::Size(1280, 960)));
    EXPECT_EQ(made->getPosition(), Vec2(640, 480));
    EXPECT_EQ(made->getChildrenCount(), 2);
    // Items get local z-orders 0, 1, and so on, in argument order.
    EXPECT_EQ(a->getLocalZOrder(), 0);
    EXPECT_EQ(b->getLocalZOrder(), 1);
    // A lone nullptr ends the list at once and gives an empty menu.
    EXPECT_EQ(Menu::create(nullptr)->getChildrenCount(), 0);
    made->setTag(4);
    EXPECT_EQ(made->getDescription(), "<Menu | Tag = 4>");
}

TEST_F(MenuTouchTest, ItemRectIsItsBoxInTheParentsSpace) {
    RecordingItem* item = addItem("a", 200, 300);
    // The rect's lower left is the position minus anchor times size: 200 - 0.5 * 100 = 150 and 300
    // - 0.5 * 50 = 275.
    EXPECT_TRUE(item->rect().equals(engine::Rect(150, 275, 100, 50)));
    item->setAnchorPoint(Vec2(0, 1));
    // With anchor (0, 1) the position marks the top left, so x = 200 and y = 300 - 1 * 50 = 250.
    EXPECT_TRUE(item->rect().equals(engine::Rect(200, 250, 100, 50)));
    item->setTag(8);
    EXPECT_EQ(item->getDescription(), "<MenuItem | tag = 8>");
}

} // namespace
