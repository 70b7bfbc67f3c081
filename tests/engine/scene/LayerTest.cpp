// Layers as input targets: enabling touches, keys and the accelerometer registers listeners that
// reach the layer's handlers, disabling removes them, and mode changes rebuild them.

#include "engine/foundation/EventAcceleration.h"
#include "engine/foundation/EventKeyboard.h"
#include "engine/foundation/ScriptEngine.h"
#include "engine/platform/AccelerometerDispatcher.h"
#include "engine/scene/Layer.h"
#include "tests/engine/foundation/EventDispatcherFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Event;
using engine::EventKeyboard;
using engine::EventTouch;
using engine::Layer;
using engine::Touch;
using eventtest::Calls;

/// A layer that logs every handler call as "<phase> <touch ids>", "key down <code>",
/// "key up <code>" or "acceleration <x>".
class RecordingLayer : public Layer {
public:
    // Follows the engine's create pattern: construct, init, then hand the only reference to the
    // autorelease pool, so the caller must add the layer to a parent or retain it to keep it past
    // the next pool drain.
    static RecordingLayer* create(Calls* calls) {
        auto* layer = new RecordingLayer(calls);
        layer->init();
        layer->autorelease();
        return layer;
    }

    // Returning true claims the touch in one-by-one mode, which is what lets the moved and ended
    // phases reach this layer.
    bool onTouchBegan(Touch* touch, Event*) override {
        record("began", {touch});
        return true;
    }
    void onTouchMoved(Touch* touch, Event*) override { record("moved", {touch}); }
    void onTouchEnded(Touch* touch, Event*) override { record("ended", {touch}); }
    void onTouchCancelled(Touch* touch, Event*) override { record("cancelled", {touch}); }
    void onTouchesBegan(const std::vector<Touch*>& touches, Event*) override { record("all began", touches); }
    void onTouchesMoved(const std::vector<Touch*>& touches, Event*) override { record("all moved", touches); }
    void onTouchesEnded(const std::vector<Touch*>& touches, Event*) override { record("all ended", touches); }
    void onTouchesCancelled(const std::vector<Touch*>& touches, Event*) override {
        record("all cancelled", touches);
    }
    void onKeyPressed(EventKeyboard::KeyCode key, Event*) override {
        // The key code is logged as its integer value; KEY_BACK shows as 6 in the expectations
        // below.
        calls_->push_back("key down " + std::to_string(static_cast<int>(key)));
    }
    void onKeyReleased(EventKeyboard::KeyCode key, Event*) override {
        calls_->push_back("key up " + std::to_string(static_cast<int>(key)));
    }
    void onAcceleration(engine::Acceleration* acceleration, Event*) override {
        // The reading is truncated to an int, so a sample with x = 2.0 logs "acceleration 2".
        calls_->push_back("acceleration " + std::to_string(static_cast<int>(acceleration->x)));
    }

private:
    explicit RecordingLayer(Calls* calls) : calls_(calls) {}

    // Ids are joined in the order the vector holds them; the single-touch handlers pass a
    // one-element vector, so a first finger gives "began 0".
    void record(const std::string& phase, const std::vector<Touch*>& touches) {
        std::string line = phase;
        for (const Touch* touch : touches) {
            line += " " + std::to_string(touch->getID());
        }
        calls_->push_back(line);
    }

    // Not owned: it points at the fixture's calls list, which every handler appends to.
    Calls* calls_;
};

class LayerInputTest : public eventtest::EventDispatcherTest {
protected:
    // The accelerometer dispatcher is shared across the process, so it is switched off before each
    // test; the layer joins the scene so that its listeners, which go with the node, can run.
    void SetUp() override {
        EventDispatcherTest::SetUp();
        accelerometer()->setAccelerometerEnabled(false);
        layer = RecordingLayer::create(&calls);
        scene->addChild(layer);
    }
    void TearDown() override {
        // Switching it off again keeps a test that enabled the device, or failed before disabling
        // it, from leaving it on for the next test.
        accelerometer()->setAccelerometerEnabled(false);
        EventDispatcherTest::TearDown();
    }

    static engine::AccelerometerDispatcher* accelerometer() {
        return engine::AccelerometerDispatcher::sharedAccelerometerDispather();
    }

    /// A began, a moved and an ended of the first finger; returns the calls they made.
    Calls stroke() {
        // Calls are cleared before the stroke so earlier events don't count, and after it so the
        // returned copy is the only record; key and acceleration below follow the same pattern.
        calls.clear();
        touch(EventTouch::EventCode::BEGAN);
        touch(EventTouch::EventCode::MOVED);
        touch(EventTouch::EventCode::ENDED);
        Calls made = calls;
        calls.clear();
        return made;
    }

    Calls key(EventKeyboard::KeyCode code, bool pressed) {
        calls.clear();
        EventKeyboard event(code, pressed);
        dispatcher->dispatchEvent(&event);
        Calls made = calls;
        calls.clear();
        return made;
    }

    Calls acceleration(double x) {
        calls.clear();
        engine::Acceleration sample;
        // Only x is set, and x is all the handler logs.
        sample.x = x;
        engine::EventAcceleration event(sample);
        dispatcher->dispatchEvent(&event);
        Calls made = calls;
        calls.clear();
        return made;
    }

    // Autoreleased by create and kept alive by the scene once SetUp adds it.
    RecordingLayer* layer = nullptr;
};

class LayerTest : public directortest::DirectorTest {};

TEST_F(LayerTest, CoversTheWindowWithItsLowerLeftCornerAtItsPosition) {
    Layer* layer = Layer::create();
    ASSERT_NE(layer, nullptr);
    // A new layer is as large as the 1280 × 960 window, and even with anchor (0.5, 0.5) its local
    // origin lands exactly at its position, so the anchor does not shift it.
    EXPECT_TRUE(layer->getContentSize().equals(engine::Size(1280, 960)));
    EXPECT_EQ(layer->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    layer->setPosition(engine::Vec2(30, 40));
    EXPECT_EQ(layer->convertToWorldSpace(engine::Vec2::ZERO), engine::Vec2(30, 40));
    layer->setTag(5);
    EXPECT_EQ(layer->getDescription(), "<Layer | Tag = 5>");
}

TEST_F(LayerInputTest, HearsNothingUntilEnabledAndNothingAfterDisabled) {
    // Before either switch is on, no listener exists and nothing is recorded.
    EXPECT_TRUE(stroke().empty());
    EXPECT_TRUE(key(EventKeyboard::KeyCode::KEY_BACK, false).empty());

    layer->setTouchEnabled(true);
    layer->setKeyboardEnabled(true);
    // Touches come through the all-at-once handlers, so a new layer starts in that mode.
    EXPECT_EQ(stroke(), (Calls{"all began 0", "all moved 0", "all ended 0"}));
    EXPECT_EQ(key(EventKeyboard::KeyCode::KEY_BACK, false), (Calls{"key up 6"}));

    layer->setTouchEnabled(false);
    layer->setKeyboardEnabled(false);
    EXPECT_TRUE(stroke().empty());
    EXPECT_TRUE(key(EventKeyboard::KeyCode::KEY_BACK, false).empty());

    // A fresh listener each time it is turned on again, still reaching the same handlers.
    layer->setTouchEnabled(true);
    EXPECT_EQ(stroke(), (Calls{"all began 0", "all moved 0", "all ended 0"}));
}

TEST_F(LayerInputTest, OneByOneClaimsEveryTouchAndSwallowsItUnlessTold) {
    for (bool swallows : {true, false}) {
        SCOPED_TRACE(swallows ? "swallowing" : "not swallowing");
        // A node drawn below the layer, listening to single touches too.
        eventtest::PlainNode* below = addNode(scene, -1);
        listenOneByOne(below, "below");
        frame();  // the walk sorts the children, which orders the listeners
        layer->setTouchMode(Layer::TouchMode::ONE_BY_ONE);
        layer->setSwallowsTouches(swallows);
        layer->setTouchEnabled(true);

        // Drawn above the node, the layer hears each phase first; when it swallows, its claim on
        // began keeps the touch from the node below entirely, otherwise the two alternate phase by
        // phase.
        const Calls expected = swallows ? Calls{"began 0", "moved 0", "ended 0"}
                                        : Calls{"began 0", "below:began 0", "moved 0", "below:moved 0", "ended 0",
                                                "below:ended 0"};
        EXPECT_EQ(stroke(), expected);

        // Both the listener and the lower node are removed so the next pass starts from the same
        // state.
        layer->setTouchEnabled(false);
        below->removeFromParent();
    }
}

TEST_F(LayerInputTest, ChangingTheModeRebuildsAnEnabledListenerAndOnlyStoresOtherwise) {
    // Disabled: the change is only stored, and the next enabling uses it.
    layer->setTouchMode(Layer::TouchMode::ONE_BY_ONE);
    // The stored mode alone registers nothing.
    EXPECT_TRUE(stroke().empty());
    layer->setTouchEnabled(true);
    EXPECT_EQ(stroke(), (Calls{"began 0", "moved 0", "ended 0"}));

    // Enabled: the old listener goes, the new one of the other kind takes over.
    layer->setTouchMode(Layer::TouchMode::ALL_AT_ONCE);
    // Rebuilding the listener keeps the touch switch on.
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_EQ(stroke(), (Calls{"all began 0", "all moved 0", "all ended 0"}));

    // Swallowing rebuilds the listener too: a lower listener hears the touches once the layer
    // stops swallowing them.
    layer->setTouchMode(Layer::TouchMode::ONE_BY_ONE);
    listenOneByOne(addNode(scene, -1), "below");
    frame();  // the walk sorts the children, which orders the listeners
    EXPECT_EQ(stroke(), (Calls{"began 0", "moved 0", "ended 0"}));
    layer->setSwallowsTouches(false);
    // Six calls: the layer's three phases plus the lower node's three, now that the layer no
    // longer swallows.
    EXPECT_EQ(stroke().size(), 6u);
}

TEST_F(LayerInputTest, BackKeyReachesOnKeyReleasedThroughTheKeypadSwitch) {
    // The keypad switch drives the keyboard switch, so both read as enabled, and presses as well
    // as releases reach the handlers.
    layer->setKeypadEnabled(true);
    EXPECT_TRUE(layer->isKeyboardEnabled());
    EXPECT_TRUE(layer->isKeypadEnabled());
    EXPECT_EQ(key(EventKeyboard::KeyCode::KEY_BACK, true), (Calls{"key down 6"}));
    EXPECT_EQ(key(EventKeyboard::KeyCode::KEY_BACK, false), (Calls{"key up 6"}));

    layer->setKeypadEnabled(false);
    // Turning the keypad off turns the keyboard listener off with it.
    EXPECT_FALSE(layer->isKeyboardEnabled());
    EXPECT_TRUE(key(EventKeyboard::KeyCode::KEY_BACK, false).empty());
}

TEST_F(LayerInputTest, AccelerometerSwitchDrivesTheDeviceAndTheHandler) {
    // A sample sent before enabling reaches no handler.
    EXPECT_TRUE(acceleration(1).empty());

    layer->setAccelerometerEnabled(true);
    // Enabling on the layer also switches the shared device on.
    EXPECT_TRUE(accelerometer()->isAccelerometerEnabled());
    EXPECT_EQ(acceleration(2), (Calls{"acceleration 2"}));

    layer->setAccelerometerEnabled(false);
    EXPECT_FALSE(accelerometer()->isAccelerometerEnabled());
    EXPECT_TRUE(acceleration(3).empty());
}

TEST_F(LayerInputTest, AccelerometerIntervalReachesTheDeviceOnlyWhileEnabledAndRunning) {
    accelerometer()->setAccelerometerInterval(0.02f);
    // While the layer's accelerometer is off, its interval is not passed on, and the device keeps
    // 0.02.
    layer->setAccelerometerInterval(0.5f);
    EXPECT_FLOAT_EQ(accelerometer()->getAccelerometerInterval(), 0.02f);

    layer->setAccelerometerEnabled(true);
    layer->setAccelerometerInterval(0.5f);
    EXPECT_FLOAT_EQ(accelerometer()->getAccelerometerInterval(), 0.5f);

    // Off the stage: the device keeps its rate, though the switch itself still reached it.
    layer->retain();
    layer->removeFromParent();
    layer->setAccelerometerInterval(0.25f);
    EXPECT_FLOAT_EQ(accelerometer()->getAccelerometerInterval(), 0.5f);
    layer->setAccelerometerEnabled(false);
    EXPECT_FALSE(accelerometer()->isAccelerometerEnabled());
    layer->release();
}

TEST_F(LayerInputTest, ListenersGoWithTheLayer) {
    layer->setTouchEnabled(true);
    layer->setKeyboardEnabled(true);
    layer->removeFromParent();
    frame();  // drains the pool, which held the layer's last reference
    calls.clear();
    // Touches and a key release after the layer is gone reach no handler, which shows its
    // listeners were removed with it.
    touch(EventTouch::EventCode::BEGAN);
    touch(EventTouch::EventCode::ENDED);
    EventKeyboard back(EventKeyboard::KeyCode::KEY_BACK, false);
    dispatcher->dispatchEvent(&back);
    EXPECT_TRUE(calls.empty());
}

/// A handlers-type script engine that logs the layer events it is sent as "script <type> <phase>"
/// (key and acceleration events log their type only) and answers `answer`.
class LayerScriptEngine : public engine::ScriptEngineProtocol {
public:
    explicit LayerScriptEngine(Calls* calls) : calls_(calls) {}

    int getScriptType() override { return engine::kScriptTypeHandlers; }
    // Only the script type and sendEvent matter to these tests; the removal and called-from-script
    // hooks do nothing.
    void removeScriptObjectByObject(engine::Ref*) override {}
    void removeScriptHandler(int) override {}
    // The return value is the engine's answer for a single touch's began: 0 leaves it unclaimed
    // and 1 claims it, as the tests below show.
    int sendEvent(engine::ScriptEvent* event) override {
        if (event->type == engine::kScriptTouchEvent) {
            calls_->push_back("script touch " + std::to_string(static_cast<engine::TouchScriptData*>(event->data)->phase));
        } else if (event->type == engine::kScriptTouchesEvent) {
            calls_->push_back("script touches " +
                              std::to_string(static_cast<engine::TouchesScriptData*>(event->data)->phase));
        } else if (event->type == engine::kScriptKeypadEvent) {
            calls_->push_back("script key");
        } else if (event->type == engine::kScriptAccelerometerEvent) {
            calls_->push_back("script acceleration");
        }
        return answer;
    }
    void setCalledFromScript(bool) override {}
    bool isCalledFromScript() override { return false; }

    // Public so a test can change the answer between strokes.
    int answer = 0;

private:
    Calls* calls_;
};

class LayerScriptTest : public LayerInputTest {
protected:
    void SetUp() override {
        LayerInputTest::SetUp();
        // The recording layer from the base SetUp was made before this point, so the forwarding
        // applies to plain.
        scriptEngine = new LayerScriptEngine(&calls);
        engine::ScriptEngineManager::getInstance()->setScriptEngine(scriptEngine);
        // A plain layer made while the engine is installed forwards to it.
        plain = Layer::create();
        scene->addChild(plain);
        // Calls from setting up are dropped so each test sees only its own.
        calls.clear();
    }
    void TearDown() override {
        // The nodes made under the engine notify it until they are gone.
        LayerInputTest::TearDown();
        engine::ScriptEngineManager::getInstance()->setScriptEngine(nullptr);
    }

    LayerScriptEngine* scriptEngine = nullptr;
    Layer* plain = nullptr;
};

TEST_F(LayerScriptTest, HandlersEngineDecidesTheClaimAndHearsEachPhase) {
    listenOneByOne(addNode(scene, -1), "below");
    plain->setTouchMode(Layer::TouchMode::ONE_BY_ONE);
    plain->setTouchEnabled(true);
    frame();

    scriptEngine->answer = 0;
    // Answer 0 leaves the touch unclaimed: the engine sees only began, and the lower node gets all
    // three phases.
    EXPECT_EQ(stroke(), (Calls{"script touch 0", "below:began 0", "below:moved 0", "below:ended 0"}));
    scriptEngine->answer = 1;
    // Answer 1 claims and swallows it, so the engine sees phases 0, 1 and 2 and the node below
    // sees none.
    EXPECT_EQ(stroke(), (Calls{"script touch 0", "script touch 1", "script touch 2"}));

    plain->setTouchMode(Layer::TouchMode::ALL_AT_ONCE);
    // In all-at-once mode the lower one-by-one listener hears each phase before the layer's
    // touches listener does.
    EXPECT_EQ(stroke(), (Calls{"below:began 0", "script touches 0", "below:moved 0", "script touches 1",
                               "below:ended 0", "script touches 2"}));
}

TEST_F(LayerScriptTest, KeyReleasesAndReadingsReachTheEngine) {
    plain->setKeyboardEnabled(true);
    plain->setAccelerometerEnabled(true);
    // A key press reaches the engine with no call; only the release is forwarded.
    EXPECT_EQ(key(EventKeyboard::KeyCode::KEY_BACK, true), Calls{});
    EXPECT_EQ(key(EventKeyboard::KeyCode::KEY_BACK, false), (Calls{"script key"}));
    EXPECT_EQ(acceleration(1), (Calls{"script acceleration"}));
    // Switched off here so the shared device is off before teardown.
    plain->setAccelerometerEnabled(false);
}

} // namespace
