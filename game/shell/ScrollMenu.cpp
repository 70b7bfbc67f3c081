/*
 * A Menu subclass whose factories all end in createWithItems, which sets the clip rectangle and
 * initialises with a non-swallowing listener. Touch handling then filters presses by the clip and
 * turns far releases into cancels.
 */
#include "game/shell/ScrollMenu.h"

#include "engine/foundation/Touch.h"
#include "engine/scene/MenuItem.h"

#include <new>

ScrollMenu* ScrollMenu::create(const engine::Vec2& clipOrigin, const engine::Size& clipSize) {
    return createWithItems(clipOrigin, clipSize, engine::Vector<engine::MenuItem*>());
}

ScrollMenu* ScrollMenu::create(const engine::Vec2& clipOrigin, const engine::Size& clipSize, engine::MenuItem* item,
                               ...) {
    va_list args;
    va_start(args, item);
    ScrollMenu* menu = createWithVaList(clipOrigin, clipSize, item, args);
    va_end(args);
    return menu;
}

ScrollMenu* ScrollMenu::createWithVaList(const engine::Vec2& clipOrigin, const engine::Size& clipSize,
                                         engine::MenuItem* firstItem, va_list items) {
    engine::Vector<engine::MenuItem*> list;
    // Items are read up to the first null, so the variadic create must end its list with one.
    for (engine::MenuItem* item = firstItem; item != nullptr; item = va_arg(items, engine::MenuItem*)) {
        list.pushBack(item);
    }
    return createWithItems(clipOrigin, clipSize, list);
}

ScrollMenu* ScrollMenu::createWithItems(const engine::Vec2& clipOrigin, const engine::Size& clipSize,
                                        const engine::Vector<engine::MenuItem*>& items) {
    auto* menu = new (std::nothrow) ScrollMenu();
    if (menu == nullptr) {
        return nullptr;
    }
    if (clipSize.width > 0 && clipSize.height > 0) {
        menu->clipRect_ = engine::Rect(clipOrigin.x, clipOrigin.y, clipSize.width, clipSize.height);
    }
    // The menu is not yet autoreleased here, so a failed init must delete it directly.
    if (!menu->initWithItems(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool ScrollMenu::initWithItems(const engine::Vector<engine::MenuItem*>& items) {
    constexpr bool kSwallowTouches = false;
    return Menu::initWithItems(items, kSwallowTouches);
}

bool ScrollMenu::isTouchInClip(const engine::Touch* touch) const {
    return clipRect_.containsPoint(touch->getLocation());
}

bool ScrollMenu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // The press point is recorded only after the clip, enabled and visible checks pass, so
    // onTouchEnded measures from the last touch accepted here.
    if (!isTouchInClip(touch) || !enabled_ || !visible_) {
        return false;
    }
    touchBeganPoint_ = touch->getLocation();
    return Menu::onTouchBegan(touch, event);
}

void ScrollMenu::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    touchEndedPoint_ = touch->getLocation();
    const engine::Vec2 travel = touchEndedPoint_ - touchBeganPoint_;
    // Travel of exactly kMaxTapTravel still counts as a tap. Pressed at (100, 100) and released at
    // (100, 125), y is 25 and the touch cancels. Released at (110, 80), travel is (10, -20) and it
    // activates.
    if (travel.x > kMaxTapTravel || travel.y > kMaxTapTravel || travel.x < -kMaxTapTravel ||
        travel.y < -kMaxTapTravel) {
        Menu::onTouchCancelled(touch, event);
    } else {
        Menu::onTouchEnded(touch, event);
    }
}
