// Touch delivery with real nodes: claims, swallowing, all-at-once listeners, and listeners added
// or removed while a dispatch runs.

#include "EventDispatcherFixture.h"

#include "engine/foundation/EventCustom.h"

namespace eventtest {
namespace {

using Code = engine::EventTouch::EventCode;

/// A bottom and a top node on the stage, and an all-at-once listener on a third node below both.
class TouchDispatchTest : public EventDispatcherTest {
protected:
    // Nodes are added in this order so that top is drawn above bottom, and both are drawn above
    // everyone. In every expected list below, the one-by-one listener of the later-added node is
    // called first, and the all-at-once listener comes after both.
    void SetUp() override {
        EventDispatcherTest::SetUp();
        everyone = addNode(scene);
        bottom = addNode(scene);
        top = addNode(scene);
    }

    PlainNode* everyone = nullptr;
    PlainNode* bottom = nullptr;
    PlainNode* top = nullptr;
};

// top claims touch 0 and swallows it, so each phase's expected list holds only top's call. A
// swallowed touch is taken away from the all-at-once listener too, not only from bottom.
TEST_F(TouchDispatchTest, SwallowedTouchNeverReachesTheListenersBelowInAnyPhase) {
    listenOneByOne(top, "top", {0}, true);
    listenOneByOne(bottom, "bottom");
    listenAllAtOnce(everyone, "all");

    touch(Code::BEGAN);
    touch(Code::MOVED);
    touch(Code::ENDED);
    EXPECT_EQ(calls, (Calls{"top:began 0", "top:moved 0", "top:ended 0"}))
        << "every touch was swallowed, so the all-at-once listener is not called either";
}

// Neither listener swallows, so both claim touch 0 and each phase runs top, then bottom, then all.
// The claim is checked in the middle of the gesture, after moved; cancelled then empties both
// listeners' claim lists.
TEST_F(TouchDispatchTest, ClaimWithoutSwallowingLetsTheListenersBelowClaimToo) {
    auto* upper = listenOneByOne(top, "top");
    auto* lower = listenOneByOne(bottom, "bottom");
    listenAllAtOnce(everyone, "all");

    touch(Code::BEGAN);
    touch(Code::MOVED);
    EXPECT_EQ(lower->getClaimedTouches(), std::vector<engine::Touch*>{&fingers[0]});
    touch(Code::CANCELLED);
    EXPECT_EQ(calls, (Calls{"top:began 0", "bottom:began 0", "all:began 0", "top:moved 0", "bottom:moved 0",
                            "all:moved 0", "top:cancelled 0", "bottom:cancelled 0", "all:cancelled 0"}));
    EXPECT_TRUE(upper->getClaimedTouches().empty());
    EXPECT_TRUE(lower->getClaimedTouches().empty());
}

// Two fingers arrive in one event. top sees both but claims and swallows only touch 0. So bottom
// sees just touch 1, and the all-at-once listener gets a list holding only touch 1.
TEST_F(TouchDispatchTest, AllAtOnceListenersGetOnlyTheTouchesNobodySwallowed) {
    listenOneByOne(top, "top", {0}, true);
    listenOneByOne(bottom, "bottom", {1});
    listenAllAtOnce(everyone, "all");

    touch(Code::BEGAN, {0, 1});
    EXPECT_EQ(calls, (Calls{"top:began 0", "top:began 1", "bottom:began 1", "all:began 1"}));
}

// top claims nothing on began, so the later moved and ended are never offered to it. Only the
// all-at-once listener, which needs no claim, gets them; the list is cleared first to drop the
// began calls.
TEST_F(TouchDispatchTest, UnclaimedTouchMovesReachOnlyAllAtOnceListeners) {
    listenOneByOne(top, "top", {});
    listenAllAtOnce(everyone, "all");

    touch(Code::BEGAN);
    calls.clear();
    touch(Code::MOVED);
    touch(Code::ENDED);
    EXPECT_EQ(calls, (Calls{"all:moved 0", "all:ended 0"}));
}

// With no all-at-once listener, swallowing still works per touch. Touch 0 stops at top, while
// touch 1, which top does not claim, goes on to bottom.
TEST_F(TouchDispatchTest, SwallowingStopsTheOtherOneByOneListenersWhenNoAllAtOnceListenerExists) {
    listenOneByOne(top, "top", {0}, true);
    listenOneByOne(bottom, "bottom");

    touch(Code::BEGAN, {0, 1});
    EXPECT_EQ(calls, (Calls{"top:began 0", "top:began 1", "bottom:began 1"}));
}

// The callback adds a listener on top while the first began is being dispatched. The new listener
// is not called for that touch but is in place for the next event; being on top, it runs before
// bottom there. The check on ID 0 keeps it to one added listener.
TEST_F(TouchDispatchTest, ListenerAddedDuringABeganWaitsForTheNextEvent) {
    auto* adder = engine::EventListenerTouchOneByOne::create();
    adder->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        record("bottom:began", touch);
        if (touch->getID() == 0) {
            listenOneByOne(top, "added");
        }
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(adder, bottom);

    touch(Code::BEGAN);
    EXPECT_EQ(calls, (Calls{"bottom:began 0"}));
    touch(Code::BEGAN, {1});
    EXPECT_EQ(calls, (Calls{"bottom:began 0", "added:began 1", "bottom:began 1"}));
}

// The listener is retained and the pool cleared, so its count is only our retain plus the
// dispatcher's hold: 2.
TEST_F(TouchDispatchTest, ListenerRemovedDuringADispatchIsSkippedAndReleasedWhenTheOutermostEnds) {
    auto* removed = listenOneByOne(bottom, "bottom");
    removed->retain();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();

    std::vector<unsigned> countsInside;
    // This custom dispatch runs nested inside the touch dispatch; removing the listener here must
    // not release it yet.
    dispatcher->addCustomEventListener("nested", [&](engine::EventCustom*) {
        dispatcher->removeEventListener(removed);
        countsInside.push_back(removed->getReferenceCount());
    });
    auto* remover = engine::EventListenerTouchOneByOne::create();
    remover->onTouchBegan = [&](engine::Touch* touch, engine::Event*) {
        record("top:began", touch);
        dispatcher->dispatchCustomEvent("nested");
        // This second count is taken after the nested dispatch has returned, while the touch
        // dispatch is still running.
        countsInside.push_back(removed->getReferenceCount());
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(remover, top);

    touch(Code::BEGAN);
    // bottom was removed before its turn came, so it is skipped.
    EXPECT_EQ(calls, (Calls{"top:began 0"}));
    EXPECT_EQ(countsInside, (std::vector<unsigned>{2, 2})) << "held until the outermost dispatch ends";
    // Once the outermost dispatch returns, the dispatcher's reference is gone and only our retain
    // is left; the release below balances it.
    EXPECT_EQ(removed->getReferenceCount(), 1u);
    removed->release();
}

// The listener is created and removed during a began dispatch, so it only ever sits among the
// listeners waiting to be added. Removing it takes it out of that wait, and the second began
// reaches nobody who logs.
TEST_F(TouchDispatchTest, ListenerRemovedWhileQueuedIsReleasedAndNeverAdded) {
    engine::EventListenerTouchOneByOne* queued = nullptr;
    auto* adder = engine::EventListenerTouchOneByOne::create();
    adder->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        // The guard makes the listener only on the first began, not on the second.
        if (queued == nullptr) {
            queued = listenOneByOne(top, "queued");
            queued->retain();
            dispatcher->removeEventListener(queued);
        }
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(adder, bottom);

    touch(Code::BEGAN);
    touch(Code::BEGAN, {1});
    EXPECT_TRUE(calls.empty());
    ASSERT_NE(queued, nullptr);
    EXPECT_FALSE(queued->isRegistered());
    // Clearing the pool drops the autorelease from creation. A count of 1 shows the dispatcher
    // kept no reference to the listener.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(queued->getReferenceCount(), 1u) << "only ours is left";
    queued->release();
}

TEST_F(TouchDispatchTest, CallbackThatRemovesItsOwnNodeEndsTheNodeButNotTheDispatch) {
    auto* suicidal = engine::EventListenerTouchOneByOne::create();
    suicidal->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        record("top:began", touch);
        top->removeFromParent();  // the node goes now, with its listener's registration
        return true;
    };
    suicidal->setSwallowTouches(true);
    dispatcher->addEventListenerWithSceneGraphPriority(suicidal, top);
    // Retained so the listener can still be inspected after its node is destroyed inside the
    // callback.
    suicidal->retain();
    listenOneByOne(bottom, "bottom");
    // With the pool cleared, the removeFromParent in the callback drops the node's last reference
    // while the dispatch is running.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();  // the parent holds the node's only reference

    touch(Code::BEGAN);
    EXPECT_EQ(calls, (Calls{"top:began 0", "bottom:began 0"})) << "an unregistered claim swallows nothing";
    // The claim made by the returned true is not kept, because the listener was unregistered
    // during its own call.
    EXPECT_TRUE(suicidal->getClaimedTouches().empty());
    EXPECT_EQ(suicidal->getReferenceCount(), 1u);
    suicidal->release();
}

// 1000 nodes are added in index order, so 999 is on top and both began and ended run from 999 down
// to 0. Each listener claims on began, which is why each one also gets ended.
TEST_F(EventDispatcherTest, ColumnOfManyListenersIsCalledTopFirstForBeganAndEnded) {
    std::vector<int> order;
    addTouchListenerColumn(scene, 1000, &order);
    touch(Code::BEGAN);
    touch(Code::ENDED);

    std::vector<int> expected;
    // One pass for began and one for ended.
    for (int pass = 0; pass < 2; ++pass) {
        for (int index = 999; index >= 0; --index) {
            expected.push_back(index);
        }
    }
    EXPECT_EQ(order, expected);
}

} // namespace
} // namespace eventtest
