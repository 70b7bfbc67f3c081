// EAGLView's input: touches to the GL view, typed text to the input-method dispatcher, and the
// keyboard's notices converted into design points.
#include "engine/platform/EAGLView.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/IMEDelegate.h"
#include "engine/foundation/IMEDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/platform/PlatformSubview.h"
#include "engine/platform/PlatformSubviews.h"
#include "engine/platform/SoftKeyboard.h"
#include "host/window/TextInput.h"

#include <algorithm>

namespace engine {

namespace {
// Points of the platform's small system font, by which the caret sits above the keyboard.
constexpr float kSmallSystemFontSize = 12.0f;

// Scales the origin and the size alike, so it converts a rect between units; e.g. (10, 20, 100,
// 50) scaled by 2 and 0.5 gives (20, 10, 200, 25).
Rect scaled(const Rect& rect, float scaleX, float scaleY) {
    return Rect(rect.origin.x * scaleX, rect.origin.y * scaleY, rect.size.width * scaleX, rect.size.height * scaleY);
}
} // namespace

// Touches.

void EAGLView::touchesBegan(const std::vector<PlatformTouch>& touches) {
    // Each beginning touch is first offered to the subviews; only the touches none of them takes
    // are passed on to the engine.
    std::vector<PlatformTouch> rest;
    for (const PlatformTouch& touch : touches) {
        if (!subviews_->takeTouch(EventTouch::EventCode::BEGAN, touch.id, touch.locationInView)) {
            rest.push_back(touch);
        }
    }
    if (rest.empty()) {
        return;
    }
    // The focused field resigns only when some touch reaches the engine, so a tap on a subview
    // leaves its editing alone.
    if (keyboardShown_) {
        handleTouchesAfterKeyboardShow();
    }
    sendTouches(TouchPhase::BEGAN, rest);
}

void EAGLView::touchesMoved(const std::vector<PlatformTouch>& touches) {
    sendTouches(TouchPhase::MOVED, touches);
}

void EAGLView::touchesEnded(const std::vector<PlatformTouch>& touches) {
    sendTouches(TouchPhase::ENDED, touches);
}

void EAGLView::touchesCancelled(const std::vector<PlatformTouch>& touches) {
    sendTouches(TouchPhase::CANCELLED, touches);
}

void EAGLView::sendTouches(TouchPhase phase, const std::vector<PlatformTouch>& touches) {
    // Indexed by TouchPhase, so these codes must stay in the same order as its enumerators.
    static constexpr EventTouch::EventCode kCodes[] = {EventTouch::EventCode::BEGAN, EventTouch::EventCode::MOVED,
                                                       EventTouch::EventCode::ENDED,
                                                       EventTouch::EventCode::CANCELLED};
    GLView* glView = Director::getInstance()->getOpenGLView();
    // These are fixed-size batch buffers: flush hands each full batch to the GL view and resets
    // count, so 23 touches go out as 10, 10 and 3.
    std::intptr_t ids[kMaxTouchesPerBatch];
    float xs[kMaxTouchesPerBatch];
    float ys[kMaxTouchesPerBatch];
    int count = 0;
    const auto flush = [&] {
        // With no GL view the batch is dropped, but activeTouches_ is still updated by the loop.
        if (count == 0 || glView == nullptr) {
            return;
        }
        switch (phase) {
        case TouchPhase::BEGAN:
            glView->handleTouchesBegin(count, ids, xs, ys);
            break;
        case TouchPhase::MOVED:
            glView->handleTouchesMove(count, ids, xs, ys);
            break;
        case TouchPhase::ENDED:
            glView->handleTouchesEnd(count, ids, xs, ys);
            break;
        case TouchPhase::CANCELLED:
            glView->handleTouchesCancel(count, ids, xs, ys);
            break;
        }
        count = 0;
    };
    for (const PlatformTouch& touch : touches) {
        // The rest of a finger that went down on a subview stays the subview's.
        if (phase != TouchPhase::BEGAN &&
            subviews_->takeTouch(kCodes[static_cast<int>(phase)], touch.id, touch.locationInView)) {
            continue;
        }
        // Without multiple touch the platform follows only the first finger down.
        const bool followed = activeTouches_.count(touch.id) != 0;
        if (phase == TouchPhase::BEGAN) {
            // A repeated begin for a followed id is dropped, and without multiple touch any new
            // finger is ignored while one is followed.
            if (followed || (!multipleTouchEnabled_ && !activeTouches_.empty())) {
                continue;
            }
            activeTouches_.insert(touch.id);
        } else if (!followed) {
            continue;
        } else if (phase != TouchPhase::MOVED) {
            activeTouches_.erase(touch.id);
        }
        ids[count] = touch.id;
        // Locations become surface pixels by the content scale alone, so (100, 50) at scale 2 is
        // sent as (200, 100).
        xs[count] = touch.locationInView.x * contentScaleFactor_;
        ys[count] = touch.locationInView.y * contentScaleFactor_;
        if (++count == kMaxTouchesPerBatch) {
            flush();
        }
    }
    flush();
}

void EAGLView::handleTouchesAfterKeyboardShow() {
    // The field's resignFirstResponder may return false; that result is ignored and the touch is
    // still sent.
    if (PlatformSubview* field = subviews_->firstResponder()) {
        field->resignFirstResponder();
    }
}

// Text input.

bool EAGLView::canBecomeFirstResponder() {
    // The marked text is dropped whatever the answer is.
    hasMarkedText_ = false;
    markedText_.clear();
    return !isUseUITextField_;
}

bool EAGLView::becomeFirstResponder() {
    // Clearing the reservation makes canBecomeFirstResponder answer true until the view resigns.
    isUseUITextField_ = false;
    const bool wasFirstResponder = firstResponder_;
    firstResponder_ = true;
    host::setTextInputActive(true);
    // The keyboard is told only on the change from not responding to responding, so a repeated
    // call starts no second slide-in.
    if (!wasFirstResponder && keyboard_ != nullptr) {
        keyboard_->textInputStarted();
    }
    return true;
}

bool EAGLView::resignFirstResponder() {
    isUseUITextField_ = true;
    // A composition left unfinished goes with the field that had it.
    hasMarkedText_ = false;
    markedText_.clear();
    const bool wasFirstResponder = firstResponder_;
    firstResponder_ = false;
    host::setTextInputActive(false);
    // As with becoming, only a real change from responding sends the keyboard its notice.
    if (wasFirstResponder && keyboard_ != nullptr) {
        keyboard_->textInputStopped();
    }
    return true;
}

void EAGLView::insertText(const std::string& text) {
    // Committed text supersedes any composition, which is dropped rather than inserted as well.
    hasMarkedText_ = false;
    markedText_.clear();
    IMEDispatcher::getInstance()->dispatchInsertText(text.c_str(), text.size());
}

void EAGLView::deleteBackward() {
    hasMarkedText_ = false;
    markedText_.clear();
    IMEDispatcher::getInstance()->dispatchDeleteBackward();
}

void EAGLView::setMarkedText(const std::string& text) {
    hasMarkedText_ = true;
    markedText_ = text;
}

void EAGLView::unmarkText() {
    if (!hasMarkedText_) {
        return;
    }
    // The text is copied so the state can be cleared before the dispatch; any marked text set
    // during the dispatch is kept.
    const std::string text = markedText_;
    hasMarkedText_ = false;
    markedText_.clear();
    IMEDispatcher::getInstance()->dispatchInsertText(text.c_str(), text.size());
}

// Keyboard.

const EAGLView::KeyboardNotice* EAGLView::keyboardShowNotification() const {
    return hasKeyboardShowNotification_ ? &keyboardShowNotification_ : nullptr;
}

void EAGLView::setKeyboardShowNotification(const KeyboardNotice* notice) {
    // A null notice forgets the kept one; the stale copy remains in memory but is no longer
    // returned.
    hasKeyboardShowNotification_ = notice != nullptr;
    if (notice != nullptr) {
        keyboardShowNotification_ = *notice;
    }
}

void EAGLView::onUIKeyboardNotification(const KeyboardNotice& notice) {
    GLView* glView = Director::getInstance()->getOpenGLView();
    if (glView == nullptr) {
        return;
    }
    // The host's keyboard frames are always given as in portrait (as on every system from 8.0
    // on), whatever the interface orientation: y is flipped to count from the view's bottom.
    const float viewHeight = frame_.size.height;
    // Flips y: in a view 480 points high, a rect at y 300 that is 180 high sits at 480 - 300 - 180
    // = 0 from the bottom.
    const auto fromBottom = [viewHeight](const Rect& rect) {
        return Rect(rect.origin.x, viewHeight - rect.origin.y - rect.size.height, rect.size.width, rect.size.height);
    };
    const float referenceHeight = viewHeight;
    // View points become surface pixels here.
    Rect begin = scaled(fromBottom(notice.beginFrame), contentScaleFactor_, contentScaleFactor_);
    Rect end = scaled(fromBottom(notice.endFrame), contentScaleFactor_, contentScaleFactor_);

    // A viewport that overhangs the frame below moves the keyboard's frames with it.
    const float viewPortY = glView->getViewPortRect().origin.y;
    // With a viewport y of -20, begin's origin moves down by 20, and both begin and end grow 20
    // taller.
    if (viewPortY < 0.0f) {
        begin.origin.y += viewPortY;
        begin.size.height -= viewPortY;
        end.size.height -= viewPortY;
    }
    IMEKeyboardNotificationInfo info;
    // Surface pixels become design points by dividing by the GL view's scale on each axis.
    info.begin = scaled(begin, 1.0f / glView->getScaleX(), 1.0f / glView->getScaleY());
    info.end = scaled(end, 1.0f / glView->getScaleX(), 1.0f / glView->getScaleY());
    info.duration = notice.durationSeconds;

    IMEDispatcher* dispatcher = IMEDispatcher::getInstance();
    switch (notice.kind) {
    case KeyboardNotification::WILL_SHOW:
        // The raw view-point notice is kept before dispatching, so
        // doAnimationWhenAnotherEditBeClicked can replay it through this same conversion.
        setKeyboardShowNotification(&notice);
        dispatcher->dispatchKeyboardWillShow(info);
        break;
    case KeyboardNotification::DID_SHOW:
        dispatcher->dispatchKeyboardDidShow(info);
        caretRect_ = info.end;
        // The caret sits the small font size above the keyboard's top, with zero height; e.g.
        // reference height 480, end y 0 and end height 216 give 480 - (0 + 216 + 12) = 252.
        caretRect_.origin.y = referenceHeight - (info.end.origin.y + info.end.size.height + kSmallSystemFontSize);
        caretRect_.size.height = 0.0f;
        keyboardShown_ = true;
        break;
    case KeyboardNotification::WILL_HIDE:
        dispatcher->dispatchKeyboardWillHide(info);
        break;
    case KeyboardNotification::DID_HIDE:
        // Cleared before the did-hide dispatch, so caretRect already reads zero while listeners
        // run.
        caretRect_ = Rect::ZERO;
        dispatcher->dispatchKeyboardDidHide(info);
        keyboardShown_ = false;
        break;
    }
}

void EAGLView::doAnimationWhenKeyboardMoveWithDuration(float /*durationSeconds*/, float distance) {
    GLView* glView = Director::getInstance()->getOpenGLView();
    const float scaleY = glView != nullptr ? glView->getScaleY() : 1.0f;
    // Design points to view points. The move is immediate: nothing on screen shows it here.
    const float shift = std::max(distance, 0.0f) * scaleY / contentScaleFactor_;
    // Built from originalRect_ rather than the current frame, so repeated calls do not add up, and
    // a distance of 0 or less puts the frame back.
    frame_ = Rect(originalRect_.origin.x, originalRect_.origin.y - shift, originalRect_.size.width,
                  originalRect_.size.height);
}

void EAGLView::doAnimationWhenAnotherEditBeClicked() {
    if (hasKeyboardShowNotification_) {
        // The notice is copied because handling a will-show stores the notice back into
        // keyboardShowNotification_ during the call.
        const KeyboardNotice notice = keyboardShowNotification_;
        onUIKeyboardNotification(notice);
    }
}

} // namespace engine
