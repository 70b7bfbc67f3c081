/*
 * Keeps the single overlay's stack of alerts and its one platform screen, and draws them over the
 * game each frame. Alerts sit in alerts_ bottom to top. An animated dismissal only marks an entry
 * fading, and drawAlerts counts its time down and erases it, so every lookup meaning "shown" skips
 * fading entries. Every change of what is up goes through updateModality, which cancels the game's
 * touches and swallows the back key when the overlay turns modal. Drawing, the window size and the
 * touch hit tests all share the one view-to-design transform from viewToWorld.
 */
#include "engine/platform/PlatformOverlay.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/platform/AlertPanel.h"
#include "engine/platform/AlertView.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/GLView.h"
#include "engine/platform/PlatformScreen.h"
#include "engine/platform/PlatformSubviews.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

namespace {
// The lone instance: getInstance makes it, and destroyInstance deletes it and nulls it so that a
// later getInstance builds a fresh one.
PlatformOverlay* sharedOverlay = nullptr;

// An animated dismissal fades the alert out over this time.
constexpr float kFadeSeconds = 0.2f;
// How dark the game gets behind the alerts: the opacity of black over it.
constexpr std::uint8_t kDimmingOpacity = 96;
} // namespace

PlatformOverlay* PlatformOverlay::getInstance() {
    if (sharedOverlay == nullptr) {
        // With nothrow new a failed allocation leaves it null, so callers must check the result
        // and the next call tries again.
        sharedOverlay = new (std::nothrow) PlatformOverlay();
    }
    return sharedOverlay;
}

PlatformOverlay* PlatformOverlay::getInstanceIfCreated() {
    return sharedOverlay;
}

void PlatformOverlay::destroyInstance() {
    delete sharedOverlay;
    sharedOverlay = nullptr;
}

PlatformOverlay::~PlatformOverlay() {
    // The back-key listener is removed first; then alerts are erased from the top down, each
    // giving back the panel and alert references the stack held.
    stopSwallowingBackKey();
    while (!alerts_.empty()) {
        eraseAlert(alerts_.size() - 1);
    }
    if (dimming_ != nullptr) {
        dimming_->release();
    }
}

// Alerts.

void PlatformOverlay::showAlert(AlertView* alert) {
    // Only a visible alert is ignored here; one that is merely fading passes this check and is
    // replaced below.
    if (alert == nullptr || isAlertVisible(alert)) {
        return;
    }
    // Shown again while fading out: the fading copy goes, the alert comes back on top.
    for (std::size_t i = 0; i < alerts_.size(); ++i) {
        // At most one entry per alert can exist, since a visible one returned above and a fading
        // one is erased here, so the first match is the only one.
        if (alerts_[i].alert == alert) {
            eraseAlert(i);
            break;
        }
    }
    // The stack's reference, given back in eraseAlert; the panel stays null until the first draw
    // builds it.
    alert->retain();
    StackedAlert stacked;
    stacked.alert = alert;
    alerts_.push_back(stacked);
    log(AlertLogEntry::Kind::SHOWN, alert, -1);
    // The first alert shown turns the overlay modal, which cancels the game's touches in progress.
    updateModality();
}

void PlatformOverlay::dismissAlert(AlertView* alert, int buttonIndex, bool animated) {
    for (std::size_t i = 0; i < alerts_.size(); ++i) {
        StackedAlert& stacked = alerts_[i];
        // Fading entries are skipped, so a second dismissal of the same alert logs nothing and
        // does nothing.
        if (stacked.alert != alert || stacked.fading) {
            continue;
        }
        log(AlertLogEntry::Kind::DISMISSED, alert, buttonIndex);
        // A fade needs a built panel to draw, so an alert not yet drawn goes at once. Example:
        // with a panel, fadeSecondsLeft starts at 0.2 and drawAlerts erases the entry once frame
        // times add up to 0.2 s.
        if (animated && stacked.panel != nullptr) {
            stacked.fading = true;
            stacked.fadeSecondsLeft = kFadeSeconds;
        } else {
            eraseAlert(i);
        }
        // A fading alert no longer counts as visible, so the last dismissal ends modality while
        // the alert is still fading on screen.
        updateModality();
        return;
    }
}

bool PlatformOverlay::isAlertVisible(const AlertView* alert) const {
    return findShown(alert) != nullptr;
}

std::vector<AlertView*> PlatformOverlay::getVisibleAlerts() const {
    std::vector<AlertView*> visible;
    for (const StackedAlert& stacked : alerts_) {
        if (!stacked.fading) {
            visible.push_back(stacked.alert);
        }
    }
    return visible;
}

void PlatformOverlay::log(AlertLogEntry::Kind kind, const AlertView* alert, int buttonIndex) {
    AlertLogEntry entry;
    entry.kind = kind;
    // The message, titles and spinner state are copied into the entry as they are now, so later
    // changes to the alert leave past entries alone.
    entry.message = alert->getMessage();
    entry.buttonTitles = alert->getButtonTitles();
    entry.spinner = alert->getSpinner() != AlertView::Spinner::NONE;
    entry.buttonIndex = buttonIndex;
    alertLog_.push_back(entry);
}

void PlatformOverlay::eraseAlert(std::size_t index) {
    // Copied before the erase so its pointers survive it; a pending press on this alert is
    // dropped, then the panel and the alert are released.
    const StackedAlert stacked = alerts_[index];
    alerts_.erase(alerts_.begin() + static_cast<std::ptrdiff_t>(index));
    if (pressedAlert_ == stacked.alert) {
        pressedAlert_ = nullptr;
        pressedButton_ = -1;
    }
    if (stacked.panel != nullptr) {
        stacked.panel->release();
    }
    stacked.alert->release();
}

std::size_t PlatformOverlay::visibleAlertCount() const {
    return static_cast<std::size_t>(
        std::count_if(alerts_.begin(), alerts_.end(), [](const StackedAlert& stacked) { return !stacked.fading; }));
}

const PlatformOverlay::StackedAlert* PlatformOverlay::findShown(const AlertView* alert) const {
    for (const StackedAlert& stacked : alerts_) {
        if (stacked.alert == alert && !stacked.fading) {
            return &stacked;
        }
    }
    return nullptr;
}

PlatformOverlay::StackedAlert* PlatformOverlay::topAlert() {
    // Searched from the back because the last entry is topmost; fading entries above a shown one
    // are passed over.
    for (auto it = alerts_.rbegin(); it != alerts_.rend(); ++it) {
        if (!it->fading) {
            return &*it;
        }
    }
    return nullptr;
}

// The platform screen.

bool PlatformOverlay::presentScreen(PlatformScreen* screen, ScreenLevel level) {
    // Only one screen at a time: a second is refused and the first stays.
    if (screen == nullptr || screen_ != nullptr) {
        return false;
    }
    screen_ = screen;
    screenLevel_ = level;
    updateModality();
    return true;
}

void PlatformOverlay::dismissScreen(PlatformScreen* screen) {
    if (screen == nullptr || screen != screen_) {
        return;
    }
    screen_ = nullptr;
    // Its fingers stay the overlay's to their end, but no later screen hears of them.
    for (auto& [id, owner] : touchOwners_) {
        if (owner == TouchOwner::SCREEN) {
            owner = TouchOwner::NOBODY;
        }
    }
    // Dismissing the only thing up ends modality and stops swallowing the back key.
    updateModality();
}

bool PlatformOverlay::screenOnTop() const {
    // At UNDER_ALERTS the screen is on top only while no alert is visible; fading alerts do not
    // count.
    return screen_ != nullptr && (screenLevel_ == ScreenLevel::OVER_ALERTS || visibleAlertCount() == 0);
}

bool PlatformOverlay::isModal() const {
    return screen_ != nullptr || visibleAlertCount() > 0;
}

// Drawing.

void PlatformOverlay::draw(Renderer* renderer, float deltaSeconds) {
    // One transform for every layer, so all of them are laid out in view points.
    const Mat4 transform = viewToWorld();
    // The controls laid over the game's view lie under every system view.
    const Director* director = Director::getInstanceIfCreated();
    // The subviews are drawn only when a director, its GL view and that view's EAGL view all
    // exist.
    if (const EAGLView* view = director != nullptr && director->getOpenGLView() != nullptr
                                   ? director->getOpenGLView()->getEAGLView()
                                   : nullptr) {
        view->subviews().draw(renderer, transform);
    }
    // Order, bottom to top: subviews, an under-alerts screen, the dimming and alerts, then an
    // over-alerts screen.
    const bool screenOverAlerts = screenLevel_ == ScreenLevel::OVER_ALERTS;
    if (screen_ != nullptr && !screenOverAlerts) {
        screen_->draw(renderer, transform);
    }
    drawAlerts(renderer, transform, deltaSeconds);
    if (screen_ != nullptr && screenOverAlerts) {
        screen_->draw(renderer, transform);
    }
}

void PlatformOverlay::drawAlerts(Renderer* renderer, const Mat4& transform, float deltaSeconds) {
    // Walks backward so erasing at i leaves the indices still to visit unchanged; fades advance
    // only as far as draw is called with frame time.
    for (std::size_t i = alerts_.size(); i-- > 0;) {
        StackedAlert& stacked = alerts_[i];
        if (stacked.fading) {
            stacked.fadeSecondsLeft -= deltaSeconds;
            if (stacked.fadeSecondsLeft <= 0.0f) {
                eraseAlert(i);
            }
        }
    }
    // Nothing to dim once the last entry, fading or not, is gone.
    if (alerts_.empty()) {
        return;
    }
    const Size window = getWindowSize();
    // Built once and kept; if it cannot be made, this frame draws no alerts and the next frame
    // tries again.
    if (dimming_ == nullptr) {
        dimming_ = Sprite::create();
        if (dimming_ == nullptr) {
            return;
        }
        dimming_->retain();
        dimming_->setAnchorPoint(Vec2::ZERO);
        dimming_->setColor(Color3B::BLACK);
    }
    // The dimming follows the most opaque entry: full while any alert is shown, else the largest
    // fade fraction. Example: one alert fading with 0.05 s left gives 0.25, so opacity 96 × 0.25 =
    // 24.
    float strongest = 0.0f;
    for (const StackedAlert& stacked : alerts_) {
        strongest = std::max(strongest, stacked.fading ? stacked.fadeSecondsLeft / kFadeSeconds : 1.0f);
    }
    // With the anchor at zero, a rect the window's size covers the whole window from its origin.
    dimming_->setTextureRect(Rect(Vec2::ZERO, window));
    dimming_->setOpacity(static_cast<std::uint8_t>(kDimmingOpacity * strongest));
    dimming_->visit(renderer, transform, Node::FLAGS_TRANSFORM_DIRTY);

    // Bottom to top, so higher alerts are drawn over lower ones.
    for (StackedAlert& stacked : alerts_) {
        if (stacked.panel == nullptr) {
            // A panel that cannot be built leaves the entry on the stack; it is retried, and the
            // error logged, every frame.
            stacked.panel = AlertPanel::create(*stacked.alert);
            if (stacked.panel == nullptr) {
                engine::logError("PlatformOverlay: the alert \"%s\" cannot be drawn", stacked.alert->getMessage().c_str());
                continue;
            }
            stacked.panel->retain();
        }
        AlertPanel* panel = stacked.panel;
        const Size& box = panel->getContentSize();
        // Whole points keep the text's texels on whole pixels.
        panel->setPosition(
            Vec2(std::floor((window.width - box.width) / 2), std::floor((window.height - box.height) / 2)));
        // Example: 0.1 s left gives 255 × 0.1 / 0.2 = 127.5, truncated to 127.
        panel->setOpacity(stacked.fading ? static_cast<std::uint8_t>(255 * stacked.fadeSecondsLeft / kFadeSeconds)
                                         : 255);
        // Advanced even while fading, so a spinner keeps turning as the alert fades.
        panel->advance(deltaSeconds);
        panel->visit(renderer, transform, Node::FLAGS_TRANSFORM_DIRTY);
    }
}

// Geometry.

Mat4 PlatformOverlay::viewToWorld() const {
    // Identity without a director or GL view, so view points are then design points.
    Mat4 transform;
    const Director* director = Director::getInstanceIfCreated();
    const GLView* view = director != nullptr ? director->getOpenGLView() : nullptr;
    if (view == nullptr) {
        return transform;
    }
    // A view point is the content scale's pixels; the GL view's scale says how many pixels
    // make a design point.
    const Vec2 origin = view->getVisibleOrigin();
    // Example: content scale 2 and a GL scale of 4 pixels per design point give 0.5, so one view
    // point is half a design point.
    transform.m[0] = view->getContentScaleFactor() / view->getScaleX();
    transform.m[5] = view->getContentScaleFactor() / view->getScaleY();
    // The translation puts view point zero at the visible origin in design space.
    transform.m[12] = origin.x;
    transform.m[13] = origin.y;
    return transform;
}

Vec2 PlatformOverlay::worldToView(const Vec2& world) const {
    const Mat4 transform = viewToWorld();
    // Undoes viewToWorld's offset and scale; takeTouches uses it to turn a touch's design location
    // into view points for hit tests.
    return Vec2((world.x - transform.m[12]) / transform.m[0], (world.y - transform.m[13]) / transform.m[5]);
}

Size PlatformOverlay::getWindowSize() const {
    const Director* director = Director::getInstanceIfCreated();
    const GLView* view = director != nullptr ? director->getOpenGLView() : nullptr;
    if (view == nullptr) {
        return Size::ZERO;
    }
    const Mat4 transform = viewToWorld();
    const Size visible = view->getVisibleSize();
    // The visible size divided by the design-per-view scale. Example: visible width 480 with m[0]
    // at 0.5 gives 960 view points.
    return Size(visible.width / transform.m[0], visible.height / transform.m[5]);
}

Rect PlatformOverlay::getAlertFrame(const AlertView* alert) const {
    // Only shown alerts are looked up, so a fading alert, or one not yet drawn, gives Rect::ZERO.
    const StackedAlert* stacked = findShown(alert);
    return stacked != nullptr && stacked->panel != nullptr ? stacked->panel->getFrame() : Rect::ZERO;
}

Rect PlatformOverlay::getButtonFrame(const AlertView* alert, int buttonIndex) const {
    const StackedAlert* stacked = findShown(alert);
    return stacked != nullptr && stacked->panel != nullptr ? stacked->panel->getButtonFrame(buttonIndex) : Rect::ZERO;
}

} // namespace engine
