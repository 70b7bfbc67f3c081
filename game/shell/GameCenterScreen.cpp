/*
 * Draws a platform screen from a node tree built lazily. draw asks the overlay for the window size
 * and rebuilds when there is no tree yet or the size has changed, then visits the retained root.
 * build stacks the background, the bar, the title, the body from the subclass and the buttons, and
 * records the button frames that touch hit-tests. ButtonPress turns touch phases into a pressed
 * index, which goes to the subclass's buttonPressed. A failed build keeps the previous tree and
 * frames.
 */
#include "game/shell/GameCenterScreen.h"

#include "engine/foundation/Log.h"
#include "engine/platform/PlatformOverlay.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "game/shell/ScreenParts.h"

namespace {
constexpr int kTitleFontSize = 22;
const engine::Color3B kBackgroundColour(18, 24, 38);
const engine::Color3B kBarColour(34, 44, 68);
const engine::Color3B kButtonColour(62, 74, 108);
} // namespace

GameCenterScreen::~GameCenterScreen() {
    // Balances the retain taken when a build succeeds.
    if (root_ != nullptr) root_->release();
}

engine::Rect GameCenterScreen::getButtonFrame(int buttonIndex) const {
    // Before the first successful build the frame list is empty, so every index gives Rect::ZERO.
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(buttonFrames_.size())) return engine::Rect::ZERO;
    return buttonFrames_[buttonIndex];
}

bool GameCenterScreen::addText(engine::Node* root, const std::string& text, int fontSize, const engine::Vec2& anchor,
                               const engine::Vec2& position) {
    // An empty text adds nothing but counts as success, so an empty title does not fail the build.
    if (text.empty()) return true;
    engine::Label* label = systemTextLabel(text, fontSize, anchor);
    if (label == nullptr) return false;
    label->setPosition(position);
    root->addChild(label);
    return true;
}

bool GameCenterScreen::build(const engine::Size& window) {
    // This function takes no reference on the new layer unless the whole build succeeds, so a
    // failed build keeps none of it.
    engine::Node* root = engine::Layer::create();
    if (root == nullptr) return false;
    const float barBottom = window.height - kBarHeight;
    // The && chain stops at the first part that cannot be made.
    bool made = addSolidRect(root, engine::Rect(engine::Vec2::ZERO, window), kBackgroundColour) &&
                addSolidRect(root, engine::Rect(0, barBottom, window.width, kBarHeight), kBarColour) &&
                addText(root, title_, kTitleFontSize, engine::Vec2::ANCHOR_MIDDLE,
                        engine::Vec2(window.width / 2, barBottom + kBarHeight / 2)) &&
                addBody(root, window);
    std::vector<engine::Rect> frames;
    for (const Button& button : layoutButtons(window)) {
        // Once made is false no further buttons are added, though their frames are still
        // collected; all of them are discarded by the early return.
        made = made && addSolidRect(root, button.frame, kButtonColour) &&
               addText(root, button.title, kTextSize, engine::Vec2::ANCHOR_MIDDLE,
                       engine::Vec2(button.frame.getMidX(), button.frame.getMidY()));
        frames.push_back(button.frame);
    }
    if (!made) return false;
    // The old tree is released only after the new one is complete.
    if (root_ != nullptr) root_->release();
    root_ = root;
    root_->retain();
    builtFor_ = window;
    buttonFrames_ = frames;
    return true;
}

void GameCenterScreen::draw(engine::Renderer* renderer, const engine::Mat4& viewToWorld) {
    const engine::Size window = engine::PlatformOverlay::getInstance()->getWindowSize();
    // While building fails, every frame retries and logs again.
    if ((root_ == nullptr || !builtFor_.equals(window)) && !build(window)) {
        engine::logError("Game Center: the screen \"%s\" cannot be drawn", title_.c_str());
        return;
    }
    // The dirty flag makes each visit recompute transforms from the given viewToWorld.
    root_->visit(renderer, viewToWorld, engine::Node::FLAGS_TRANSFORM_DIRTY);
}

void GameCenterScreen::touch(engine::EventTouch::EventCode phase, const engine::Vec2& location) {
    int underFinger = -1;
    for (std::size_t i = 0; i < buttonFrames_.size(); ++i) {
        // Where frames overlap, the later button wins; -1 means no button is under the finger.
        if (buttonFrames_[i].containsPoint(location)) underFinger = static_cast<int>(i);
    }
    // ButtonPress decides when a press completes; a negative result means none.
    const int pressed = buttonPress_.follow(phase, underFinger);
    if (pressed >= 0) buttonPressed(pressed);
}
