#pragma once
// EventKeyboard: one key going down or coming up.

#include "engine/foundation/Event.h"

namespace engine {

/// Nothing on this platform raises keyboard events by itself; a platform layer that maps a key
/// (Escape as the back key) builds one and dispatches it.
class EventKeyboard : public Event {
public:
    enum class KeyCode : int {
        KEY_NONE = 0,
        /// The device's back key; the screens compare with it.
        KEY_BACK = 6,
    };

    /// `pressed` is true for key down, false for key up.
    EventKeyboard(KeyCode keyCode, bool pressed);

    KeyCode getKeyCode() const { return keyCode_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode keyCode_;
    bool pressed_;
};

} // namespace engine
