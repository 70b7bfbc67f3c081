#pragma once
// EventInjector: puts made-up window-system events in the queue, as a person at the window would
// cause them, so that tests and the headless runner drive the whole input path. Events wait in
// the queue until the application host pumps it, at its next refresh.
//
// What it does not do on Linux: nothing reaches the desktop; only this process's queue.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

union SDL_Event;

namespace host {

/// Positions are window pixels, origin top left. Main thread only, between refreshes.
///
/// The queue holds a limited number of events (65,535 in SDL). When it is full, the injector
/// asks its owner to make room (the application host handles the waiting events at once, in
/// order) and queues again; an event that still finds no room is refused: every operation
/// returns false when an event of it was not queued, and none is ever dropped silently.
class EventInjector {
public:
    /// Handles the waiting events, emptying the queue.
    using MakeRoom = std::function<void()>;

    /// The events name this window (SDL's window id; 0 for none).
    explicit EventInjector(std::uint32_t windowId, MakeRoom makeRoom = nullptr)
        : windowId_(windowId), makeRoom_(std::move(makeRoom)) {}

    // The left mouse button: one touch.

    bool mouseDown(int xPixels, int yPixels);
    bool mouseMove(int xPixels, int yPixels);
    bool mouseUp(int xPixels, int yPixels);

    // Keys and text.

    /// Escape going down then up.
    bool backKey();
    bool backspace();
    /// The return key going down then up.
    bool returnKey();
    /// Typed text in UTF-8; long text arrives in several pieces, never splitting a character.
    bool text(const std::string& utf8);

    // Window and life cycle.

    bool minimise();
    bool restore();
    bool focusLost();
    bool focusGained();
    bool close();

private:
    bool mouseButton(std::uint32_t type, int xPixels, int yPixels);
    bool key(std::int32_t keyCode, bool pressed);
    bool windowEvent(std::uint8_t event);
    /// Queues the event, making room once when the queue is full.
    bool push(SDL_Event& event);

    std::uint32_t windowId_;
    MakeRoom makeRoom_;
};

} // namespace host
