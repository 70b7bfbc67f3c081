/*
 * Feeds hand-built SDL events into host::EventPump one at a time and compares the lines that a
 * RecordingEvents receiver writes. The mouse's left button becomes touch id -1, and fingers keep
 * their own ids. Positions are turned into points for the fixture's window and scale. Keys and
 * text are sent on only under the global text-input switch, except the back key. Focus, minimise,
 * restore and close become life-cycle calls, each sent once per change.
 */
#include "host/window/EventPump.h"

#include "host/window/TextInput.h"
#include "tests/host/window/RecordingEvents.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using RecordingEvents = windowtest::RecordingEvents<>;

// Setting which to SDL_TOUCH_MOUSEID marks the event as one SDL made up from a touch, and the pump
// drops such events.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Finger positions are fractions of the window: 0.5 across 1024 pixels at scale 2 lands at 0.5 *
// 1024 / 2 = 256 points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

// The event is zero-filled first and the copy stops one byte short, so the text always ends in a
// NUL; longer text is cut.
SDL_Event text(const char* typed) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, typed, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// A 1024 x 768 window at two pixels a point, so positions come out halved.
class EventPumpTest : public ::testing::Test {
protected:
    // Text input is a process-wide switch, so it is turned off here to keep one test's setting
    // from reaching the next.
    void TearDown() override { host::setTextInputActive(false); }

    // The returned lines are everything recorded since the fixture was built, not only what this
    // call added, so a second call also returns the first call's lines.
    std::vector<std::string> handle(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& event : events) {
            pump.handleEvent(event);
        }
        return recorder.lines;
    }

    RecordingEvents recorder;
    // Members are built in declaration order, so recorder already exists when the pump is given a
    // reference to it.
    host::EventPump pump{recorder, 1024, 768, 2.0f};
};

TEST_F(EventPumpTest, MakesTheLeftButtonOneTouchAndIgnoresOtherButtonsAndMadeUpMouseEvents) {
    const auto lines = handle({
        mouseMotion(10, 10),  // not held: no touch
        mouseButton(SDL_MOUSEBUTTONDOWN, 200, 100, SDL_BUTTON_RIGHT),
        mouseButton(SDL_MOUSEBUTTONDOWN, 200, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        mouseButton(SDL_MOUSEBUTTONDOWN, 200, 100),
        mouseButton(SDL_MOUSEBUTTONDOWN, 200, 100),  // already down
        mouseMotion(300, 120),
        mouseButton(SDL_MOUSEBUTTONUP, 310, 130),
        mouseButton(SDL_MOUSEBUTTONUP, 310, 130),  // already up
    });
    // Motion with no button held, the right button, the made-up touch-mouse press and the repeated
    // press and release all add nothing. The left press at (200, 100) halves to 100 50, the move
    // to 150 60 and the release to 155 65.
    EXPECT_EQ(lines, (std::vector<std::string>{"began -1 100 50", "moved -1 150 60", "ended -1 155 65"}));
}

TEST_F(EventPumpTest, MapsFingersAndCancelsTouchesWhenTheFocusGoes) {
    const auto lines = handle({
        finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
        finger(SDL_FINGERMOTION, 4, 0.1f, 0.1f),  // never went down
        finger(SDL_FINGERMOTION, 3, 0.25f, 0.5f),
        mouseButton(SDL_MOUSEBUTTONDOWN, 20, 40),
        window(SDL_WINDOWEVENT_FOCUS_LOST),
        finger(SDL_FINGERUP, 3, 0.25f, 0.5f),  // already cancelled
        window(SDL_WINDOWEVENT_FOCUS_GAINED),
    });
    // Finger 4 never went down, so its motion is dropped. On focus loss the mouse touch is
    // cancelled first, then finger 3 at its last position (128 192), then "resign". The later
    // finger-up finds no touch left to end.
    EXPECT_EQ(lines, (std::vector<std::string>{"began 3 256 192", "moved 3 128 192", "began -1 10 20",
                                                "cancelled -1 10 20", "cancelled 3 128 192", "resign", "active"}));
}

TEST_F(EventPumpTest, SendsTheBackKeyAlwaysAndTextOnlyWhileTextInputIsOn) {
    // Escape acts as the back key with the switch off. Its repeat (repeat = 1) adds no second
    // "back down", while the text, Backspace and 'a' here add nothing.
    handle({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, 1), key(SDL_KEYUP, SDLK_ESCAPE),
            text("lost"), key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYDOWN, SDLK_a)});
    host::setTextInputActive(true);
    // With the switch on, Backspace down becomes "delete" and its key-up adds nothing. Return is
    // sent as the text "\n".
    const auto lines = handle({text("가나"), key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYUP, SDLK_BACKSPACE),
                               key(SDL_KEYDOWN, SDLK_RETURN)});
    EXPECT_EQ(lines, (std::vector<std::string>{"back down", "back up", "text 가나", "delete", "text \n"}));
}

TEST_F(EventPumpTest, TurnsMinimisingRestoringAndClosingIntoTheLifeCycleOnce) {
    const auto lines = handle({
        window(SDL_WINDOWEVENT_SHOWN),  // already in the foreground
        mouseButton(SDL_MOUSEBUTTONDOWN, 2, 2),
        window(SDL_WINDOWEVENT_MINIMIZED),
        window(SDL_WINDOWEVENT_HIDDEN),
        window(SDL_WINDOWEVENT_RESTORED),
        window(SDL_WINDOWEVENT_SHOWN),
        window(SDL_WINDOWEVENT_CLOSE),
        SDL_Event{SDL_QUIT},
    });
    // SHOWN while already in the foreground and HIDDEN after MINIMIZED add nothing. Minimising
    // cancels the held touch before "background". After CLOSE, SDL_QUIT adds no second "close".
    EXPECT_EQ(lines, (std::vector<std::string>{"began -1 1 1", "cancelled -1 1 1", "background", "foreground",
                                                "close"}));
}

} // namespace
