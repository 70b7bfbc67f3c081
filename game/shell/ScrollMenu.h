#pragma once
// ScrollMenu: the menu for buttons inside a scrolling list. It takes touches only inside the
// list's visible window, shares every touch with the scroll view below it, and treats a press
// that ends far from where it began as a drag rather than a tap.

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vec2.h"
#include "engine/foundation/Vector.h"
#include "engine/scene/Menu.h"

#include <cstdarg>

namespace engine {
class MenuItem;
}

/// Differs from `engine::Menu` in three ways:
/// - a touch is accepted only inside the clip rectangle (world points, edges included), so a
///   button scrolled out of the window cannot be pressed;
/// - its listener does not swallow, so a listener below (the scroll view) also gets the touch;
/// - a release more than `kMaxTapTravel` points from the press along either axis cancels
///   instead of activating. Only the press and release points count: a finger that wanders far
///   and comes back still activates.
class ScrollMenu : public engine::Menu {
public:
    /// Points a finger may travel along either axis between press and release for a tap.
    static constexpr float kMaxTapTravel = 20.0f;

    // Creation. Each returns an autoreleased menu, or null when it cannot be made. A clip size
    // whose width or height is not above 0 gives the zero rectangle as the clip.

    /// No items; the form the list screens use.
    static ScrollMenu* create(const engine::Vec2& clipOrigin, const engine::Size& clipSize);
    /// The items up to a null entry (none when the first is null).
    static ScrollMenu* create(const engine::Vec2& clipOrigin, const engine::Size& clipSize, engine::MenuItem* item,
                              ...);
    static ScrollMenu* createWithVaList(const engine::Vec2& clipOrigin, const engine::Size& clipSize,
                                        engine::MenuItem* firstItem, va_list items);
    static ScrollMenu* createWithItems(const engine::Vec2& clipOrigin, const engine::Size& clipSize,
                                       const engine::Vector<engine::MenuItem*>& items);

    /// The menu's own initialisation, with a listener that lets touches through.
    bool initWithItems(const engine::Vector<engine::MenuItem*>& items);

    /// Whether the touch's world location lies in the clip rectangle, edges included.
    bool isTouchInClip(const engine::Touch* touch) const;
    const engine::Rect& getClipRect() const { return clipRect_; }

    /// Refuses touches outside the clip, then decides as the menu does.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Activates as the menu does, or cancels when the finger ended too far from the press.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    ScrollMenu() = default;

    engine::Vec2 touchBeganPoint_;  // world points of the touch accepted last
    engine::Vec2 touchEndedPoint_;  // world points where the last touch ended
    engine::Rect clipRect_;
};
