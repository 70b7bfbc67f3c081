/*
 * Builds listeners for named custom events. init registers the event name as the listener id, with
 * a forwarder that casts each event to EventCustom, and clone rebuilds a listener from that id and
 * the current callback.
 */
#include "engine/foundation/EventListenerCustom.h"

#include "engine/foundation/EventCustom.h"

#include <new>

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, const Callback& callback) {
    auto* listener = new (std::nothrow) EventListenerCustom();
    if (listener != nullptr && listener->init(eventName, callback)) {
        listener->autorelease();
        return listener;
    }
    delete listener;
    return nullptr;
}

bool EventListenerCustom::init(const std::string& eventName, const Callback& callback) {
    onCustomEvent = callback;
    auto forwarder = [this](Event* event) {
        if (onCustomEvent) {
            onCustomEvent(static_cast<EventCustom*>(event));
        }
    };
    return EventListener::init(Type::CUSTOM, eventName, forwarder);
}

bool EventListenerCustom::checkAvailable() {
    // Adds to the base class check that the callback is set, so a listener with an empty callback
    // is unavailable.
    return EventListener::checkAvailable() && onCustomEvent;
}

EventListenerCustom* EventListenerCustom::clone() {
    return create(getListenerID(), onCustomEvent);
}

} // namespace engine
