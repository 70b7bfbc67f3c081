// GLView's touch handling: raw platform touches to Touch objects in design points, dispatched as
// touch events through the director unless the platform overlay (alerts, platform screens)
// takes them.
#include "engine/platform/GLView.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventTouch.h"
#include "engine/foundation/Touch.h"
#include "engine/platform/PlatformOverlay.h"

#include <map>
#include <new>

namespace engine {

namespace {
// Fifteen fingers at most; the sixteenth finger gets no slot and produces no events.
constexpr int kTouchSlotCount = EventTouch::kMaxTouches;

// Each slot owns one reference to its live Touch, from its begin to its end or cancel.
Touch* touchSlots[kTouchSlotCount] = {};
// Bit i set: slot i is taken.
unsigned int usedTouchSlots = 0;
std::map<std::intptr_t, int> touchIdToSlot;

int takeFreeSlot() {
    for (int slot = 0; slot < kTouchSlotCount; ++slot) {
        const unsigned int bit = 1u << slot;
        if ((usedTouchSlots & bit) == 0) {
            usedTouchSlots |= bit;
            return slot;
        }
    }
    return -1;
}

// A raw point in surface pixels in design points; the y axis stays pointing down.
void updateTouch(Touch* touch, int slot, const Rect& viewPort, float scaleX, float scaleY, float x, float y) {
    touch->setTouchInfo(slot, (x - viewPort.origin.x) / scaleX, (y - viewPort.origin.y) / scaleY);
}

void dispatchTouches(EventTouch& event, EventTouch::EventCode code) {
    event.setEventCode(code);
    PlatformOverlay* overlay = PlatformOverlay::getInstanceIfCreated();
    if (overlay != nullptr && overlay->takeTouches(event)) {
        return;
    }
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

// Releases the slot's reference after the event went out; a listener that wanted to keep a
// touch retained it.
void releaseTouches(const EventTouch& event) {
    for (Touch* touch : event.getTouches()) {
        touch->release();
    }
}
} // namespace

void GLView::handleTouchesBegin(int count, std::intptr_t ids[], float xs[], float ys[]) {
    EventTouch event;
    for (int i = 0; i < count; ++i) {
        if (touchIdToSlot.count(ids[i]) != 0) {
            continue;  // a finger already down is not begun twice
        }
        const int slot = takeFreeSlot();
        if (slot < 0) {
            continue;
        }
        Touch* touch = new (std::nothrow) Touch();
        if (touch == nullptr) {
            usedTouchSlots &= ~(1u << slot);
            continue;
        }
        touchSlots[slot] = touch;
        updateTouch(touch, slot, viewPortRect_, scaleX_, scaleY_, xs[i], ys[i]);
        touchIdToSlot[ids[i]] = slot;
        event.addTouch(touch);
    }
    if (!event.getTouches().empty()) {
        dispatchTouches(event, EventTouch::EventCode::BEGAN);
    }
}

void GLView::handleTouchesMove(int count, std::intptr_t ids[], float xs[], float ys[]) {
    EventTouch event;
    for (int i = 0; i < count; ++i) {
        const auto found = touchIdToSlot.find(ids[i]);
        if (found == touchIdToSlot.end()) {
            continue;
        }
        Touch* touch = touchSlots[found->second];
        if (touch == nullptr) {
            return;  // the tables disagree: drop the whole batch rather than half of it
        }
        updateTouch(touch, found->second, viewPortRect_, scaleX_, scaleY_, xs[i], ys[i]);
        event.addTouch(touch);
    }
    if (!event.getTouches().empty()) {
        dispatchTouches(event, EventTouch::EventCode::MOVED);
    }
}

void GLView::handleTouchesEnd(int count, std::intptr_t ids[], float xs[], float ys[]) {
    handleTouchesOfEndOrCancel(static_cast<int>(EventTouch::EventCode::ENDED), count, ids, xs, ys);
}

void GLView::handleTouchesCancel(int count, std::intptr_t ids[], float xs[], float ys[]) {
    handleTouchesOfEndOrCancel(static_cast<int>(EventTouch::EventCode::CANCELLED), count, ids, xs, ys);
}

void GLView::handleTouchesOfEndOrCancel(int eventCode, int count, std::intptr_t ids[], float xs[], float ys[]) {
    EventTouch event;
    for (int i = 0; i < count; ++i) {
        const auto found = touchIdToSlot.find(ids[i]);
        if (found == touchIdToSlot.end()) {
            continue;
        }
        const int slot = found->second;
        Touch* touch = touchSlots[slot];
        if (touch == nullptr) {
            return;  // the tables disagree: drop the whole batch rather than half of it
        }
        updateTouch(touch, slot, viewPortRect_, scaleX_, scaleY_, xs[i], ys[i]);
        event.addTouch(touch);
        touchSlots[slot] = nullptr;
        if (slot < kTouchSlotCount) {
            usedTouchSlots &= ~(1u << slot);
        }
        touchIdToSlot.erase(found);
    }
    if (event.getTouches().empty()) {
        return;
    }
    dispatchTouches(event, static_cast<EventTouch::EventCode>(eventCode));
    releaseTouches(event);
}

void GLView::cancelTouchesInProgress() {
    EventTouch event;
    for (int slot = 0; slot < kTouchSlotCount; ++slot) {
        if (touchSlots[slot] != nullptr) {
            event.addTouch(touchSlots[slot]);
            touchSlots[slot] = nullptr;
        }
    }
    usedTouchSlots = 0;
    touchIdToSlot.clear();
    if (event.getTouches().empty()) {
        return;
    }
    // Straight to the dispatcher: the overlay does not take cancellations it caused.
    event.setEventCode(EventTouch::EventCode::CANCELLED);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    releaseTouches(event);
}

} // namespace engine
