// The widget's part in focus navigation: the one focused widget, the focus change and its
// event, the search's first step, and the keyboard controller's life.

#include "engine/ui/Widget.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventFocus.h"
#include "engine/foundation/EventListenerKeyboard.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

// The focused widget and the keyboard controller are static, so every widget in the program shares
// them.
Widget* Widget::focusedWidget_ = nullptr;
Widget::FocusKeyController* Widget::focusKeyController_ = nullptr;

Widget::FocusKeyController::~FocusKeyController() {
    detachKeyboardListener();
}

void Widget::FocusKeyController::detachKeyboardListener() {
    if (keyboardListener != nullptr) {
        // Uses the director singleton rather than a widget's director, so the controller can
        // detach without any widget.
        Director::getInstance()->getEventDispatcher()->removeEventListener(keyboardListener);
        keyboardListener = nullptr;
    }
}

void Widget::setFocusKeyController(FocusKeyController* controller) {
    // Handing over the current controller again does nothing; otherwise the old one is deleted,
    // and its destructor detaches its keyboard listener.
    if (controller == focusKeyController_) {
        return;
    }
    delete focusKeyController_;
    focusKeyController_ = controller;
}

void Widget::defaultFocusChange(Widget* losing, Widget* gaining) {
    // With a null gaining widget, focusedWidget_ is left as it was, so it moves only when a widget
    // gains the focus.
    if (losing != nullptr) {
        losing->focused_ = false;
    }
    if (gaining != nullptr) {
        gaining->focused_ = true;
        focusedWidget_ = gaining;
        if (focusKeyController_ != nullptr) {
            focusKeyController_->startWidget = gaining;
        }
    }
}

void Widget::postFocusChange(Widget* losing, Widget* gaining) {
    // A stale losing widget is swapped for the real focused one, so a call from an unfocused
    // widget still unfocuses the right widget.
    if (losing != nullptr && !losing->isFocused()) {
        losing = focusedWidget_;
    }
    if (gaining == losing) {
        return;
    }
    if (gaining != nullptr && gaining->focusChangedCallback) {
        gaining->focusChangedCallback(losing, gaining);
    }
    if (losing != nullptr && losing->focusChangedCallback) {
        losing->focusChangedCallback(losing, gaining);
    }
    EventFocus event(losing, gaining);
    // The event is dispatched after both callbacks have run, so listeners see the updated focus
    // flags.
    director_->getEventDispatcher()->dispatchEvent(&event);
}

Widget* Widget::findNextFocusedWidget(FocusDirection direction, Widget* current) {
    if (nextFocusCallback) {
        if (Widget* named = nextFocusCallback(direction)) {
            postFocusChange(this, named);
            return named;
        }
    }
    auto* currentLayout = dynamic_cast<Layout*>(current);
    // An unfocused widget searching from a current widget that is not a layout returns current
    // unchanged, without asking any container.
    if (!isFocused() && currentLayout == nullptr) {
        return current;
    }
    if (auto* parentLayout = dynamic_cast<Layout*>(parent_)) {
        return parentLayout->findNextFocusedWidget(direction, current);
    }
    return currentLayout != nullptr ? currentLayout->findNextFocusedWidget(direction, current) : current;
}

} // namespace engine::ui
