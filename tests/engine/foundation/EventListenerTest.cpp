// Touches, the event records and the listener kinds: availability, forwarders and clones.

#include "DirectorFixture.h"
#include "EventTestScene.h"

#include "engine/foundation/EventAcceleration.h"
#include "engine/foundation/EventCustom.h"
#include "engine/foundation/EventKeyboard.h"
#include "engine/foundation/EventListenerAcceleration.h"
#include "engine/foundation/EventListenerCustom.h"
#include "engine/foundation/EventListenerKeyboard.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/foundation/EventTouch.h"
#include "engine/foundation/Touch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Event;
using engine::EventKeyboard;
using engine::EventListener;
using engine::Touch;
using engine::Vec2;

/// A director with a running scene whose view is 1280 x 960 design points.
class EventListenerStage : public directortest::DirectorTest {
protected:
    // The stage tests need a running scene. runWithScene is followed by one frame before any test
    // reaches the scene through getRunningScene.
    void SetUp() override {
        DirectorTest::SetUp();
        director->runWithScene(engine::Scene::create());
        frame();
    }
};

// setTouchInfo takes the ID and the view x and y. The first call sets start, previous and current
// all to (1,1). Each later call moves current into previous, so after (2,2) and then (3,3),
// previous is (2,2), current is (3,3) and start stays (1,1).
TEST(Touch, FirstUpdateSetsAllThreePointsAndLaterOnesShiftCurrentIntoPrevious) {
    Touch touch;
    touch.setTouchInfo(4, 1, 1);
    EXPECT_EQ(touch.getID(), 4);
    EXPECT_EQ(touch.getStartLocationInView(), Vec2(1, 1));
    EXPECT_EQ(touch.getPreviousLocationInView(), Vec2(1, 1));
    EXPECT_EQ(touch.getLocationInView(), Vec2(1, 1));

    touch.setTouchInfo(4, 2, 2);
    touch.setTouchInfo(4, 3, 3);
    EXPECT_EQ(touch.getStartLocationInView(), Vec2(1, 1));
    EXPECT_EQ(touch.getPreviousLocationInView(), Vec2(2, 2));
    EXPECT_EQ(touch.getLocationInView(), Vec2(3, 3));
}

// getLocation flips y against the 960-point view height under the 2D projection, so view point
// (100, 200) becomes (100, 760). The tolerance absorbs float error from the projection math.
TEST_F(EventListenerStage, TouchLocationHasItsOriginAtTheBottomLeft) {
    director->setProjection(engine::Director::Projection::PROJECTION_2D);
    Touch touch;
    touch.setTouchInfo(0, 100, 200);
    const Vec2 location = touch.getLocation();
    EXPECT_NEAR(location.x, 100, 1e-3);
    EXPECT_NEAR(location.y, 960 - 200, 1e-3);
}

// A listener is available only when the callbacks its kind needs are set. One-by-one needs
// onTouchBegan; for all-at-once, ended alone is enough; for keyboard, released alone is enough;
// custom needs its callback. Every listener starts unregistered, paused and enabled.
TEST(EventListener, AvailabilityFollowsTheRequiredCallbacks) {
    auto noop = [](Touch*, Event*) {};
    auto noopTouches = [](const std::vector<Touch*>&, Event*) {};
    auto noopKey = [](EventKeyboard::KeyCode, Event*) {};

    auto* oneByOne = engine::EventListenerTouchOneByOne::create();
    oneByOne->onTouchEnded = noop;
    auto* oneByOneWithBegan = engine::EventListenerTouchOneByOne::create();
    oneByOneWithBegan->onTouchBegan = [](Touch*, Event*) { return true; };
    auto* allAtOnce = engine::EventListenerTouchAllAtOnce::create();
    auto* allAtOnceEndedOnly = engine::EventListenerTouchAllAtOnce::create();
    allAtOnceEndedOnly->onTouchesEnded = noopTouches;
    auto* keyboard = engine::EventListenerKeyboard::create();
    auto* keyboardReleasedOnly = engine::EventListenerKeyboard::create();
    keyboardReleasedOnly->onKeyReleased = noopKey;

    // Each case carries a name, so a failing expectation says which listener broke.
    const struct {
        const char* what;
        EventListener* listener;
        bool available;
    } cases[] = {
        {"one-by-one without began", oneByOne, false},
        {"one-by-one with began", oneByOneWithBegan, true},
        {"all-at-once without callbacks", allAtOnce, false},
        {"all-at-once with ended only", allAtOnceEndedOnly, true},
        {"keyboard without callbacks", keyboard, false},
        {"keyboard with released only", keyboardReleasedOnly, true},
        {"custom without callback", engine::EventListenerCustom::create("a", nullptr), false},
        {"custom with callback", engine::EventListenerCustom::create("a", [](engine::EventCustom*) {}), true},
        {"acceleration", engine::EventListenerAcceleration::create([](engine::Acceleration*, Event*) {}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.listener->checkAvailable(), c.available) << c.what;
        EXPECT_FALSE(c.listener->isRegistered()) << c.what;
        EXPECT_TRUE(c.listener->isPaused()) << c.what;
        EXPECT_TRUE(c.listener->isEnabled()) << c.what;
    }
    // The listeners here were only autoreleased; clearing the pool releases them before the test
    // ends.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}

// A custom listener's ID is its event name, so all listeners for the same name share one ID. The
// touch and keyboard kinds each use one fixed ID.
TEST(EventListener, CustomListenersAreFiledUnderTheirEventName) {
    auto* first = engine::EventListenerCustom::create("goal", [](engine::EventCustom*) {});
    auto* second = engine::EventListenerCustom::create("goal", [](engine::EventCustom*) {});
    EXPECT_EQ(first->getListenerID(), "goal");
    EXPECT_EQ(second->getListenerID(), first->getListenerID());
    EXPECT_EQ(engine::EventListenerTouchOneByOne::create()->getListenerID(), "__en_touch_one_by_one");
    EXPECT_EQ(engine::EventListenerTouchAllAtOnce::create()->getListenerID(), "__en_touch_all_at_once");
    EXPECT_EQ(engine::EventListenerKeyboard::create()->getListenerID(), "__en_keyboard");
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}

// getCallback returns the forwarder, which picks onKeyPressed or onKeyReleased by the pressed flag
// given to EventKeyboard. A key up with no onKeyReleased set is ignored, not sent to onKeyPressed.
TEST(EventListener, KeyboardForwarderCallsOnlyTheCallbackOfTheKeysDirection) {
    std::vector<std::string> calls;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [&calls](EventKeyboard::KeyCode code, Event*) {
        calls.push_back("pressed " + std::to_string(static_cast<int>(code)));
    };
    EventKeyboard keyUp(EventKeyboard::KeyCode::KEY_BACK, false);
    listener->getCallback()(&keyUp);
    EXPECT_TRUE(calls.empty()) << "key up with no released callback calls nothing";

    listener->onKeyReleased = [&calls](EventKeyboard::KeyCode code, Event*) {
        calls.push_back("released " + std::to_string(static_cast<int>(code)));
    };
    listener->getCallback()(&keyUp);
    EventKeyboard keyDown(EventKeyboard::KeyCode::KEY_BACK, true);
    listener->getCallback()(&keyDown);
    // The code is logged as its integer value. The order follows the calls: key up first, then key
    // down.
    EXPECT_EQ(calls, (std::vector<std::string>{"released 6", "pressed 6"}));
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}

// EventAcceleration keeps its own copy of the sample. Setting x to 9 afterwards leaves the event
// at 0.5, and the listener gets a pointer to the event's copy, not to the caller's sample.
TEST(EventListener, AccelerationListenerReceivesTheEventsOwnCopyOfTheSample) {
    engine::Acceleration sample;
    sample.x = 0.5;
    sample.y = -1;
    sample.z = 0.25;
    sample.timestamp = 3;
    engine::EventAcceleration event(sample);
    sample.x = 9;  // the caller reuses its sample; the event keeps what it was given

    engine::Acceleration* received = nullptr;
    double receivedX = 0;
    auto* listener = engine::EventListenerAcceleration::create([&](engine::Acceleration* acceleration, Event*) {
        received = acceleration;
        receivedX = acceleration->x;
    });
    listener->getCallback()(&event);
    EXPECT_EQ(received, event.getAcceleration());
    EXPECT_EQ(receivedX, 0.5);
    EXPECT_EQ(received->timestamp, 3);

    // A listener made without a callback must not throw when a sample arrives.
    auto* empty = engine::EventListenerAcceleration::create(nullptr);
    EXPECT_NO_THROW(empty->getCallback()(&event));
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}

// The original claims the touch through a real dispatch. The clone copies the claim list and the
// swallow flag but not the registration or the node, and it starts paused like a new listener.
TEST_F(EventListenerStage, ClonedOneByOneListenerStartsUnregisteredWithTheClaimsAndSwallowFlag) {
    auto* node = eventtest::PlainNode::create();
    director->getRunningScene()->addChild(node);
    int began = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The callback counts each call and returns true, so every began claims its touch.
    listener->onTouchBegan = [&began](Touch*, Event*) { return ++began > 0; };
    listener->setSwallowTouches(true);
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);

    Touch touch;
    touch.setTouchInfo(0, 10, 10);
    engine::EventTouch event;
    event.addTouch(&touch);
    director->getEventDispatcher()->dispatchEvent(&event);
    ASSERT_EQ(listener->getClaimedTouches(), std::vector<Touch*>{&touch});

    // The clone is autoreleased; the fixture is left to drain the pool.
    auto* copy = listener->clone();
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_TRUE(copy->isPaused());
    EXPECT_EQ(copy->getAssociatedNode(), nullptr);
    EXPECT_TRUE(copy->isSwallowTouches());
    EXPECT_EQ(copy->getClaimedTouches(), std::vector<Touch*>{&touch});
    // Calling the clone's callback directly bumps the same counter that the original's dispatch
    // set to 1, so it reaches 2.
    copy->onTouchBegan(&touch, &event);
    EXPECT_EQ(began, 2) << "the clone shares the callbacks";
}

} // namespace
