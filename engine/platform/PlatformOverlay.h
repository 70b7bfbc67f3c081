#pragma once
// PlatformOverlay: what the phone's system draws over the game: alerts (a message, buttons, a
// spinner) and one full-screen platform screen at a time. It is drawn after the running scene
// in every frame, whichever scene runs or is in transition, and while anything is up it takes
// every touch and the back key, so the game hears none of them.
//
// What it does not do on Linux: alerts do not pop in when shown (they fade out when dismissed
// with animation); there is no rotation, and no keyboard focus for the game while modal.

#include "engine/foundation/EventTouch.h"
#include "engine/foundation/Geometry.h"
#include "engine/foundation/Mat4.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class AlertPanel;
class AlertView;
class EventListenerKeyboard;
class PlatformScreen;
class Renderer;
class Sprite;

/// One line of the alert log: an alert shown, or dismissed (from code or by a button).
struct AlertLogEntry {
    enum class Kind { SHOWN, DISMISSED };

    Kind kind = Kind::SHOWN;
    std::string message;
    std::vector<std::string> buttonTitles;
    bool spinner = false;
    /// The index the dismissal was given; -1 for SHOWN.
    int buttonIndex = -1;
};

/// Layout is in view points: the window's own points (pixels over the content scale), origin
/// bottom left, as the phone sizes its system views whatever the game's design resolution.
///
/// Created on first use; the director's reset destroys it, dropping every alert and forgetting
/// the screen. Alerts are retained while shown and while they fade; the screen is not owned.
/// Main thread only.
class PlatformOverlay {
public:
    static PlatformOverlay* getInstance();
    /// Null when none exists; never creates one.
    static PlatformOverlay* getInstanceIfCreated();
    static void destroyInstance();

    // Alerts; `AlertView` calls these.

    /// Puts the alert on top; nothing when it is shown already. Logged.
    void showAlert(AlertView* alert);
    /// Nothing when the alert is not shown; otherwise logged, and gone at once or after a
    /// short fade.
    void dismissAlert(AlertView* alert, int buttonIndex, bool animated);
    bool isAlertVisible(const AlertView* alert) const;
    /// The shown alerts, bottom to top; alerts fading out are not among them.
    std::vector<AlertView*> getVisibleAlerts() const;

    // The platform screen.

    /// Where a presented screen lies: under the alerts (sign-in, leaderboards), or over them, as
    /// the system puts its payment sheet above the game's own alerts.
    enum class ScreenLevel { UNDER_ALERTS, OVER_ALERTS };

    /// Shows the screen at that level. False, and ignored, while a screen is presented.
    bool presentScreen(PlatformScreen* screen, ScreenLevel level = ScreenLevel::UNDER_ALERTS);
    /// Nothing unless `screen` is the presented one.
    void dismissScreen(PlatformScreen* screen);
    PlatformScreen* getPresentedScreen() const { return screen_; }

    /// Whether an alert or a screen is up: then touches and the back key reach only them.
    bool isModal() const;

    // Frames and input, from the director and the GL view.

    /// Queues the controls laid over the view (bottom to top), the screen, a dimming of
    /// everything below the alerts, and the alerts, bottom to top. `deltaSeconds` is the frame's
    /// time: it turns spinners and fades alerts out, also while the director is paused.
    void draw(Renderer* renderer, float deltaSeconds);
    /// Takes the batch (true) when it is the overlay's: any touch that begins while modal, and
    /// the rest of a touch that began so. A touch the overlay took stays its own to the end.
    /// False: the game gets the batch. A batch is taken or left whole (the game follows one
    /// finger at a time).
    bool takeTouches(const EventTouch& event);

    // Geometry, view points.

    /// The window's visible area; zero without a GL view.
    Size getWindowSize() const;
    /// Where an alert's box or button is on screen; Rect::ZERO until it has been drawn.
    Rect getAlertFrame(const AlertView* alert) const;
    Rect getButtonFrame(const AlertView* alert, int buttonIndex) const;

    // Test hooks.

    /// Every alert shown or dismissed since the overlay was made or the log was cleared.
    const std::vector<AlertLogEntry>& getAlertLog() const { return alertLog_; }
    void clearAlertLog() { alertLog_.clear(); }

private:
    /// An alert on the stack: shown, or fading out after an animated dismissal.
    struct StackedAlert {
        AlertView* alert = nullptr;  // retained
        AlertPanel* panel = nullptr;  // retained; built at the first draw
        bool fading = false;
        float fadeSecondsLeft = 0.0f;
    };
    /// Who a finger that went down while modal belongs to.
    enum class TouchOwner { ALERTS, SCREEN, NOBODY };

    PlatformOverlay() = default;
    ~PlatformOverlay();
    PlatformOverlay(const PlatformOverlay&) = delete;
    PlatformOverlay& operator=(const PlatformOverlay&) = delete;

    void log(AlertLogEntry::Kind kind, const AlertView* alert, int buttonIndex);
    void eraseAlert(std::size_t index);
    std::size_t visibleAlertCount() const;
    const StackedAlert* findShown(const AlertView* alert) const;
    /// The top shown alert, or null.
    StackedAlert* topAlert();

    /// Maps view points into the design space: the GL view's scale and visible origin.
    Mat4 viewToWorld() const;
    Vec2 worldToView(const Vec2& world) const;
    /// Queues the dimming and the alerts; builds panels on first use.
    void drawAlerts(Renderer* renderer, const Mat4& transform, float deltaSeconds);

    /// Whether the presented screen takes touches and the back key before the alerts.
    bool screenOnTop() const;

    /// Called after every change of what is up. Going modal cancels the game's touches in
    /// progress (the game hears them cancelled) and starts swallowing the back key; leaving it
    /// stops the swallowing.
    void updateModality();
    void startSwallowingBackKey();
    void stopSwallowingBackKey();
    /// A touch of a finger that went down on the alerts: a button is pressed by a finger that
    /// goes down and up on it, on the top alert.
    void touchAlerts(EventTouch::EventCode code, const Vec2& location);

    std::vector<StackedAlert> alerts_;
    PlatformScreen* screen_ = nullptr;
    ScreenLevel screenLevel_ = ScreenLevel::UNDER_ALERTS;
    Sprite* dimming_ = nullptr;  // retained; built at the first draw with an alert
    EventListenerKeyboard* backKeyListener_ = nullptr;  // retained while registered
    std::map<int, TouchOwner> touchOwners_;  // by touch id, from began to ended or cancelled
    const AlertView* pressedAlert_ = nullptr;  // the alert a finger went down on; not retained
    int pressedButton_ = -1;
    bool wasModal_ = false;
    std::vector<AlertLogEntry> alertLog_;
};

} // namespace engine
