/*
 * Gives the event the touch type and reserves room for a full batch, so adding up to kMaxTouches
 * touches never reallocates.
 */
#include "engine/foundation/EventTouch.h"

namespace engine {

EventTouch::EventTouch() : Event(Type::TOUCH) {
    touches_.reserve(kMaxTouches);
}

} // namespace engine
