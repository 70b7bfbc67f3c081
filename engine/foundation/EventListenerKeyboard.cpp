/*
 * Builds the keyboard listener. init registers one forwarder that picks the pressed or released
 * callback by the event's state. create sets neither callback, so clone copies both onto the fresh
 * listener.
 */
#include "engine/foundation/EventListenerKeyboard.h"

#include <new>

namespace engine {

const std::string EventListenerKeyboard::LISTENER_ID = "__en_keyboard";

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new (std::nothrow) EventListenerKeyboard();
    if (listener != nullptr && listener->init()) {
        listener->autorelease();
        return listener;
    }
    delete listener;
    return nullptr;
}

bool EventListenerKeyboard::init() {
    auto forwarder = [this](Event* event) {
        auto* keyboardEvent = static_cast<EventKeyboard*>(event);
        // A reference rather than a copy, so the callback used is whichever one is assigned at
        // dispatch time; an unset one is skipped below.
        const auto& callback = keyboardEvent->isPressed() ? onKeyPressed : onKeyReleased;
        if (callback) {
            callback(keyboardEvent->getKeyCode(), event);
        }
    };
    return EventListener::init(Type::KEYBOARD, LISTENER_ID, forwarder);
}

bool EventListenerKeyboard::checkAvailable() {
    return onKeyPressed || onKeyReleased;
}

EventListenerKeyboard* EventListenerKeyboard::clone() {
    EventListenerKeyboard* copy = create();
    if (copy != nullptr) {
        copy->onKeyPressed = onKeyPressed;
        copy->onKeyReleased = onKeyReleased;
    }
    return copy;
}

} // namespace engine
