#pragma once
// EventPump: takes the window system's pending events and turns them into the application's
// window events: the left mouse button and fingers as touches, Escape as the back key, typed
// text while text input is on, and the window's focus, minimising and closing as its life cycle.
//
// What it does not do on Linux: no gestures, no other mouse buttons, no wheel, no other keys;
// mouse events that the window system makes up from fingers are ignored (the fingers count).

#include "host/window/WindowEvents.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>

namespace host {

/// Main thread only.
class EventPump {
public:
    /// The identifier of the touch the left mouse button makes.
    static constexpr std::intptr_t kMouseTouchId = -1;

    /// `events` must outlive the pump. The window's size and scale turn mouse pixels and
    /// normalised finger positions into view points.
    EventPump(WindowEvents& events, int windowWidthPixels, int windowHeightPixels, float pixelsPerPoint);

    /// Handles every pending event, in order, at once.
    void pumpEvents();
    /// Handles one event.
    void handleEvent(const SDL_Event& event);

    bool isInBackground() const { return inBackground_; }

private:
    void handleMouseButton(const SDL_MouseButtonEvent& button);
    void handleFinger(const SDL_TouchFingerEvent& finger);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleWindow(const SDL_WindowEvent& window);
    /// Ends every touch that is down as cancelled (the focus went away under it).
    void cancelTouches();

    WindowEvents& events_;
    float widthPoints_;
    float heightPoints_;
    float pixelsPerPoint_;
    std::map<std::intptr_t, WindowEvents::Touch> touchesDown_;  // last position of each
    bool inBackground_ = false;
    bool closing_ = false;
};

} // namespace host
