#pragma once
// MenuItem: the base of buttons, holding the callback, the enabled and selected states and the
// box a menu hit-tests.

#include "engine/foundation/Geometry.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {

/// Called with the item that was activated.
using MenuItemCallback = std::function<void(Ref*)>;

/// Lives inside a `Menu`, which selects it while a finger is on it and activates it when the
/// finger is lifted over it. Derived items change their look in `selected`, `unselected` and
/// `setEnabled`.
class MenuItem : public Node {
public:
    /// Anchor (0.5, 0.5), enabled, not selected; the callback may be empty. Always true.
    bool initWithCallback(const MenuItemCallback& callback);

    /// "<MenuItem | tag = %d>".
    std::string getDescription() const override;

    /// Calls the callback with this item when enabled; nothing when the callback is empty. The
    /// callback may replace itself or remove the item.
    virtual void activate();
    /// The finger came onto the item (went off it).
    virtual void selected();
    virtual void unselected();
    virtual bool isEnabled() const { return enabled_; }
    /// A disabled item is neither hit by touches nor activated.
    virtual void setEnabled(bool enabled);
    virtual bool isSelected() const { return selected_; }

    void setCallback(const MenuItemCallback& callback) { callback_ = callback; }

    /// The item's box in its parent's space, in points.
    Rect rect() const;

protected:
    MenuItem() = default;

    bool selected_ = false;
    bool enabled_ = false;

private:
    MenuItemCallback callback_;
};

} // namespace engine
