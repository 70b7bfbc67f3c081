/*
 * Builds menus from item lists, sets each one up as a window-sized layer with its own single-touch
 * listener, and runs the item under the finger through a two-state machine. onTouchBegan moves
 * state_ from IDLE to TRACKING and selects the item it hit; onTouchMoved swaps the selection as
 * the finger crosses items; onTouchEnded activates the selection and onTouchCancelled only
 * unselects it, and both return to IDLE. selectedItem_ is shared by all the handlers, and
 * removeChild and onExit clear it so that it never points at an item that has left.
 */
#include "engine/scene/Menu.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/foundation/StringUtils.h"
#include "engine/foundation/Touch.h"
#include "engine/scene/MenuItem.h"

#include <new>

namespace engine {

Menu* Menu::create(MenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    Menu* menu = createWithVaList(item, args);
    va_end(args);
    return menu;
}

Menu* Menu::createWithVaList(MenuItem* firstItem, va_list items) {
    Vector<MenuItem*> list;
    // The loop stops at the first null argument, so callers must end the list with nullptr; a null
    // first item gives an empty menu.
    for (MenuItem* item = firstItem; item != nullptr; item = va_arg(items, MenuItem*)) {
        list.pushBack(item);
    }
    return createWithItems(list);
}

Menu* Menu::createWithItems(const Vector<MenuItem*>& items) {
    // With nothrow, a failed allocation gives null rather than throwing, and deleting null does
    // nothing, so one failure path covers both a failed allocation and a failed init.
    auto* menu = new (std::nothrow) Menu();
    if (menu != nullptr && menu->initWithItems(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool Menu::init() {
    return initWithItems(Vector<MenuItem*>());
}

bool Menu::initWithItems(const Vector<MenuItem*>& items) {
    return initWithItems(items, true);
}

bool Menu::initWithItems(const Vector<MenuItem*>& items, bool swallowTouches) {
    if (!Layer::init()) {
        return false;
    }
    enabled_ = true;

    // Example: a 960 x 640 window gives a content size of 960 x 640 and a position of (480, 320).
    const Size& window = director_->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(window);
    setPosition(Vec2(window.width / 2, window.height / 2));

    // The local z rises in argument order, so later items are later children and are hit first
    // when items overlap.
    int z = 0;
    for (MenuItem* item : items) {
        addChild(item, z++);
    }

    selectedItem_ = nullptr;
    state_ = TouchState::IDLE;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallowTouches);
    // The lambdas call the virtual handlers through this, so overrides in derived menus take
    // effect.
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    eventDispatcher_->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

std::string Menu::getDescription() const {
    return StringUtils::format("<Menu | Tag = %d>", tag_);
}

MenuItem* Menu::getItemForTouch(Touch* touch) {
    const Vec2 location = touch->getLocation();
    for (ssize_t i = children_.size() - 1; i >= 0; --i) {
        // Children that are not menu items fail the cast and are skipped.
        auto* item = dynamic_cast<MenuItem*>(children_.at(i));
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        const Vec2 local = item->convertToNodeSpace(location);
        const Size& size = item->getContentSize();
        // The touch is converted into the item's own space, so the test is against (0, 0)-(w, h)
        // whatever the item's position, scale or anchor; a 100 x 40 item accepts the local point
        // (100, 40) but not (100.5, 40).
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // Refusing while TRACKING keeps a second finger from taking over the selection.
    if (state_ != TouchState::IDLE || !visible_ || !enabled_) {
        return false;
    }
    // visible_ covers only this node; an invisible ancestor also hides the menu, so it refuses the
    // touch.
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) {
            return false;
        }
    }
    selectedItem_ = getItemForTouch(touch);
    if (selectedItem_ == nullptr) {
        // Returning false leaves the touch unclaimed, and state_ stays IDLE.
        return false;
    }
    state_ = TouchState::TRACKING;
    selectedItem_->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    MenuItem* item = getItemForTouch(touch);
    // The same item, including null for both, changes nothing; otherwise the old item is
    // unselected before the new one is selected, so at most one item looks selected.
    if (item == selectedItem_) {
        return;
    }
    if (selectedItem_ != nullptr) {
        selectedItem_->unselected();
    }
    selectedItem_ = item;
    if (selectedItem_ != nullptr) {
        selectedItem_->selected();
    }
}

void Menu::onTouchEnded(Touch*, Event*) {
    // The callback may take the menu off the stage; it must outlive this call.
    retain();
    // unselected runs before activate, so the item shows its normal look again before the
    // callback, which may remove it.
    if (selectedItem_ != nullptr) {
        selectedItem_->unselected();
        selectedItem_->activate();
    }
    // state_ is reset even when no item is selected, as after a finger slid off every item.
    state_ = TouchState::IDLE;
    release();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    retain();
    if (selectedItem_ != nullptr) {
        selectedItem_->unselected();
    }
    state_ = TouchState::IDLE;
    release();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Clearing the pointer first keeps the touch handlers from calling an item that the removal
    // may free.
    if (child == selectedItem_) {
        selectedItem_ = nullptr;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    // Resetting to IDLE lets a menu that enters the stage again claim new touches.
    if (state_ == TouchState::TRACKING) {
        if (selectedItem_ != nullptr) {
            selectedItem_->unselected();
            selectedItem_ = nullptr;
        }
        state_ = TouchState::IDLE;
    }
    Layer::onExit();
}

} // namespace engine
