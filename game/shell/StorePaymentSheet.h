#pragma once
// StorePaymentSheet: the payment sheet the store stand-in asks with when the player's store
// setting is "ask": the product's title, description and price over a dimmed game, and three
// buttons, Buy, Cancel and Fail, that decide the payment. It lies over every alert, as the
// system's sheet does, and the back key cancels.

#include "engine/foundation/Geometry.h"
#include "engine/platform/PlatformScreen.h"
#include "game/shell/ButtonPress.h"
#include "host/services/StorePaymentQueue.h"

#include <functional>
#include <string>

namespace engine {
class AlertPanel;
class AlertView;
class Sprite;
} // namespace engine

/// Sheets asked for while one is up wait their turn. Main thread only.
class StorePaymentSheet : public engine::PlatformScreen {
public:
    using Choice = host::StorePaymentQueue::SheetChoice;
    using Answer = std::function<void(Choice)>;

    /// Shows a sheet for the product, or queues it behind the one shown. `answer` is called once,
    /// with the button pressed, or with CANCEL (logged) when another platform screen is up.
    static void ask(const host::StoreProduct& product, Answer answer);

    // Test hooks.

    /// The sheet on screen, or null.
    static StorePaymentSheet* getShown();
    /// What a tap on the button does: the sheet goes and the payment hears the choice.
    void choose(Choice choice);
    /// The sheet's text.
    const std::string& getMessage() const;
    /// Where a button is, in view points; Rect::ZERO before the sheet was first drawn.
    engine::Rect getButtonFrame(Choice choice) const;

    ~StorePaymentSheet() override;

    void draw(engine::Renderer* renderer, const engine::Mat4& viewToWorld) override;
    void touch(engine::EventTouch::EventCode phase, const engine::Vec2& location) override;
    void backKey() override;

private:
    StorePaymentSheet(engine::AlertView* content, Answer answer);
    /// Presents the first waiting sheet when none is up.
    static void showNext();

    engine::AlertView* content_;            // retained: the text and buttons the panel shows
    engine::AlertPanel* panel_ = nullptr;   // retained; built at the first draw
    engine::Sprite* dimming_ = nullptr;     // retained; built at the first draw
    Answer answer_;
    ButtonPress buttonPress_;
};
