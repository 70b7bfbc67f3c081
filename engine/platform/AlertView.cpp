/*
 * Forwards showing, dismissal and visibility to the shared platform overlay, which holds the shown
 * alerts; dismissal and visibility only look up an overlay that already exists, so they never make
 * one. pressButton is the path a tap takes: it checks the alert is shown and the index in range,
 * closes it animated, then runs the callback.
 */
#include "engine/platform/AlertView.h"

#include "engine/platform/PlatformOverlay.h"

#include <new>
#include <utility>

namespace engine {

AlertView::AlertView(std::string message, std::vector<std::string> buttonTitles, Spinner spinner)
    : message_(std::move(message)), buttonTitles_(std::move(buttonTitles)), spinner_(spinner) {}

AlertView* AlertView::create(const std::string& message, const std::vector<std::string>& buttonTitles,
                             Spinner spinner) {
    auto* alert = new (std::nothrow) AlertView(message, buttonTitles, spinner);
    if (alert != nullptr) {
        alert->autorelease();
    }
    return alert;
}

void AlertView::show() {
    PlatformOverlay::getInstance()->showAlert(this);
}

void AlertView::dismissWithButtonIndex(int buttonIndex, bool animated) {
    if (PlatformOverlay* overlay = PlatformOverlay::getInstanceIfCreated()) {
        overlay->dismissAlert(this, buttonIndex, animated);
    }
}

bool AlertView::isVisible() const {
    const PlatformOverlay* overlay = PlatformOverlay::getInstanceIfCreated();
    return overlay != nullptr && overlay->isAlertVisible(this);
}

void AlertView::pressButton(int buttonIndex) {
    if (!isVisible() || buttonIndex < 0 || buttonIndex >= static_cast<int>(buttonTitles_.size())) {
        return;
    }
    // The overlay lets go of the alert as it closes; the callback still needs it.
    retain();
    dismissWithButtonIndex(buttonIndex, true);
    if (buttonCallback_) {
        // Copied before the call, so the running function stays alive even if the callback
        // replaces buttonCallback_.
        ButtonCallback callback = buttonCallback_;
        callback(this, buttonIndex);
    }
    // Balances the retain above; this may free the alert, so nothing touches it afterwards.
    release();
}

} // namespace engine
