#pragma once
// EventInjector: puts made-up window-system events in the queue, as a person at the window would
// cause them, so that tests and the headless runner drive the whole input path. Events wait in
// the queue until the application host pumps it, at its next refresh.
//
// What it does not do on Linux: nothing reaches the desktop; only this process's queue.

#include <cstdint>
#include <string>

namespace host {

/// Positions are window pixels, origin top left. Main thread only, between refreshes.
class EventInjector {
public:
    /// The events name this window (SDL's window id; 0 for none).
    explicit EventInjector(std::uint32_t windowId) : windowId_(windowId) {}

    // The left mouse button: one touch.

    void mouseDown(int xPixels, int yPixels);
    void mouseMove(int xPixels, int yPixels);
    void mouseUp(int xPixels, int yPixels);

    // Keys and text.

    /// Escape going down then up.
    void backKey();
    void backspace();
    /// Typed text in UTF-8; long text arrives in several pieces, never splitting a character.
    void text(const std::string& utf8);

    // Window and life cycle.

    void minimise();
    void restore();
    void focusLost();
    void focusGained();
    void close();

private:
    void mouseButton(std::uint32_t type, int xPixels, int yPixels);
    void key(std::int32_t keyCode, bool pressed);
    void windowEvent(std::uint8_t event);

    std::uint32_t windowId_;
};

} // namespace host
