/*
 * Builds an acceleration event by copying the four fields of a sample into the event's own sample.
 */
#include "engine/foundation/EventAcceleration.h"

namespace engine {

EventAcceleration::EventAcceleration(const Acceleration& acceleration) : Event(Type::ACCELERATION) {
    acceleration_.x = acceleration.x;
    acceleration_.y = acceleration.y;
    acceleration_.z = acceleration.z;
    acceleration_.timestamp = acceleration.timestamp;
}

} // namespace engine
