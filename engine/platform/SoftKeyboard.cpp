/*
 * Posts each will-notice at once and its did-notice after a quarter second, counted by a per-frame
 * callback on the director's scheduler that is keyed by this object. The state decides which
 * did-notice, if any, ends a slide. The keyboard height is one value shared by all instances.
 */
#include "engine/platform/SoftKeyboard.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Scheduler.h"

namespace engine {

namespace {
float keyboardHeight = 0.0f;

// Sixtieths of a second do not add up to a quarter exactly in floating point.
constexpr double kTimeTolerance = 1e-6;

Scheduler* frameScheduler() {
    Director* director = Director::getInstanceIfCreated();
    return director != nullptr ? director->getScheduler() : nullptr;
}
} // namespace

SoftKeyboard::~SoftKeyboard() {
    // Stops the callback, which captures this, before the object goes.
    stopSlideTimer();
}

void SoftKeyboard::setHeight(float viewPoints) {
    keyboardHeight = viewPoints > 0.0f ? viewPoints : 0.0f;
}

float SoftKeyboard::getHeight() {
    return keyboardHeight;
}

void SoftKeyboard::textInputStarted() {
    // Repeated starts are ignored; a keyboard in HIDING restarts its slide toward SHOWN, so its
    // DID_HIDE is not posted.
    if (state_ == State::SHOWING || state_ == State::SHOWN) {
        return;
    }
    startSlide(State::SHOWING);
    post(EAGLView::KeyboardNotification::WILL_SHOW);
}

void SoftKeyboard::textInputStopped() {
    if (state_ == State::HIDDEN || state_ == State::HIDING) {
        return;
    }
    startSlide(State::HIDING);
    post(EAGLView::KeyboardNotification::WILL_HIDE);
}

void SoftKeyboard::post(EAGLView::KeyboardNotification kind) {
    // Frames as the phone gives them: view points from the top left, the keyboard in along the
    // bottom edge or just below it.
    const Size& viewSize = view_->getFrame().size;
    // For example, a view 320 by 480 with height 200 gives the keyboard in at y 280 and out at y
    // 480, both 200 high.
    const Rect in(0, viewSize.height - keyboardHeight, viewSize.width, keyboardHeight);
    const Rect out(0, viewSize.height, viewSize.width, keyboardHeight);
    EAGLView::KeyboardNotice notice;
    notice.kind = kind;
    const bool showing = kind == EAGLView::KeyboardNotification::WILL_SHOW ||
                         kind == EAGLView::KeyboardNotification::DID_SHOW;
    notice.beginFrame = showing ? out : in;
    notice.endFrame = showing ? in : out;
    notice.durationSeconds = kSlideSeconds;
    view_->onUIKeyboardNotification(notice);
}

void SoftKeyboard::startSlide(State state) {
    state_ = state;
    // The slide time restarts, but a timer already running is kept rather than scheduled twice.
    slideSeconds_ = 0.0;
    Scheduler* scheduler = frameScheduler();
    // Without a director nothing is scheduled, so the did-notice does not come.
    if (scheduler == nullptr || timerRunning_) {
        return;
    }
    scheduler->schedulePerFrame([this](float deltaSeconds) { stepSlide(deltaSeconds); }, this, 0, false);
    timerRunning_ = true;
}

void SoftKeyboard::stepSlide(float deltaSeconds) {
    slideSeconds_ += deltaSeconds;
    // At 60 frames per second, fifteen steps of 1/60 may add up to just under 0.25; the tolerance
    // ends the slide on the fifteenth step.
    if (slideSeconds_ + kTimeTolerance < kSlideSeconds) {
        return;
    }
    stopSlideTimer();
    if (state_ == State::SHOWING) {
        state_ = State::SHOWN;
        post(EAGLView::KeyboardNotification::DID_SHOW);
    } else if (state_ == State::HIDING) {
        state_ = State::HIDDEN;
        post(EAGLView::KeyboardNotification::DID_HIDE);
    }
}

void SoftKeyboard::stopSlideTimer() {
    if (!timerRunning_) {
        return;
    }
    timerRunning_ = false;
    if (Scheduler* scheduler = frameScheduler()) {
        scheduler->unscheduleUpdate(this);
    }
}

} // namespace engine
