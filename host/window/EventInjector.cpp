/*
 * Builds SDL events for the left mouse button, three keys, typed text and window state changes,
 * all naming the injector's window, and queues each through push, which on a full queue calls the
 * owner's make-room callback once and retries. Each key is queued as a down then an up, and a
 * refused down means the up is never queued.
 */
#include "host/window/EventInjector.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

namespace host {

bool EventInjector::mouseDown(int xPixels, int yPixels) {
    return mouseButton(SDL_MOUSEBUTTONDOWN, xPixels, yPixels);
}

bool EventInjector::mouseUp(int xPixels, int yPixels) {
    return mouseButton(SDL_MOUSEBUTTONUP, xPixels, yPixels);
}

bool EventInjector::mouseMove(int xPixels, int yPixels) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId_;
    // Every move reports the left button held, matching the single touch the injector stands for.
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = xPixels;
    event.motion.y = yPixels;
    return push(event);
}

bool EventInjector::mouseButton(std::uint32_t type, int xPixels, int yPixels) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = windowId_;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = xPixels;
    event.button.y = yPixels;
    return push(event);
}

bool EventInjector::backKey() {
    return key(SDLK_ESCAPE, true) && key(SDLK_ESCAPE, false);
}

bool EventInjector::backspace() {
    return key(SDLK_BACKSPACE, true) && key(SDLK_BACKSPACE, false);
}

bool EventInjector::returnKey() {
    return key(SDLK_RETURN, true) && key(SDLK_RETURN, false);
}

bool EventInjector::key(std::int32_t keyCode, bool pressed) {
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId_;
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = keyCode;
    // The scancode is derived from the key code so the event carries both, as a real key press
    // does.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(keyCode);
    return push(event);
}

bool EventInjector::text(const std::string& utf8) {
    // The event holds a short buffer; cut before a byte that continues a character.
    constexpr std::size_t kPieceBytes = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = std::min(start + kPieceBytes, utf8.size());
        // Backs the end over continuation bytes (10xxxxxx) so a piece stops before a lead byte:
        // with 31-byte pieces and a three-byte character at bytes 30 to 32, end goes from 31 to 30
        // and the next piece starts at that character. Keeping end above start + 1 means every
        // piece has at least one byte.
        while (end < utf8.size() && end > start + 1 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
            --end;
        }
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = windowId_;
        // The event was zeroed and a piece is at most one byte shorter than the buffer, so the
        // copied text stays terminated.
        std::memcpy(event.text.text, utf8.data() + start, end - start);
        // A refused piece ends the call; pieces already queued stay in the queue.
        if (!push(event)) {
            return false;
        }
        start = end;
    }
    return true;
}

bool EventInjector::minimise() {
    return windowEvent(SDL_WINDOWEVENT_MINIMIZED);
}

bool EventInjector::restore() {
    return windowEvent(SDL_WINDOWEVENT_RESTORED);
}

bool EventInjector::focusLost() {
    return windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
}

bool EventInjector::focusGained() {
    return windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
}

bool EventInjector::close() {
    return windowEvent(SDL_WINDOWEVENT_CLOSE);
}

bool EventInjector::windowEvent(std::uint8_t windowEvent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId_;
    event.window.event = windowEvent;
    return push(event);
}

bool EventInjector::push(SDL_Event& event) {
    if (SDL_PushEvent(&event) == 1) {
        return true;
    }
    // Without a make-room callback a full queue refuses the event at once.
    if (!makeRoom_) {
        return false;
    }
    makeRoom_();
    return SDL_PushEvent(&event) == 1;
}

} // namespace host
