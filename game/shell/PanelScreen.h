#pragma once
// PanelScreen: a platform screen that is one alert-style panel (a message and a row of buttons)
// over a dimmed game: the store's payment sheet and the Game Center sign-in. A button is pressed
// by a finger that goes down and up on it.

#include "engine/foundation/Geometry.h"
#include "engine/platform/PlatformScreen.h"

#include <string>

namespace engine {
class AlertPanel;
class AlertView;
class Sprite;
} // namespace engine

class PanelScreen : public engine::PlatformScreen {
public:
    /// Where the panel stands in the window.
    enum class Placement { BOTTOM, CENTRE };

    ~PanelScreen() override;

    /// The panel's text.
    const std::string& getMessage() const;
    /// Where a button is, in view points; Rect::ZERO before the screen was first drawn.
    engine::Rect getButtonFrame(int buttonIndex) const;

    void draw(engine::Renderer* renderer, const engine::Mat4& viewToWorld) override;
    void touch(engine::EventTouch::EventCode phase, const engine::Vec2& location) override;

protected:
    /// Retains `content`, the message and buttons the panel shows.
    PanelScreen(engine::AlertView* content, Placement placement);
    /// A button was pressed; the screen may be gone when this returns.
    virtual void buttonPressed(int buttonIndex) = 0;

private:
    engine::AlertView* content_;           // retained
    Placement placement_;
    engine::AlertPanel* panel_ = nullptr;  // retained; built at the first draw
    engine::Sprite* dimming_ = nullptr;    // retained; built at the first draw
    int pressedButton_ = -1;
};
