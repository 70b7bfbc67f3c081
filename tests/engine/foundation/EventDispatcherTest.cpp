// The dispatcher with real nodes: scene-graph and fixed-priority order, running state, enabled
// state, removal and the references it holds.

#include "EventDispatcherFixture.h"

#include "engine/foundation/EventCustom.h"
#include "engine/foundation/EventKeyboard.h"
#include "engine/foundation/EventListenerCustom.h"
#include "engine/foundation/EventListenerKeyboard.h"

#include <functional>

namespace eventtest {
namespace {

using engine::EventTouch;
using Code = engine::EventTouch::EventCode;

// Listeners that never claim, so that every one of them sees each began.
const std::vector<int> kNoClaims;

TEST_F(EventDispatcherTest, ListenersAreCalledInReverseDrawingOrder) {
    // scene -> parent (children: b at z 0, then a at z -1), then sibling, added last.
    PlainNode* parent = addNode(scene);
    // b is added first at z 0 and a second at z −1, so the walk sorts a before both b and its
    // parent.
    PlainNode* b = addNode(parent, 0);
    PlainNode* a = addNode(parent, -1);
    PlainNode* sibling = addNode(scene);
    listenOneByOne(parent, "parent", kNoClaims);
    listenOneByOne(a, "a", kNoClaims);
    listenOneByOne(b, "b", kNoClaims);
    listenOneByOne(sibling, "sibling", kNoClaims);
    frame();  // the walk puts the children in drawing order: a, then b

    // Drawn: a (below its parent), parent, b, sibling. Called: the other way round.
    EXPECT_EQ(tap(), (Calls{"sibling:began 0", "b:began 0", "parent:began 0", "a:began 0"}));
}

TEST_F(EventDispatcherTest, HigherGlobalZOrderIsCalledFirstWhateverTheTreeSays) {
    PlainNode* parent = addNode(scene);
    PlainNode* child = addNode(parent);
    PlainNode* sibling = addNode(scene);
    listenOneByOne(parent, "parent", kNoClaims);
    listenOneByOne(child, "child", kNoClaims);
    listenOneByOne(sibling, "sibling", kNoClaims);
    frame();
    // Every global Z order is 0 here, so the calls follow reverse drawing order.
    EXPECT_EQ(tap(), (Calls{"sibling:began 0", "child:began 0", "parent:began 0"}));

    // Global Z changes take effect at the next dispatch, without a frame in between.
    child->setGlobalZOrder(1);
    // Global Z 1 puts child ahead of every listener at 0, although it lies under its parent in the
    // tree.
    EXPECT_EQ(tap(), (Calls{"child:began 0", "sibling:began 0", "parent:began 0"}));
    sibling->setGlobalZOrder(-1);
    // Global Z −1 puts sibling after every listener at 0.
    EXPECT_EQ(tap(), (Calls{"child:began 0", "parent:began 0", "sibling:began 0"}));
}

TEST_F(EventDispatcherTest, RaisingASiblingsLocalZOrderPutsItsListenersFirstAfterTheNextWalk) {
    PlainNode* lower = addNode(scene);
    PlainNode* upper = addNode(scene);
    listenOneByOne(lower, "lower", kNoClaims);
    listenOneByOne(upper, "upper", kNoClaims);
    frame();
    EXPECT_EQ(tap(), (Calls{"upper:began 0", "lower:began 0"}));

    // Unlike a global Z change, the local order takes effect only once a frame's walk has
    // reordered the children.
    lower->setLocalZOrder(1);
    frame();
    EXPECT_EQ(tap(), (Calls{"lower:began 0", "upper:began 0"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesBelowZeroComeBeforeSceneGraphListenersAndAboveZeroAfter) {
    PlainNode* node = addNode(scene);
    std::vector<std::pair<std::string, engine::Node*>> calledWithTarget;
    bool stopAtNode = false;
    // Each callback logs its name with the event's current target; the node's callback stops the
    // event when stopAtNode is set.
    auto note = [&](const std::string& name) {
        return [&, name](engine::EventCustom* event) {
            calledWithTarget.emplace_back(name, event->getCurrentTarget());
            if (name == "node" && stopAtNode) {
                event->stopPropagation();
            }
        };
    };
    // Registered in the opposite of the calling order.
    dispatcher->addCustomEventListener("goal", note("by name"));
    // A scene-graph listener, so its current target is node.
    dispatcher->addEventListenerWithSceneGraphPriority(engine::EventListenerCustom::create("goal", note("node")), node);
    auto* early = engine::EventListenerCustom::create("goal", note("early"));
    // Priority −1 places it ahead of the scene-graph group.
    early->setFixedPriority(-1);
    early->setRegistered(true);
    early->setPaused(false);
    dispatcher->addEventListener(early);

    dispatcher->dispatchCustomEvent("goal");
    using Called = std::vector<std::pair<std::string, engine::Node*>>;
    // The fixed-priority listeners see a null current target; the one added by name runs after the
    // scene-graph listener.
    EXPECT_EQ(calledWithTarget, (Called{{"early", nullptr}, {"node", node}, {"by name", nullptr}}));

    calledWithTarget.clear();
    // Stopping at node keeps the event from the by-name listener, which comes after it.
    stopAtNode = true;
    dispatcher->dispatchCustomEvent("goal");
    EXPECT_EQ(calledWithTarget, (Called{{"early", nullptr}, {"node", node}})) << "a stopped event goes no further";
}

TEST_F(EventDispatcherTest, KeyAndCustomEventsReachOnlyTheListenersOfTheirId) {
    PlainNode* node = addNode(scene);
    auto* keyboard = engine::EventListenerKeyboard::create();
    // Logs the key code as an integer and checks that the current target is the node the listener
    // hangs on.
    keyboard->onKeyReleased = [this, node](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        calls.push_back("released " + std::to_string(static_cast<int>(code)));
        EXPECT_EQ(event->getCurrentTarget(), node);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keyboard, node);
    dispatcher->addCustomEventListener("other", [this](engine::EventCustom*) { calls.push_back("other"); });

    engine::EventKeyboard keyUp(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    dispatcher->dispatchEvent(&keyUp);
    // No listener has this id, so nothing is called.
    dispatcher->dispatchCustomEvent("nobody listens");
    dispatcher->dispatchCustomEvent("other");
    // The key listener hears only the key event and the "other" listener only its own id.
    EXPECT_EQ(calls, (Calls{"released 6", "other"}));
}

TEST_F(EventDispatcherTest, ListenersOfNodesOffTheStageAreSkippedUntilTheyEnter) {
    PlainNode* offstage = PlainNode::create();
    // Retained so the removeChild below cannot free it between stages.
    offstage->retain();
    PlainNode* child = addNode(offstage);
    listenOneByOne(child, "child", kNoClaims);
    EXPECT_TRUE(tap().empty()) << "a node that never entered the stage";

    scene->addChild(offstage);
    EXPECT_EQ(tap(), (Calls{"child:began 0"}));

    // Without cleanup the listeners stay attached, so they work again once the node re-enters.
    scene->removeChild(offstage, false);
    EXPECT_TRUE(tap().empty()) << "a node that left the stage";

    scene->addChild(offstage);
    EXPECT_EQ(tap(), (Calls{"child:began 0"}));
    offstage->release();
}

TEST_F(EventDispatcherTest, DisabledListenerIsSkippedButKeepsItsPlace) {
    listenOneByOne(addNode(scene), "bottom", kNoClaims);
    auto* middle = listenOneByOne(addNode(scene), "middle", kNoClaims);
    listenOneByOne(addNode(scene), "top", kNoClaims);

    // Disabled: skipped during dispatch but left in its list.
    middle->setEnabled(false);
    EXPECT_EQ(tap(), (Calls{"top:began 0", "bottom:began 0"}));
    middle->setEnabled(true);
    // Enabled again, it is called between top and bottom, where it stood before.
    EXPECT_EQ(tap(), (Calls{"top:began 0", "middle:began 0", "bottom:began 0"}));
}

TEST_F(EventDispatcherTest, DisabledDispatcherCallsNothingAndRecordsNoClaim) {
    auto* listener = listenOneByOne(addNode(scene), "node");
    // While the dispatcher is disabled the began is dropped before any listener, so no touch is
    // claimed.
    dispatcher->setEnabled(false);
    touch(Code::BEGAN);
    dispatcher->dispatchCustomEvent("director_after_update");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(listener->getClaimedTouches().empty());

    dispatcher->setEnabled(true);
    touch(Code::ENDED);
    // A one-by-one listener gets an ended only for touches its began claimed, so this ended
    // reaches nobody.
    EXPECT_TRUE(calls.empty()) << "the began that was dropped claimed nothing";
}

TEST_F(EventDispatcherTest, ListenerAddedByNameDuringItsEventWaitsForTheNextDispatch) {
    dispatcher->addCustomEventListener("goal", [this](engine::EventCustom*) {
        calls.push_back("first");
        // Adds the second listener on the first call only; it joins from the next dispatch, after
        // the first listener.
        if (calls.size() == 1) {
            dispatcher->addCustomEventListener("goal", [this](engine::EventCustom*) { calls.push_back("added"); });
        }
    });
    dispatcher->dispatchCustomEvent("goal");
    EXPECT_EQ(calls, (Calls{"first"}));
    dispatcher->dispatchCustomEvent("goal");
    EXPECT_EQ(calls, (Calls{"first", "first", "added"}));
}

TEST_F(EventDispatcherTest, RemovalInANestedDispatchOfTheSameEventWaitsForTheOutermostToEnd) {
    PlainNode* bottom = addNode(scene);
    PlainNode* top = addNode(scene);
    auto* removed = engine::EventListenerCustom::create("ping", [this](engine::EventCustom*) { calls.push_back("bottom"); });
    dispatcher->addEventListenerWithSceneGraphPriority(removed, bottom);
    removed->retain();
    // Drains the pool so the count holds only our retain and the registration's reference.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();

    int depth = 0;
    std::vector<unsigned> counts;
    // top is added later and drawn above bottom, so it runs first. At depth 0 it dispatches ping
    // again; the nested call removes bottom, and both the nested and the outer dispatch then skip
    // it.
    auto* nester = engine::EventListenerCustom::create("ping", [&](engine::EventCustom*) {
        calls.push_back("top " + std::to_string(depth));
        if (depth++ == 0) {
            dispatcher->dispatchCustomEvent("ping");
        } else {
            dispatcher->removeEventListener(removed);
        }
        // Pushed first by the nested call, then by the outer one once the nested dispatch returns;
        // both must read 2.
        counts.push_back(removed->getReferenceCount());
    });
    dispatcher->addEventListenerWithSceneGraphPriority(nester, top);

    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(calls, (Calls{"top 0", "top 1"})) << "neither dispatch calls the removed listener";
    EXPECT_EQ(counts, (std::vector<unsigned>{2, 2})) << "still in its list until the outer dispatch ends";
    // The outer dispatch has ended, so the registration's reference is gone.
    EXPECT_EQ(removed->getReferenceCount(), 1u);
    removed->release();
}

TEST_F(EventDispatcherTest, EveryWayOfRemovingReleasesTheRegistrationsReference) {
    const struct {
        const char* how;
        std::function<void(engine::EventDispatcher*, engine::EventListener*, engine::Node*)> remove;
    } cases[] = {
        {"the listener", [](auto* d, auto* l, auto*) { d->removeEventListener(l); }},
        {"its node", [](auto* d, auto*, auto* n) { d->removeEventListenersForTarget(n); }},
        {"its node's parent, recursively",
         [](auto* d, auto*, auto* n) { d->removeEventListenersForTarget(n->getParent(), true); }},
        {"its id", [](auto* d, auto* l, auto*) { d->removeEventListenersForListenerId(l->getListenerID()); }},
        {"all", [](auto* d, auto*, auto*) { d->removeAllEventListeners(); }},
        {"the node's end", [](auto*, auto*, auto* n) { n->removeFromParent(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The node sits under an intermediate node, so the recursive case removes from a parent
        // that is not the scene.
        PlainNode* node = addNode(addNode(scene));
        auto* listener = listenOneByOne(node, "node");
        listener->retain();
        // Drains the pool so exactly two references remain before removal.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        ASSERT_EQ(listener->getReferenceCount(), 2u) << "ours and the registration's";

        // Each route must drop the registration's reference, unregister the listener and detach it
        // from its node.
        c.remove(dispatcher, listener, node);
        EXPECT_EQ(listener->getReferenceCount(), 1u);
        EXPECT_FALSE(listener->isRegistered());
        EXPECT_EQ(listener->getAssociatedNode(), nullptr);
        EXPECT_TRUE(tap().empty());

        dispatcher->removeEventListener(listener);  // no longer registered: nothing happens
        EXPECT_EQ(listener->getReferenceCount(), 1u);
        listener->release();
    }
    // A null listener is accepted and ignored.
    dispatcher->removeEventListener(nullptr);
}

TEST_F(EventDispatcherTest, ListenerWithoutItsRequiredCallbackIsNeverRegistered) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Only onTouchEnded is set; without onTouchBegan the dispatcher refuses the listener.
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { calls.push_back("ended"); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, addNode(scene));
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(listener->getReferenceCount(), 1u) << "only the creation reference";

    // With a null callback the listener is still returned but never registered.
    auto* byName = dispatcher->addCustomEventListener("goal", nullptr);
    ASSERT_NE(byName, nullptr) << "returned even though it was not added";
    EXPECT_FALSE(byName->isRegistered());
    EXPECT_EQ(byName->getReferenceCount(), 1u);
}

TEST_F(EventDispatcherTest, RemovingAllKeepsTheInternalNotificationsListeners) {
    // These three names survive removeAllEventListeners, while the custom "goal" listener and the
    // touch listener do not.
    const std::vector<std::string> internal = {"event_come_to_foreground", "event_come_to_background",
                                               "event_renderer_recreated"};
    for (const auto& name : internal) {
        dispatcher->addCustomEventListener(name, [this, name](engine::EventCustom*) { calls.push_back(name); });
    }
    dispatcher->addCustomEventListener("goal", [this](engine::EventCustom*) { calls.push_back("goal"); });
    listenOneByOne(addNode(scene), "node");

    dispatcher->removeAllEventListeners();
    EXPECT_TRUE(tap().empty());
    dispatcher->dispatchCustomEvent("goal");
    for (const auto& name : internal) {
        dispatcher->dispatchCustomEvent(name);
    }
    // Only the internal names were heard, in the order they were dispatched.
    EXPECT_EQ(calls, internal);
}

} // namespace
} // namespace eventtest
