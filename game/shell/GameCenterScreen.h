#pragma once
// GameCenterScreen: the frame of the platform's Game Center screens: a full-window background,
// a title bar, a body its kind lays out, and buttons pressed by a finger that goes down and up
// on them. The sign-in, the leaderboard and the achievement screens are its kinds.

#include "engine/foundation/Geometry.h"
#include "engine/platform/PlatformScreen.h"
#include "game/shell/ButtonPress.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

class GameCenterScreen : public engine::PlatformScreen {
public:
    ~GameCenterScreen() override;

    /// Where a button is, in view points; Rect::ZERO before the first draw or for no such button.
    engine::Rect getButtonFrame(int buttonIndex) const;

    void draw(engine::Renderer* renderer, const engine::Mat4& viewToWorld) override;
    void touch(engine::EventTouch::EventCode phase, const engine::Vec2& location) override;

protected:
    struct Button {
        std::string title;
        engine::Rect frame;  // view points
    };
    /// Layout in view points.
    static constexpr float kBarHeight = 56.0f;
    static constexpr int kTextSize = 16;

    explicit GameCenterScreen(std::string title) : title_(std::move(title)) {}

    /// Adds what lies between the bar and the bottom; false when a part cannot be made.
    virtual bool addBody(engine::Node* root, const engine::Size& window) = 0;
    /// The buttons for a window of that size.
    virtual std::vector<Button> layoutButtons(const engine::Size& window) const = 0;
    /// A button was pressed; the screen may be dismissed (not destroyed) by then.
    virtual void buttonPressed(int buttonIndex) = 0;

    /// Adds a line of white text anchored at `anchor` at `position`; nothing for an empty text.
    static bool addText(engine::Node* root, const std::string& text, int fontSize, const engine::Vec2& anchor,
                        const engine::Vec2& position);

private:
    /// Lays the screen out for a window of that size; false when a part cannot be made.
    bool build(const engine::Size& window);

    std::string title_;
    engine::Node* root_ = nullptr;  // retained; rebuilt when the window's size changes
    engine::Size builtFor_;
    std::vector<engine::Rect> buttonFrames_;
    ButtonPress buttonPress_;
};
