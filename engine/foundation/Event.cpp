/*
 * Event's constructor stores only the type; the stop flag and the target start cleared.
 */
#include "engine/foundation/Event.h"

namespace engine {

Event::Event(Type type) : type_(type) {}

} // namespace engine
