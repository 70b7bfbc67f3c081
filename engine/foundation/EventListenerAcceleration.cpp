/*
 * Builds the accelerometer listener. create allocates without throwing and runs init. init stores
 * the callback and gives the base class a forwarder that casts each event to EventAcceleration and
 * passes its sample on. clone repeats create with the current callback.
 */
#include "engine/foundation/EventListenerAcceleration.h"

#include <new>

namespace engine {

const std::string EventListenerAcceleration::LISTENER_ID = "__en_acceleration";

EventListenerAcceleration* EventListenerAcceleration::create(const Callback& callback) {
    auto* listener = new (std::nothrow) EventListenerAcceleration();
    if (listener != nullptr && listener->init(callback)) {
        listener->autorelease();
        return listener;
    }
    // Reached when allocation or init failed; deleting null does nothing, so both failures share
    // this path.
    delete listener;
    return nullptr;
}

bool EventListenerAcceleration::init(const Callback& callback) {
    onAccelerationEvent = callback;
    auto forwarder = [this](Event* event) {
        // Checked although the callback is required: an empty one must not throw out of a frame.
        if (onAccelerationEvent) {
            auto* accelerationEvent = static_cast<EventAcceleration*>(event);
            onAccelerationEvent(accelerationEvent->getAcceleration(), event);
        }
    };
    return EventListener::init(Type::ACCELERATION, LISTENER_ID, forwarder);
}

bool EventListenerAcceleration::checkAvailable() {
    return true;
}

EventListenerAcceleration* EventListenerAcceleration::clone() {
    return create(onAccelerationEvent);
}

} // namespace engine
