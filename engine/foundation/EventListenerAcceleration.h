#pragma once
// EventListenerAcceleration: receives accelerometer samples.

#include "engine/foundation/EventAcceleration.h"
#include "engine/foundation/EventListener.h"

#include <functional>
#include <string>

namespace engine {

class EventListenerAcceleration : public EventListener {
public:
    static const std::string LISTENER_ID;  // "__en_acceleration", also the id of acceleration events

    using Callback = std::function<void(Acceleration*, Event*)>;

    /// A new, autoreleased listener calling `callback` with each sample (the event's own copy).
    static EventListenerAcceleration* create(const Callback& callback);

    /// Always true: the callback is given at creation.
    bool checkAvailable() override;
    EventListenerAcceleration* clone() override;

    Callback onAccelerationEvent;

private:
    EventListenerAcceleration() = default;
    bool init(const Callback& callback);
};

} // namespace engine
