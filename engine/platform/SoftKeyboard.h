#pragma once
// SoftKeyboard: the phone's on-screen keyboard as the game sees it: the four keyboard notices,
// posted through the view when a text field takes the text input and when the last one lets it
// go, the did-notices a quarter of a second after the will-notices, as the keyboard's slide.
//
// What it does not do on Linux: nothing is drawn and nothing covers the game; a physical
// keyboard types. The keyboard lies along the view's bottom at a height the host sets (none by
// default, so no edit field ever needs the view moved).

#include "engine/platform/EAGLView.h"

namespace engine {

/// Owned by its view. Timed on the director's frame clock (its scheduler), so the did-notices
/// wait while the director is paused. Main thread only.
class SoftKeyboard {
public:
    /// How long the keyboard takes to slide in or out.
    static constexpr float kSlideSeconds = 0.25f;

    explicit SoftKeyboard(EAGLView* view) : view_(view) {}
    ~SoftKeyboard();
    SoftKeyboard(const SoftKeyboard&) = delete;
    SoftKeyboard& operator=(const SoftKeyboard&) = delete;

    /// The keyboard's height in view points, for every view of the process; 0 at start.
    static void setHeight(float viewPoints);
    static float getHeight();

    /// Slides the keyboard in: will-show now, did-show after the slide. Nothing while it is in
    /// or coming in; a keyboard going out turns back without its did-hide.
    void textInputStarted();
    /// Slides it out: will-hide now, did-hide after the slide; nothing while it is out or going.
    void textInputStopped();

private:
    enum class State { HIDDEN, SHOWING, SHOWN, HIDING };

    void post(EAGLView::KeyboardNotification kind);
    void startSlide(State state);
    void stepSlide(float deltaSeconds);
    void stopSlideTimer();

    EAGLView* view_;  // the owner
    State state_ = State::HIDDEN;
    bool timerRunning_ = false;
    double slideSeconds_ = 0.0;
};

} // namespace engine
