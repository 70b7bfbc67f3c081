#pragma once
// Layer: a node as large as the window that receives touches, keys and accelerometer readings
// through listeners it registers for itself and routes to its own overridable handlers.

#include "engine/foundation/EventKeyboard.h"
#include "engine/scene/LayerScriptEvents.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class Acceleration;
class Event;
class EventListener;
class Touch;

/// The base of every screen. Its position is its lower-left corner whatever its anchor (it
/// ignores the anchor for its position); rotations and scales turn about its centre.
///
/// Each input kind is off until enabled. Enabling registers a listener with scene-graph
/// priority for this layer (so it hears input only while running, in drawing order, top first);
/// disabling removes it. The event dispatcher owns the listeners; the layer keeps plain
/// pointers, and the dispatcher drops them with the layer.
class Layer : public Node {
public:
    /// How touches reach the layer's handlers.
    enum class TouchMode : int {
        /// One listener for every touch of a batch: the `onTouches...` handlers.
        ALL_AT_ONCE = 0,
        /// One listener per touch: the `onTouch...` handlers; swallows as `isSwallowsTouches`.
        ONE_BY_ONE = 1,
    };

    /// A new, autoreleased layer of the window's size; null when it cannot be made.
    static Layer* create();

    /// "<Layer | Tag = %d>".
    std::string getDescription() const override;
    /// Content size = the director's window size.
    bool init() override;

    // Touch handlers. The base claims every single touch offered (onTouchBegan answers true)
    // and ignores the rest. With a handlers-type script engine installed when the layer was
    // made, the base hands each of them to the engine instead, and the engine's answer decides
    // the claim. Key releases and accelerometer readings go to any installed engine.

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);

    /// Does nothing in the base unless a script engine is installed.
    virtual void onAcceleration(Acceleration* acceleration, Event* event);

    // Touch settings. A change while touch is enabled rebuilds the listener at once; otherwise
    // it applies at the next enabling.

    virtual void setTouchMode(TouchMode mode);
    virtual TouchMode getTouchMode() const { return touchMode_; }
    /// True by default; matters in ONE_BY_ONE mode only.
    virtual void setSwallowsTouches(bool swallowsTouches);
    virtual bool isSwallowsTouches() const { return swallowsTouches_; }

    /// Also switches the device's accelerometer on or off, whether the layer runs or not.
    virtual bool isAccelerometerEnabled() const { return accelerometerEnabled_; }
    virtual void setAccelerometerEnabled(bool enabled);
    /// Passed to the device only while the accelerometer is enabled and the layer is running.
    virtual void setAccelerometerInterval(float intervalSeconds);

    virtual bool isKeyboardEnabled() const { return keyboardEnabled_; }
    virtual void setKeyboardEnabled(bool enabled);
    /// Do nothing in the base (but for a script engine's release). The back key arrives as a
    /// release of `EventKeyboard::KeyCode::KEY_BACK`.
    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);
    /// The keypad is the keyboard under an older name.
    virtual bool isKeypadEnabled() const { return keyboardEnabled_; }
    virtual void setKeypadEnabled(bool enabled) { setKeyboardEnabled(enabled); }

    /// Not virtual: the listener it builds follows `getTouchMode` and `isSwallowsTouches`.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }

protected:
    Layer();

    /// Sends the touch event to the installed script engine; whether the engine handled it.
    bool sendScriptTouchEvent(ScriptTouchPhase phase, Touch* touch, Event* event);
    bool sendScriptTouchesEvent(ScriptTouchPhase phase, const std::vector<Touch*>& touches, Event* event);

private:
    bool forwardsTouchesToScript() const;

    /// Builds and registers the touch listener of the current mode.
    void registerTouchListener();
    /// Takes the listener back from the event dispatcher, if there is one, and forgets it.
    void unregister(EventListener*& listener);

    bool touchEnabled_ = false;
    bool accelerometerEnabled_ = false;
    bool keyboardEnabled_ = false;
    // Owned by the event dispatcher; null while the input kind is off.
    EventListener* touchListener_ = nullptr;
    EventListener* keyboardListener_ = nullptr;
    EventListener* accelerationListener_ = nullptr;
    TouchMode touchMode_ = TouchMode::ALL_AT_ONCE;
    bool swallowsTouches_ = true;
};

} // namespace engine
