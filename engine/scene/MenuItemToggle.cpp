/*
 * Keeps a retained list of sub-items and shows one of them as its single tagged child, sized and
 * centred to it. Activation moves the index forward, wrapping at the end, before the callback
 * runs; selection and enabled changes are passed on to the sub-items.
 */
#include "engine/scene/MenuItemToggle.h"

#include <cassert>
#include <cstdarg>
#include <new>

namespace engine {

MenuItemToggle* MenuItemToggle::createWithCallback(const MenuItemCallback& callback, MenuItem* item, ...) {
    Vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    // A null entry ends the list, so callers must end the arguments with nullptr.
    for (MenuItem* next = item; next != nullptr; next = va_arg(args, MenuItem*)) {
        items.pushBack(next);
    }
    va_end(args);

    auto* toggle = new (std::nothrow) MenuItemToggle();
    if (toggle != nullptr && toggle->initWithCallback(callback, items)) {
        toggle->autorelease();
        return toggle;
    }
    delete toggle;
    return nullptr;
}

MenuItemToggle::~MenuItemToggle() {
    // Sub-items that are not shown are nobody's child: the toggle ends their actions and
    // schedules before letting them go.
    for (MenuItem* item : subItems_) {
        item->cleanup();
    }
}

bool MenuItemToggle::initWithCallback(const MenuItemCallback& callback, const Vector<MenuItem*>& items) {
    MenuItem::initWithCallback(callback);
    for (MenuItem* item : items) {
        subItems_.pushBack(item);
    }
    // kNoIndex differs from 0, so setSelectedIndex(0) below is not skipped as a repeat; with no
    // sub-items that call returns early and the index stays kNoIndex.
    selectedIndex_ = kNoIndex;
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::setSelectedIndex(std::uint32_t index) {
    if (index == selectedIndex_ || subItems_.empty()) {
        return;
    }
    assert(index < static_cast<std::uint32_t>(subItems_.size()) && "MenuItemToggle: index past the sub-items");
    if (index >= static_cast<std::uint32_t>(subItems_.size())) {
        return;
    }
    selectedIndex_ = index;
    if (Node* shown = getChildByTag(kShownItemTag)) {
        // The old sub-item is removed without clean-up because it stays in subItems_ and can be
        // shown again.
        removeChild(shown, false);
    }
    MenuItem* item = subItems_.at(index);
    addChild(item, 0, kShownItemTag);
    const Size& size = item->getContentSize();
    setContentSize(size);
    // Example: a 120 x 40 sub-item makes the toggle 120 x 40 and is placed at (60, 20), the
    // toggle's centre.
    item->setPosition(Vec2(size.width / 2, size.height / 2));
}

void MenuItemToggle::activate() {
    // Without sub-items there is nothing to advance to (and nothing to divide by).
    if (enabled_ && !subItems_.empty()) {
        // Example: with three sub-items, index 2 goes to (2 + 1) % 3 = 0.
        setSelectedIndex((selectedIndex_ + 1) % static_cast<std::uint32_t>(subItems_.size()));
    }
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (!subItems_.empty()) {
        // The guard matters because selectedIndex_ is a valid index only once a sub-item exists.
        subItems_.at(selectedIndex_)->selected();
    }
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (!subItems_.empty()) {
        subItems_.at(selectedIndex_)->unselected();
    }
}

void MenuItemToggle::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    MenuItem::setEnabled(enabled);
    // Each sub-item receives the new state, so its own look follows the toggle.
    for (MenuItem* item : subItems_) {
        item->setEnabled(enabled);
    }
}

} // namespace engine
