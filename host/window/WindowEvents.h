#pragma once
// WindowEvents: what the window's input and life-cycle events mean to the application, in the
// phone's terms (touches, typed text, the back key, background and foreground).

#include <cstdint>
#include <string>

namespace host {

/// Implemented by the application's side of the host (AppHostClient); called by the event pump on
/// the main thread, between frames. Positions are view points, origin at the top left.
class WindowEvents {
public:
    struct Touch {
        std::intptr_t id = 0;
        float x = 0.0f;
        float y = 0.0f;
    };

    virtual ~WindowEvents() = default;

    // Touches: the left mouse button or a finger.

    virtual void touchBegan(const Touch& touch) = 0;
    virtual void touchMoved(const Touch& touch) = 0;
    virtual void touchEnded(const Touch& touch) = 0;
    virtual void touchCancelled(const Touch& touch) = 0;

    // Keys and text; text only arrives while text input is active.

    /// Escape, going down (`pressed`) or coming up.
    virtual void backKey(bool pressed) = 0;
    /// Typed text (UTF-8); return types "\n".
    virtual void textInserted(const std::string& text) = 0;
    /// Text an input method is composing; empty when the composition was dropped.
    virtual void textMarked(const std::string& text) = 0;
    virtual void deleteBackward() = 0;

    // Life cycle.

    /// The window lost or regained the keyboard focus.
    virtual void willResignActive() = 0;
    virtual void didBecomeActive() = 0;
    /// The window was minimised or hidden, and later restored.
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;
    /// The user closed the window; the application ends.
    virtual void closeRequested() = 0;
};

} // namespace host
