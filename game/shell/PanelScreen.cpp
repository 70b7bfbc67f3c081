/*
 * Draws an alert panel over a dimmed window and turns touches into button presses. The panel and
 * its black dimming sprite are built and retained at the first draw and released in the
 * destructor, along with the content retained by the constructor. Each draw stretches the dimming
 * over the current window and places the panel again. Touches track the button under the finger
 * from BEGAN and call buttonPressed only when ENDED lands on that same button.
 */
#include "game/shell/PanelScreen.h"

#include "engine/foundation/Log.h"
#include "engine/platform/AlertPanel.h"
#include "engine/platform/AlertView.h"
#include "engine/platform/PlatformOverlay.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace {
// How dark the game and its alerts get behind the panel: the opacity of black over them.
constexpr std::uint8_t kDimmingOpacity = 128;
// A panel at the bottom stands on the window's bottom edge at this height, in view points.
constexpr float kBottomMargin = 24.0f;
} // namespace

PanelScreen::PanelScreen(engine::AlertView* content, Placement placement) : content_(content), placement_(placement) {
    content_->retain();
}

PanelScreen::~PanelScreen() {
    if (panel_ != nullptr) panel_->release();
    if (dimming_ != nullptr) dimming_->release();
    content_->release();
}

const std::string& PanelScreen::getMessage() const { return content_->getMessage(); }

engine::Rect PanelScreen::getButtonFrame(int buttonIndex) const {
    return panel_ != nullptr ? panel_->getButtonFrame(buttonIndex) : engine::Rect::ZERO;
}

void PanelScreen::draw(engine::Renderer* renderer, const engine::Mat4& viewToWorld) {
    if (panel_ == nullptr) {
        panel_ = engine::AlertPanel::create(*content_);
        dimming_ = engine::Sprite::create();
        // If either object fails to build, both pointers go back to null, so the next draw tries
        // again and getButtonFrame and touch keep behaving as if nothing was drawn.
        if (panel_ == nullptr || dimming_ == nullptr) {
            engine::logError("Platform: the panel \"%s\" cannot be drawn", content_->getMessage().c_str());
            panel_ = nullptr;
            dimming_ = nullptr;
            return;
        }
        panel_->retain();
        dimming_->retain();
        // With the anchor at the origin, a texture rect from (0,0) of the window's size covers the
        // window from its bottom-left corner.
        dimming_->setAnchorPoint(engine::Vec2::ZERO);
        dimming_->setColor(engine::Color3B::BLACK);
        dimming_->setOpacity(kDimmingOpacity);
    }
    const engine::Size window = engine::PlatformOverlay::getInstance()->getWindowSize();
    // Set on every draw so the dimming follows a window that changes size.
    dimming_->setTextureRect(engine::Rect(engine::Vec2::ZERO, window));
    dimming_->visit(renderer, viewToWorld, engine::Node::FLAGS_TRANSFORM_DIRTY);
    // Whole points keep the text's texels on whole pixels.
    const engine::Size box = panel_->getContentSize();
    // Centred, a 200-point-high panel in a 768-point window stands at floor((768 - 200) / 2) =
    // 284; at the bottom it stands at 24 whatever the window's height.
    const float bottom = placement_ == Placement::BOTTOM ? kBottomMargin : std::floor((window.height - box.height) / 2);
    panel_->setPosition(engine::Vec2(std::floor((window.width - box.width) / 2), bottom));
    panel_->visit(renderer, viewToWorld, engine::Node::FLAGS_TRANSFORM_DIRTY);
}

void PanelScreen::touch(engine::EventTouch::EventCode phase, const engine::Vec2& location) {
    // -1 before the first draw; otherwise buttonAt's answer for the touch location.
    const int button = panel_ != nullptr ? panel_->buttonAt(location) : -1;
    switch (phase) {
    case engine::EventTouch::EventCode::BEGAN:
        pressedButton_ = button;
        break;
    case engine::EventTouch::EventCode::MOVED:
        // The pressed button is kept, so a finger that slides off and back onto it still presses
        // it when lifted.
        break;
    case engine::EventTouch::EventCode::ENDED:
        // Returns at once without touching pressedButton_, because the screen may no longer exist
        // after buttonPressed.
        if (button >= 0 && button == pressedButton_) {
            buttonPressed(button);
            return;
        }
        pressedButton_ = -1;
        break;
    case engine::EventTouch::EventCode::CANCELLED:
        pressedButton_ = -1;
        break;
    }
}
