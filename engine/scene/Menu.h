#pragma once
// Menu: a full-screen layer that routes each touch to the topmost enabled, visible menu item
// under the finger.

#include "engine/foundation/Vector.h"
#include "engine/scene/Layer.h"

#include <cstdarg>
#include <cstdint>
#include <string>

namespace engine {

class MenuItem;

/// The item under a finger shows its selected look while the finger stays on it and is
/// activated when the finger is lifted over it; a finger that leaves every item activates
/// nothing. The menu listens with its own swallowing single-touch listener, so a claimed touch
/// reaches nothing below it. Its items are its children; among them the later child is hit
/// first.
class Menu : public Layer {
public:
    /// Whether a touch is being followed.
    enum class TouchState : std::int32_t {
        IDLE = 0,
        TRACKING = 1,
    };

    /// The items up to a null entry (none when the first is null). Autoreleased; null when it
    /// cannot be made.
    static Menu* create(MenuItem* item, ...);
    /// The same with the items after the first in an argument list.
    static Menu* createWithVaList(MenuItem* firstItem, va_list items);
    static Menu* createWithItems(const Vector<MenuItem*>& items);

    /// No items.
    bool init() override;
    /// Centred on the window at its size, enabled, the items added with local z 0, 1, 2, ...;
    /// false when the layer's initialisation fails.
    bool initWithItems(const Vector<MenuItem*>& items);

    /// "<Menu | Tag = %d>".
    std::string getDescription() const override;

    virtual bool isEnabled() const { return enabled_; }
    /// A disabled menu refuses new touches but finishes the one it follows.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }

    // The touch handlers; derived menus may override them.

    /// Claims the touch when it falls on an item and the menu, enabled, and all its ancestors
    /// are visible, and no other touch is being followed.
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    /// Activates the selected item, if any. The callback may remove the menu.
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    /// Forgets a removed item if it was selected.
    void removeChild(Node* child, bool cleanup = true) override;
    /// Ends a followed touch without activating anything.
    void onExit() override;

protected:
    Menu() = default;

    /// The initialisation above with the listener's swallowing chosen: a menu that lets its
    /// touches through (`swallowTouches` false) shares each one with the listeners below it.
    bool initWithItems(const Vector<MenuItem*>& items, bool swallowTouches);

    /// The last visible, enabled item child whose content rectangle (edges included) holds the
    /// touch, or null.
    MenuItem* getItemForTouch(Touch* touch);

    bool enabled_ = false;
    TouchState state_ = TouchState::IDLE;
    MenuItem* selectedItem_ = nullptr;  // one of the children, not retained
};

} // namespace engine
