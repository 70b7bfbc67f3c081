/*
 * Turns polled SDL events into the client's touch, key, text and life-cycle calls. Mouse positions
 * are divided by pixels per point; finger positions, which SDL gives as fractions of the window,
 * are scaled by the window's size in points fixed at construction. touchesDown_ holds each touch
 * that began and has not ended, so moves, ends and cancels go only to touches the client saw
 * begin; closing_ and inBackground_ stop close, background and foreground from being reported
 * twice.
 */
#include "host/window/EventPump.h"

#include "host/window/TextInput.h"


namespace host {

// A 2048-pixel-wide window at 2 pixels per point is 1024 points wide, so a finger at x 0.5 lands
// at 512 points.
EventPump::EventPump(WindowEvents& events, int windowWidthPixels, int windowHeightPixels, float pixelsPerPoint)
    : events_(events),
      widthPoints_(windowWidthPixels / pixelsPerPoint),
      heightPoints_(windowHeightPixels / pixelsPerPoint),
      pixelsPerPoint_(pixelsPerPoint) {}

void EventPump::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handleEvent(event);
    }
}

void EventPump::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        handleMouseButton(event.button);
        break;
    case SDL_MOUSEMOTION: {
        const auto down = touchesDown_.find(kMouseTouchId);
        // A move counts only while the mouse's touch is down; moves SDL makes up from touches are
        // skipped because fingers arrive through their own events.
        if (event.motion.which != SDL_TOUCH_MOUSEID && down != touchesDown_.end()) {
            down->second.x = event.motion.x / pixelsPerPoint_;
            down->second.y = event.motion.y / pixelsPerPoint_;
            events_.touchMoved(down->second);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event.tfinger);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event.key);
        break;
    case SDL_TEXTINPUT:
        // Text and composition reach the client only while text input is on; otherwise they are
        // dropped.
        if (isTextInputActive()) {
            events_.textInserted(event.text.text);
        }
        break;
    case SDL_TEXTEDITING:
        if (isTextInputActive()) {
            events_.textMarked(event.edit.text);
        }
        break;
    case SDL_WINDOWEVENT:
        handleWindow(event.window);
        break;
    case SDL_QUIT:
        if (!closing_) {
            closing_ = true;
            events_.closeRequested();
        }
        break;
    default:
        break;
    }
}

void EventPump::handleMouseButton(const SDL_MouseButtonEvent& button) {
    // Only a real mouse's left button makes a touch; buttons SDL makes up from touches are
    // skipped.
    if (button.button != SDL_BUTTON_LEFT || button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    const WindowEvents::Touch touch{kMouseTouchId, button.x / pixelsPerPoint_, button.y / pixelsPerPoint_};
    const bool down = touchesDown_.count(kMouseTouchId) != 0;
    // A second down without an up, or an up with no down, is ignored, so the client never sees a
    // doubled begin or an unmatched end.
    if (button.type == SDL_MOUSEBUTTONDOWN && !down) {
        touchesDown_[kMouseTouchId] = touch;
        events_.touchBegan(touch);
    } else if (button.type == SDL_MOUSEBUTTONUP && down) {
        touchesDown_.erase(kMouseTouchId);
        events_.touchEnded(touch);
    }
}

void EventPump::handleFinger(const SDL_TouchFingerEvent& finger) {
    // Finger identifiers are not negative, so they never meet the mouse's.
    const WindowEvents::Touch touch{static_cast<std::intptr_t>(finger.fingerId), finger.x * widthPoints_,
                                    finger.y * heightPoints_};
    // The same pairing rule as the mouse: a finger moves or ends only after it began.
    const bool down = touchesDown_.count(touch.id) != 0;
    if (finger.type == SDL_FINGERDOWN && !down) {
        touchesDown_[touch.id] = touch;
        events_.touchBegan(touch);
    } else if (finger.type == SDL_FINGERMOTION && down) {
        touchesDown_[touch.id] = touch;
        events_.touchMoved(touch);
    } else if (finger.type == SDL_FINGERUP && down) {
        touchesDown_.erase(touch.id);
        events_.touchEnded(touch);
    }
}

void EventPump::handleKey(const SDL_KeyboardEvent& key) {
    const bool pressed = key.type == SDL_KEYDOWN;
    switch (key.keysym.sym) {
    case SDLK_ESCAPE:
        // Escape's auto-repeats are dropped, so the client gets one press and one release.
        if (key.repeat == 0) {
            events_.backKey(pressed);
        }
        break;
    case SDLK_BACKSPACE:
        // Backspace and return act only on press and only while text input is on; return reaches
        // the client as a typed line feed.
        if (pressed && isTextInputActive()) {
            events_.deleteBackward();
        }
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (pressed && isTextInputActive()) {
            events_.textInserted("\n");
        }
        break;
    default:
        break;
    }
}

void EventPump::handleWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Touches are cancelled before the client hears of the focus loss, so none stays down
        // across it.
        cancelTouches();
        events_.willResignActive();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        events_.didBecomeActive();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    // Minimised and hidden both mean background, reported once until a restore or show.
    case SDL_WINDOWEVENT_HIDDEN:
        if (!inBackground_) {
            inBackground_ = true;
            cancelTouches();
            events_.didEnterBackground();
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        if (inBackground_) {
            inBackground_ = false;
            events_.willEnterForeground();
        }
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // Shares closing_ with SDL_QUIT, so closeRequested reaches the client only once.
        if (!closing_) {
            closing_ = true;
            events_.closeRequested();
        }
        break;
    default:
        break;
    }
}

void EventPump::cancelTouches() {
    // Cleared first: a handler that pumps again sees no touch down.
    std::map<std::intptr_t, WindowEvents::Touch> cancelled;
    cancelled.swap(touchesDown_);
    for (const auto& entry : cancelled) {
        events_.touchCancelled(entry.second);
    }
}

} // namespace host
