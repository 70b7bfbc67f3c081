#include "host/window/EventInjector.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

namespace host {

void EventInjector::mouseDown(int xPixels, int yPixels) {
    mouseButton(SDL_MOUSEBUTTONDOWN, xPixels, yPixels);
}

void EventInjector::mouseUp(int xPixels, int yPixels) {
    mouseButton(SDL_MOUSEBUTTONUP, xPixels, yPixels);
}

void EventInjector::mouseMove(int xPixels, int yPixels) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId_;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = xPixels;
    event.motion.y = yPixels;
    SDL_PushEvent(&event);
}

void EventInjector::mouseButton(std::uint32_t type, int xPixels, int yPixels) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = windowId_;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = xPixels;
    event.button.y = yPixels;
    SDL_PushEvent(&event);
}

void EventInjector::backKey() {
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
}

void EventInjector::backspace() {
    key(SDLK_BACKSPACE, true);
    key(SDLK_BACKSPACE, false);
}

void EventInjector::key(std::int32_t keyCode, bool pressed) {
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId_;
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = keyCode;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(keyCode);
    SDL_PushEvent(&event);
}

void EventInjector::text(const std::string& utf8) {
    // The event holds a short buffer; cut before a byte that continues a character.
    constexpr std::size_t kPieceBytes = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = std::min(start + kPieceBytes, utf8.size());
        while (end < utf8.size() && end > start + 1 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
            --end;
        }
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = windowId_;
        std::memcpy(event.text.text, utf8.data() + start, end - start);
        SDL_PushEvent(&event);
        start = end;
    }
}

void EventInjector::minimise() {
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
}

void EventInjector::restore() {
    windowEvent(SDL_WINDOWEVENT_RESTORED);
}

void EventInjector::focusLost() {
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
}

void EventInjector::focusGained() {
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
}

void EventInjector::close() {
    windowEvent(SDL_WINDOWEVENT_CLOSE);
}

void EventInjector::windowEvent(std::uint8_t windowEvent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId_;
    event.window.event = windowEvent;
    SDL_PushEvent(&event);
}

} // namespace host
