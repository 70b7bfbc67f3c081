#pragma once
// AlertView: a platform alert: a message without a title, zero or more buttons, and optionally
// the large white spinner of a progress message. The platform overlay draws it over the game
// and takes every touch while it is up.

#include "engine/foundation/Ref.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Shown alerts stack, the newest on top. A button closes its own alert and then tells the
/// button callback; an alert without buttons closes only from code. The overlay retains an
/// alert while it is shown (and while it fades out); whoever keeps one past that retains it.
/// Main thread only.
class AlertView : public Ref {
public:
    enum class Spinner {
        NONE,
        /// Turning in the frame (125, 50, 30, 30): view points from the box's top-left corner.
        LARGE_WHITE,
    };
    /// Runs after a pressed button closed the alert, with the button's index; never for a
    /// dismissal from code. It may show, dismiss or release alerts, this one included.
    using ButtonCallback = std::function<void(AlertView* alert, int buttonIndex)>;

    /// Autoreleased; null when it cannot be made.
    static AlertView* create(const std::string& message, const std::vector<std::string>& buttonTitles = {},
                             Spinner spinner = Spinner::NONE);

    const std::string& getMessage() const { return message_; }
    const std::vector<std::string>& getButtonTitles() const { return buttonTitles_; }
    Spinner getSpinner() const { return spinner_; }
    void setButtonCallback(ButtonCallback callback) { buttonCallback_ = std::move(callback); }

    /// Puts the alert on top of those shown. Nothing when it is shown already.
    void show();
    /// Closes the alert at once, or with a short fade when `animated` (it takes no touches
    /// while it fades). Nothing when it is not shown, so "dismiss, then show" shows it once.
    void dismissWithButtonIndex(int buttonIndex, bool animated);
    bool isVisible() const;
    /// What a tap on the button does: closes the alert (animated) and runs the callback.
    /// Nothing when the alert is not shown or has no such button.
    void pressButton(int buttonIndex);

private:
    AlertView(std::string message, std::vector<std::string> buttonTitles, Spinner spinner);

    std::string message_;
    std::vector<std::string> buttonTitles_;
    Spinner spinner_;
    ButtonCallback buttonCallback_;
};

} // namespace engine
