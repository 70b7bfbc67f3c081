/*
 * Fills GameCenterScreen's body with the content's rows and puts a single Done button in its bar.
 * Rows are laid from just under the bar downwards, 26 points each. Even rows get a stripe, and
 * marked rows get a highlight in its place. Done and the back key both call the finish callback
 * held from construction.
 */
#include "game/shell/GameCenterListScreen.h"

#include "game/shell/ScreenParts.h"

#include <utility>

namespace {
// Layout in view points: 26 rows fit a 768-point window under the bar.
constexpr float kRowHeight = 26.0f;
constexpr float kListTopGap = 12.0f;
constexpr float kSideMargin = 32.0f;
constexpr float kMiddleColumn = 110.0f;
const engine::Size kDoneSize(84, 36);
// Anchors on the vertical middle: the left edge for the first two columns, the right edge for the
// value.
const engine::Vec2 kMiddleLeft(0.0f, 0.5f);
const engine::Vec2 kMiddleRight(1.0f, 0.5f);
const engine::Color3B kEvenRowColour(26, 34, 52);
const engine::Color3B kMarkedRowColour(44, 96, 64);
} // namespace

GameCenterListScreen::GameCenterListScreen(GameCenterListContent content, Finish finish)
    : GameCenterScreen(content.title), content_(std::move(content)), finish_(finish) {}

std::vector<GameCenterScreen::Button> GameCenterListScreen::layoutButtons(const engine::Size& window) const {
    const float barBottom = window.height - kBarHeight;
    // Done sits 16 points in from the right edge, centred in the bar. For a 1024 x 768 window, x =
    // 1024 - 16 - 84 = 924 and y = 712 + (56 - 36) / 2 = 722.
    return {Button{"Done", engine::Rect(window.width - kSideMargin / 2 - kDoneSize.width,
                                        barBottom + (kBarHeight - kDoneSize.height) / 2, kDoneSize.width,
                                        kDoneSize.height)}};
}

bool GameCenterListScreen::addBody(engine::Node* root, const engine::Size& window) {
    // Starts 12 points under the bar: 768 - 56 - 12 = 700 in a 768-point window.
    float rowTop = window.height - kBarHeight - kListTopGap;
    if (content_.rows.empty()) {
        // With no rows, only the empty text is shown, centred one row below the start.
        return addText(root, content_.emptyText, kTextSize, engine::Vec2::ANCHOR_MIDDLE,
                       engine::Vec2(window.width / 2, rowTop - kRowHeight));
    }
    // Rows that do not fit the window are left out: the platform's list would scroll.
    for (std::size_t i = 0; i < content_.rows.size() && rowTop - kRowHeight >= 0; ++i) {
        const GameCenterListRow& row = content_.rows[i];
        const float middle = rowTop - kRowHeight / 2;
        // A marked row always gets a rectangle, in the marked colour even on an even index; odd
        // unmarked rows get none, so the background shows through.
        if ((row.marked || i % 2 == 0) &&
            !addSolidRect(root, engine::Rect(kSideMargin / 2, rowTop - kRowHeight, window.width - kSideMargin, kRowHeight),
                          row.marked ? kMarkedRowColour : kEvenRowColour)) {
            return false;
        }
        if (!addText(root, row.left, kTextSize, kMiddleLeft, engine::Vec2(kSideMargin, middle)) ||
            !addText(root, row.middle, kTextSize, kMiddleLeft, engine::Vec2(kMiddleColumn, middle)) ||
            !addText(root, row.right, kTextSize, kMiddleRight, engine::Vec2(window.width - kSideMargin, middle))) {
            return false;
        }
        // From 700, rows start at 700, 674 and so on down to 50; the next would need rowTop - 26
        // >= 0 at rowTop 24, so the loop stops after 26 rows.
        rowTop -= kRowHeight;
    }
    return true;
}
