#pragma once
// The events a layer hands an installed script engine: touches, keys and accelerometer
// readings, with the payloads a script engine reads from `ScriptEvent::data`.

#include "engine/foundation/EventKeyboard.h"

#include <vector>

namespace engine {

class Acceleration;
class Event;
class Node;
class Touch;

/// `ScriptEvent::type` values of layer events, clear of the node (0) and component (10) events.
enum LayerScriptEventType : int {
    kScriptTouchEvent = 11,
    kScriptTouchesEvent = 12,
    kScriptAccelerometerEvent = 13,
    kScriptKeypadEvent = 14,
};

/// The phase of a touch event.
enum ScriptTouchPhase : int {
    kScriptTouchBegan = 0,
    kScriptTouchMoved = 1,
    kScriptTouchEnded = 2,
    kScriptTouchCancelled = 3,
};

// Every pointer is borrowed for the duration of `ScriptEngineProtocol::sendEvent` only.

struct TouchScriptData {
    Node* layer;
    int phase;  // ScriptTouchPhase
    Touch* touch;
    Event* event;
};

struct TouchesScriptData {
    Node* layer;
    int phase;  // ScriptTouchPhase
    const std::vector<Touch*>* touches;
    Event* event;
};

struct AccelerationScriptData {
    Node* layer;
    Acceleration* acceleration;
};

/// Sent for key releases only.
struct KeypadScriptData {
    Node* layer;
    EventKeyboard::KeyCode keyCode;
};

} // namespace engine
