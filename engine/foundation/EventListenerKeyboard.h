#pragma once
// EventListenerKeyboard: receives key presses and releases.

#include "engine/foundation/EventKeyboard.h"
#include "engine/foundation/EventListener.h"

#include <functional>
#include <string>

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    static const std::string LISTENER_ID;  // "__en_keyboard", also the id of keyboard events

    /// A new, autoreleased listener; assign at least one of the callbacks before registering.
    static EventListenerKeyboard* create();

    /// True when either callback is set.
    bool checkAvailable() override;
    EventListenerKeyboard* clone() override;

    /// Key down; a key-up event goes to `onKeyReleased` only.
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() = default;
    bool init();
};

} // namespace engine
