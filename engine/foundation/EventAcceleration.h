#pragma once
// Acceleration and EventAcceleration: one accelerometer sample and the event that carries it.

#include "engine/foundation/Event.h"

namespace engine {

/// One accelerometer reading, already turned to the interface orientation by the device layer.
class Acceleration : public Ref {
public:
    // In units of gravity, as the device reports them.
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;  // seconds
};

class EventAcceleration : public Event {
public:
    /// Copies the sample, so the caller may reuse its own for the next reading.
    explicit EventAcceleration(const Acceleration& acceleration);

    /// The event's own copy of the sample.
    Acceleration* getAcceleration() { return &acceleration_; }

private:
    Acceleration acceleration_;
};

} // namespace engine
