/*
 * Builds a keyboard event from one key code and its pressed state.
 */
#include "engine/foundation/EventKeyboard.h"

namespace engine {

EventKeyboard::EventKeyboard(KeyCode keyCode, bool pressed)
    : Event(Type::KEYBOARD), keyCode_(keyCode), pressed_(pressed) {}

} // namespace engine
