#include "game/shell/GameCenterListScreen.h"

#include "engine/foundation/Log.h"
#include "engine/platform/PlatformOverlay.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "game/shell/SystemText.h"

#include <utility>

namespace {
// Layout in view points.
constexpr float kBarHeight = 56.0f;
constexpr float kRowHeight = 30.0f;
constexpr float kListTopGap = 12.0f;
constexpr float kSideMargin = 32.0f;
constexpr float kMiddleColumn = 110.0f;
const engine::Size kDoneSize(84, 36);
constexpr int kTitleFontSize = 22;
constexpr int kRowFontSize = 16;
const engine::Vec2 kMiddleLeft(0.0f, 0.5f);
const engine::Vec2 kMiddleRight(1.0f, 0.5f);

const engine::Color3B kBackgroundColour(18, 24, 38);
const engine::Color3B kBarColour(34, 44, 68);
const engine::Color3B kButtonColour(62, 74, 108);
const engine::Color3B kEvenRowColour(26, 34, 52);
const engine::Color3B kMarkedRowColour(44, 96, 64);

bool addText(engine::Node* parent, const std::string& text, int fontSize, const engine::Vec2& anchor,
             const engine::Vec2& position) {
    if (text.empty()) return true;
    engine::Label* label = systemTextLabel(text, fontSize, anchor);
    if (label == nullptr) return false;
    label->setPosition(position);
    parent->addChild(label);
    return true;
}
} // namespace

GameCenterListScreen::GameCenterListScreen(GameCenterListContent content, Finish finish)
    : content_(std::move(content)), finish_(finish) {}

GameCenterListScreen::~GameCenterListScreen() {
    if (root_ != nullptr) root_->release();
}

bool GameCenterListScreen::build(const engine::Size& window) {
    engine::Node* root = engine::Layer::create();
    if (root == nullptr) return false;
    const float top = window.height - kBarHeight;
    doneFrame_ = engine::Rect(window.width - kSideMargin / 2 - kDoneSize.width, top + (kBarHeight - kDoneSize.height) / 2,
                              kDoneSize.width, kDoneSize.height);
    bool made = addSolidRect(root, engine::Rect(engine::Vec2::ZERO, window), kBackgroundColour) &&
                addSolidRect(root, engine::Rect(0, top, window.width, kBarHeight), kBarColour) &&
                addText(root, content_.title, kTitleFontSize, engine::Vec2::ANCHOR_MIDDLE,
                        engine::Vec2(window.width / 2, top + kBarHeight / 2)) &&
                addSolidRect(root, doneFrame_, kButtonColour) &&
                addText(root, "Done", kRowFontSize, engine::Vec2::ANCHOR_MIDDLE,
                        engine::Vec2(doneFrame_.getMidX(), doneFrame_.getMidY()));
    float rowTop = top - kListTopGap;
    if (content_.rows.empty()) {
        made = made && addText(root, content_.emptyText, kRowFontSize, engine::Vec2::ANCHOR_MIDDLE,
                               engine::Vec2(window.width / 2, rowTop - kRowHeight));
    }
    for (std::size_t i = 0; made && i < content_.rows.size() && rowTop - kRowHeight >= 0; ++i) {
        const GameCenterListRow& row = content_.rows[i];
        const float middle = rowTop - kRowHeight / 2;
        if (row.marked || i % 2 == 0) {
            made = addSolidRect(root, engine::Rect(kSideMargin / 2, rowTop - kRowHeight, window.width - kSideMargin, kRowHeight),
                                row.marked ? kMarkedRowColour : kEvenRowColour);
        }
        made = made &&
               addText(root, row.left, kRowFontSize, kMiddleLeft, engine::Vec2(kSideMargin, middle)) &&
               addText(root, row.middle, kRowFontSize, kMiddleLeft,
                       engine::Vec2(kMiddleColumn, middle)) &&
               addText(root, row.right, kRowFontSize, kMiddleRight,
                       engine::Vec2(window.width - kSideMargin, middle));
        rowTop -= kRowHeight;
    }
    if (!made) return false;
    if (root_ != nullptr) root_->release();
    root_ = root;
    root_->retain();
    builtFor_ = window;
    return true;
}

void GameCenterListScreen::draw(engine::Renderer* renderer, const engine::Mat4& viewToWorld) {
    const engine::Size window = engine::PlatformOverlay::getInstance()->getWindowSize();
    if ((root_ == nullptr || !builtFor_.equals(window)) && !build(window)) {
        engine::logError("Game Center: the screen \"%s\" cannot be drawn", content_.title.c_str());
        return;
    }
    root_->visit(renderer, viewToWorld, engine::Node::FLAGS_TRANSFORM_DIRTY);
}

void GameCenterListScreen::touch(engine::EventTouch::EventCode phase, const engine::Vec2& location) {
    const bool onDone = doneFrame_.containsPoint(location);
    switch (phase) {
    case engine::EventTouch::EventCode::BEGAN:
        pressedDone_ = onDone;
        break;
    case engine::EventTouch::EventCode::MOVED:
        break;
    case engine::EventTouch::EventCode::ENDED:
        if (pressedDone_ && onDone) {
            pressedDone_ = false;
            finish_();
            return;
        }
        pressedDone_ = false;
        break;
    case engine::EventTouch::EventCode::CANCELLED:
        pressedDone_ = false;
        break;
    }
}
