/*
 * Implements the base layer: it sizes itself to the window and, on request, builds touch, keyboard
 * and accelerometer listeners whose callbacks call the layer's virtual handlers. Each enable flag
 * moves together with its listener pointer: enabling registers a new listener with scene-graph
 * priority, and disabling takes it back through unregister, which also nulls the member. Changes
 * to touch mode or swallowing rebuild the touch listener by disabling and then re-enabling touch.
 * The base handlers pass touches, key releases and accelerometer readings to the script engine by
 * packing a stack struct and sending it through sendToScript.
 */
#include "engine/scene/Layer.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerAcceleration.h"
#include "engine/foundation/EventListenerKeyboard.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/foundation/ScriptEngine.h"
#include "engine/foundation/StringUtils.h"
#include "engine/platform/Device.h"

#include <new>

namespace engine {

namespace {

/// The installed script engine's answer to the event; 0 without an engine.
int sendToScript(int type, void* data) {
    // With no engine installed the result is 0, which the touch senders read as not handled.
    ScriptEngineProtocol* scriptEngine = ScriptEngineManager::getInstance()->getScriptEngine();
    if (scriptEngine == nullptr) {
        return 0;
    }
    // The event points at the caller's stack data, which is valid only during this call.
    ScriptEvent event{type, data};
    return scriptEngine->sendEvent(&event);
}

} // namespace

Layer* Layer::create() {
    auto* layer = new (std::nothrow) Layer();
    // A failed init deletes the half-made layer; a successful one is handed to the autorelease
    // pool.
    if (layer != nullptr && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

Layer::Layer() {
    ignoreAnchorPointForPosition_ = true;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

std::string Layer::getDescription() const {
    return StringUtils::format("<Layer | Tag = %d>", tag_);
}

bool Layer::init() {
    // Sized in points to the director's window at init time. Nothing in this file updates the size
    // later.
    setContentSize(director_->getWinSize());
    return true;
}

// Touches.

void Layer::setTouchEnabled(bool enabled) {
    // Repeating the current value does nothing, so a second listener is never registered.
    if (enabled == touchEnabled_) {
        return;
    }
    touchEnabled_ = enabled;
    // Disabling removes and nulls the listener. A later enable builds a fresh one with the mode
    // and swallowing setting current at that moment.
    if (!enabled) {
        unregister(touchListener_);
        return;
    }
    if (touchListener_ == nullptr) {
        registerTouchListener();
    }
}

void Layer::registerTouchListener() {
    // The handlers are called through the virtual table, so screens' overrides receive them.
    if (touchMode_ == TouchMode::ONE_BY_ONE) {
        auto* listener = EventListenerTouchOneByOne::create();
        // Only the one-by-one listener takes the swallowing setting; the all-at-once branch
        // ignores it.
        listener->setSwallowTouches(swallowsTouches_);
        listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
        listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
        listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
        listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
        touchListener_ = listener;
    } else {
        auto* listener = EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event* event) {
            onTouchesBegan(touches, event);
        };
        listener->onTouchesMoved = [this](const std::vector<Touch*>& touches, Event* event) {
            onTouchesMoved(touches, event);
        };
        listener->onTouchesEnded = [this](const std::vector<Touch*>& touches, Event* event) {
            onTouchesEnded(touches, event);
        };
        listener->onTouchesCancelled = [this](const std::vector<Touch*>& touches, Event* event) {
            onTouchesCancelled(touches, event);
        };
        touchListener_ = listener;
    }
    // Scene-graph priority ties the listener to this node, so its order among listeners follows
    // the node's place in the scene.
    eventDispatcher_->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void Layer::unregister(EventListener*& listener) {
    // A null listener is left alone, so disabling an input that has no listener does nothing.
    if (listener != nullptr) {
        eventDispatcher_->removeEventListener(listener);
        listener = nullptr;
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == touchMode_) {
        return;
    }
    touchMode_ = mode;
    // Turning touch off removes the old listener, and turning it back on rebuilds it in the new
    // mode. If touch is off, nothing is registered now.
    if (touchEnabled_) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setSwallowsTouches(bool swallowsTouches) {
    if (swallowsTouches == swallowsTouches_) {
        return;
    }
    swallowsTouches_ = swallowsTouches;
    if (touchEnabled_) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

bool Layer::forwardsTouchesToScript() const {
    // Depends only on scriptType_, not on whether an engine is installed at this moment.
    return scriptType_ == kScriptTypeHandlers;
}

bool Layer::sendScriptTouchEvent(ScriptTouchPhase phase, Touch* touch, Event* event) {
    TouchScriptData data{this, phase, touch, event};
    // Any nonzero answer from the engine counts as handled. With no engine installed, the result
    // is false.
    return sendToScript(kScriptTouchEvent, &data) != 0;
}

bool Layer::sendScriptTouchesEvent(ScriptTouchPhase phase, const std::vector<Touch*>& touches, Event* event) {
    TouchesScriptData data{this, phase, &touches, event};
    return sendToScript(kScriptTouchesEvent, &data) != 0;
}

bool Layer::onTouchBegan(Touch* touch, Event* event) {
    // Without script forwarding, every offered touch is claimed. With forwarding, the engine
    // decides, and if no engine is installed the touch is refused.
    return forwardsTouchesToScript() ? sendScriptTouchEvent(kScriptTouchBegan, touch, event) : true;
}

void Layer::onTouchMoved(Touch* touch, Event* event) {
    if (forwardsTouchesToScript()) {
        sendScriptTouchEvent(kScriptTouchMoved, touch, event);
    }
}

void Layer::onTouchEnded(Touch* touch, Event* event) {
    if (forwardsTouchesToScript()) {
        sendScriptTouchEvent(kScriptTouchEnded, touch, event);
    }
}

void Layer::onTouchCancelled(Touch* touch, Event* event) {
    if (forwardsTouchesToScript()) {
        sendScriptTouchEvent(kScriptTouchCancelled, touch, event);
    }
}

void Layer::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
    if (forwardsTouchesToScript()) {
        sendScriptTouchesEvent(kScriptTouchBegan, touches, event);
    }
}

void Layer::onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {
    if (forwardsTouchesToScript()) {
        sendScriptTouchesEvent(kScriptTouchMoved, touches, event);
    }
}

void Layer::onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {
    if (forwardsTouchesToScript()) {
        sendScriptTouchesEvent(kScriptTouchEnded, touches, event);
    }
}

void Layer::onTouchesCancelled(const std::vector<Touch*>& touches, Event* event) {
    if (forwardsTouchesToScript()) {
        sendScriptTouchesEvent(kScriptTouchCancelled, touches, event);
    }
}

// Accelerometer.

void Layer::setAccelerometerEnabled(bool enabled) {
    if (enabled == accelerometerEnabled_) {
        return;
    }
    accelerometerEnabled_ = enabled;
    // The device is switched before the listener is changed, so the hardware follows the flag even
    // when the layer is not running.
    Device::setAccelerometerEnabled(enabled);
    // Any existing listener is dropped first, and a new one is built only when enabling, so
    // toggling never leaves two registered.
    unregister(accelerationListener_);
    if (enabled) {
        accelerationListener_ = EventListenerAcceleration::create(
            [this](Acceleration* acceleration, Event* event) { onAcceleration(acceleration, event); });
        eventDispatcher_->addEventListenerWithSceneGraphPriority(accelerationListener_, this);
    }
}

void Layer::setAccelerometerInterval(float intervalSeconds) {
    if (accelerometerEnabled_ && running_) {
        Device::setAccelerometerInterval(intervalSeconds);
    }
}

void Layer::onAcceleration(Acceleration* acceleration, Event*) {
    AccelerationScriptData data{this, acceleration};
    // The engine's answer is ignored, and with no engine installed the reading is dropped.
    sendToScript(kScriptAccelerometerEvent, &data);
}

// Keyboard.

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == keyboardEnabled_) {
        return;
    }
    keyboardEnabled_ = enabled;
    // The old keyboard listener is removed before a new one is made, for the same reason as with
    // the accelerometer.
    unregister(keyboardListener_);
    if (enabled) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [this](EventKeyboard::KeyCode key, Event* event) { onKeyPressed(key, event); };
        listener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) { onKeyReleased(key, event); };
        keyboardListener_ = listener;
        eventDispatcher_->addEventListenerWithSceneGraphPriority(keyboardListener_, this);
    }
}

// Presses are ignored; only releases reach the script engine.
void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}

void Layer::onKeyReleased(EventKeyboard::KeyCode keyCode, Event*) {
    KeypadScriptData data{this, keyCode};
    sendToScript(kScriptKeypadEvent, &data);
}

} // namespace engine
