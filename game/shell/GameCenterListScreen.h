#pragma once
// GameCenterListScreen: the platform's leaderboard and achievement screens: a list of rows (a
// short left column, a name, a right-aligned value) under the title bar, the local player's rows
// marked, and a Done button in the bar. Done and the back key close it through its finish
// callback.

#include "game/shell/GameCenterScreen.h"

#include <string>
#include <vector>

struct GameCenterListRow {
    std::string left;
    std::string middle;
    std::string right;
    bool marked = false;  // the local player's, or a completed achievement
};

struct GameCenterListContent {
    std::string title;
    std::vector<GameCenterListRow> rows;
    /// Shown instead of rows when there are none.
    std::string emptyText;
};

class GameCenterListScreen : public GameCenterScreen {
public:
    /// Called when the player is done; it dismisses the screen (AppController's finish calls).
    using Finish = void (*)();

    GameCenterListScreen(GameCenterListContent content, Finish finish);

    const GameCenterListContent& getContent() const { return content_; }
    /// The Done button in view points; Rect::ZERO before the first draw.
    engine::Rect getDoneFrame() const { return getButtonFrame(0); }

    void backKey() override { finish_(); }

private:
    bool addBody(engine::Node* root, const engine::Size& window) override;
    std::vector<Button> layoutButtons(const engine::Size& window) const override;
    void buttonPressed(int) override { finish_(); }

    GameCenterListContent content_;
    Finish finish_;
};
