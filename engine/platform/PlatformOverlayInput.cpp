// PlatformOverlay's input: the touches it takes from the GL view, the alerts' buttons, the
// platform screen's touches, and the back key, swallowed while anything is up.

#include "engine/platform/PlatformOverlay.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerKeyboard.h"
#include "engine/foundation/EventTouch.h"
#include "engine/foundation/Touch.h"
#include "engine/platform/AlertPanel.h"
#include "engine/platform/AlertView.h"
#include "engine/platform/GLView.h"
#include "engine/platform/PlatformScreen.h"

#include <climits>

namespace engine {

namespace {
// Ahead of every listener of the game.
constexpr int kBackKeyPriority = INT_MIN;

// Null when no director exists, so the back-key helpers then do nothing.
EventDispatcher* dispatcher() {
    Director* director = Director::getInstanceIfCreated();
    return director != nullptr ? director->getEventDispatcher() : nullptr;
}
} // namespace

// Decides touch by touch, yet returns true when any touch in the batch was taken, so the GL view
// then keeps the whole batch from the game.
bool PlatformOverlay::takeTouches(const EventTouch& event) {
    const EventTouch::EventCode code = event.getEventCode();
    bool taken = false;
    for (Touch* touch : event.getTouches()) {
        TouchOwner owner = TouchOwner::NOBODY;
        if (code == EventTouch::EventCode::BEGAN) {
            // A new finger in the slot: whatever an earlier one there was is over.
            touchOwners_.erase(touch->getID());
            // Outside modality a new finger is the game's and gets no owner.
            if (!isModal()) {
                continue;
            }
            // The owner is fixed at touch-down: the finger stays with the screen or the alerts
            // even if what is on top changes later.
            owner = screenOnTop() ? TouchOwner::SCREEN : TouchOwner::ALERTS;
            touchOwners_[touch->getID()] = owner;
        } else {
            const auto found = touchOwners_.find(touch->getID());
            // A later phase of a finger with no owner belongs to the game.
            if (found == touchOwners_.end()) {
                continue;
            }
            owner = found->second;
            if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
                // End and cancel forget the finger; a NOBODY owner, left by dismissScreen, is
                // still taken but goes to no one.
                touchOwners_.erase(found);
            }
        }
        taken = true;
        const Vec2 location = worldToView(touch->getLocation());
        if (owner == TouchOwner::ALERTS) {
            touchAlerts(code, location);
        } else if (owner == TouchOwner::SCREEN && screen_ != nullptr) {
            screen_->touch(code, location);
        }
    }
    return taken;
}

void PlatformOverlay::touchAlerts(EventTouch::EventCode code, const Vec2& location) {
    StackedAlert* top = topAlert();
    // Hit test on the top shown alert only; -1 when there is none or its panel is not built yet.
    const int buttonUnderFinger = top != nullptr && top->panel != nullptr ? top->panel->buttonAt(location) : -1;
    switch (code) {
    case EventTouch::EventCode::BEGAN:
        pressedAlert_ = top != nullptr ? top->alert : nullptr;
        pressedButton_ = buttonUnderFinger;
        break;
    case EventTouch::EventCode::MOVED:
        break;
    case EventTouch::EventCode::ENDED: {
        AlertView* alert = top != nullptr ? top->alert : nullptr;
        // A press counts only when the finger goes up on the same button of the same top alert it
        // went down on; moving off and back on still presses, since MOVED changes nothing.
        const bool pressed = alert != nullptr && alert == pressedAlert_ && pressedButton_ >= 0 &&
                             buttonUnderFinger == pressedButton_;
        pressedAlert_ = nullptr;
        pressedButton_ = -1;
        if (pressed) {
            // The pending press is cleared before pressButton runs, so whatever it does starts
            // from no button pressed.
            alert->pressButton(buttonUnderFinger);
        }
        break;
    }
    case EventTouch::EventCode::CANCELLED:
        pressedAlert_ = nullptr;
        pressedButton_ = -1;
        break;
    }
}

void PlatformOverlay::updateModality() {
    const bool modal = isModal();
    // Acts only on a change between modal and not, so repeated calls while modal cancel nothing
    // again.
    if (modal == wasModal_) {
        return;
    }
    wasModal_ = modal;
    if (!modal) {
        stopSwallowingBackKey();
        return;
    }
    // As the phone does for the view under a system view that comes up; fingers the overlay
    // held from before end there too.
    touchOwners_.clear();
    pressedAlert_ = nullptr;
    pressedButton_ = -1;
    Director* director = Director::getInstanceIfCreated();
    if (director != nullptr && director->getOpenGLView() != nullptr) {
        director->getOpenGLView()->cancelTouchesInProgress();
    }
    startSwallowingBackKey();
}

void PlatformOverlay::startSwallowingBackKey() {
    EventDispatcher* events = dispatcher();
    // Registered at most once until stopSwallowingBackKey; with no dispatcher there is nowhere to
    // register.
    if (events == nullptr || backKeyListener_ != nullptr) {
        return;
    }
    EventListenerKeyboard* listener = EventListenerKeyboard::create();
    if (listener == nullptr) {
        return;
    }
    // Only the back key's press is stopped; every other key goes on to the game.
    listener->onKeyPressed = [](EventKeyboard::KeyCode key, Event* event) {
        if (key == EventKeyboard::KeyCode::KEY_BACK) {
            event->stopPropagation();
        }
    };
    // The release also reaches the screen when it is on top; with an alert on top the back key
    // just goes unheard.
    listener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) {
        if (key != EventKeyboard::KeyCode::KEY_BACK) {
            return;
        }
        event->stopPropagation();
        if (screenOnTop()) {
            screen_->backKey();
        }
    };
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(kBackKeyPriority);
    listener->setRegistered(true);
    listener->setPaused(false);
    events->addEventListener(listener);
    // The overlay's own reference, given back in stopSwallowingBackKey.
    listener->retain();
    backKeyListener_ = listener;
}

void PlatformOverlay::stopSwallowingBackKey() {
    if (backKeyListener_ == nullptr) {
        return;
    }
    // Without a dispatcher the listener is only released, not removed.
    if (EventDispatcher* events = dispatcher()) {
        events->removeEventListener(backKeyListener_);
    }
    backKeyListener_->release();
    backKeyListener_ = nullptr;
}

} // namespace engine
