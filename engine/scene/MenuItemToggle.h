#pragma once
// MenuItemToggle: a menu item that shows one of its sub-items and moves to the next on each
// activation.

#include "engine/foundation/Vector.h"
#include "engine/scene/MenuItem.h"

#include <cstdint>

namespace engine {

/// The shown sub-item is the toggle's one child; the toggle takes its size and centres it. The
/// toggle's selected and enabled states are passed on to its sub-items. The sub-items are
/// retained for the toggle's life.
class MenuItemToggle : public MenuItem {
public:
    /// The sub-items up to a null entry (none when the first is null); shows the first.
    /// Autoreleased; null when it cannot be made.
    static MenuItemToggle* createWithCallback(const MenuItemCallback& callback, MenuItem* item, ...);

    ~MenuItemToggle() override;

    /// Appends the items to the sub-items and shows the first. Always true.
    bool initWithCallback(const MenuItemCallback& callback, const Vector<MenuItem*>& items);

    /// Shows sub-item `index`; nothing when it is already shown or there are no sub-items.
    /// The index must be below the number of sub-items.
    void setSelectedIndex(std::uint32_t index);
    std::uint32_t getSelectedIndex() const { return selectedIndex_; }

    /// Moves to the next sub-item (after the last: the first), then calls the callback, which
    /// sees the new index. Nothing when disabled.
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemToggle() = default;

private:
    /// The tag of the shown sub-item among the toggle's children.
    static constexpr int kShownItemTag = static_cast<int>(0xC0C05001u);

    /// No index shown yet: the first `setSelectedIndex` always shows its sub-item.
    static constexpr std::uint32_t kNoIndex = UINT32_MAX;

    std::uint32_t selectedIndex_ = 0;
    Vector<MenuItem*> subItems_;
};

} // namespace engine
