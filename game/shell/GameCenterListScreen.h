#pragma once
// GameCenterListScreen: the platform's leaderboard and achievement screens: a title bar with a
// Done button over a list of rows (a short left column, a name, a right-aligned value), the
// local player's rows marked. Done and the back key close it through its finish callback.

#include "engine/foundation/Geometry.h"
#include "engine/platform/PlatformScreen.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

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

class GameCenterListScreen : public engine::PlatformScreen {
public:
    /// Called when the player is done; it dismisses the screen (AppController's finish calls).
    using Finish = void (*)();

    GameCenterListScreen(GameCenterListContent content, Finish finish);
    ~GameCenterListScreen() override;

    const GameCenterListContent& getContent() const { return content_; }
    /// The Done button in view points; Rect::ZERO before the first draw.
    engine::Rect getDoneFrame() const { return doneFrame_; }

    void draw(engine::Renderer* renderer, const engine::Mat4& viewToWorld) override;
    void touch(engine::EventTouch::EventCode phase, const engine::Vec2& location) override;
    void backKey() override { finish_(); }

private:
    /// Lays the screen out for a window of that size; false when a part cannot be made.
    bool build(const engine::Size& window);

    GameCenterListContent content_;
    Finish finish_;
    engine::Node* root_ = nullptr;  // retained; rebuilt when the window's size changes
    engine::Size builtFor_;
    engine::Rect doneFrame_;
    bool pressedDone_ = false;
};
