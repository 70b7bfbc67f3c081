#pragma once
// ButtonPress: follows one finger over a platform screen's buttons: a button is pressed by a
// finger that goes down on it and comes up on it.

#include "engine/foundation/EventTouch.h"

class ButtonPress {
public:
    /// One touch, with the index of the button under the finger (-1 for none). Returns the
    /// button pressed when the finger comes up on the one it went down on; -1 otherwise.
    int follow(engine::EventTouch::EventCode phase, int buttonUnderFinger) {
        switch (phase) {
        case engine::EventTouch::EventCode::BEGAN:
            downOn_ = buttonUnderFinger;
            return -1;
        case engine::EventTouch::EventCode::MOVED:
            return -1;
        case engine::EventTouch::EventCode::ENDED: {
            const int pressed = buttonUnderFinger >= 0 && buttonUnderFinger == downOn_ ? buttonUnderFinger : -1;
            downOn_ = -1;
            return pressed;
        }
        case engine::EventTouch::EventCode::CANCELLED:
            downOn_ = -1;
            return -1;
        }
        return -1;
    }

private:
    int downOn_ = -1;
};
