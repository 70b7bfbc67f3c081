/*
 * Builds the two touch listeners. Each registers with the base class under a fixed id and a null
 * forwarder. create leaves every callback empty, so clone copies all of them onto the fresh
 * listener, and the one-by-one clone also carries the swallow flag and the claimed touches.
 */
#include "engine/foundation/EventListenerTouch.h"

#include <new>

namespace engine {

const std::string EventListenerTouchOneByOne::LISTENER_ID = "__en_touch_one_by_one";
const std::string EventListenerTouchAllAtOnce::LISTENER_ID = "__en_touch_all_at_once";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new (std::nothrow) EventListenerTouchOneByOne();
    if (listener != nullptr && listener->init()) {
        listener->autorelease();
        return listener;
    }
    delete listener;
    return nullptr;
}

bool EventListenerTouchOneByOne::init() {
    // No forwarder: the dispatcher's touch dispatch calls the four members itself.
    return EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID, nullptr);
}

bool EventListenerTouchOneByOne::checkAvailable() {
    // Only onTouchBegan counts: a touch reaches the moved, ended and cancelled callbacks only
    // after onTouchBegan claims it, so without it they could never run.
    return static_cast<bool>(onTouchBegan);
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() {
    EventListenerTouchOneByOne* copy = create();
    if (copy != nullptr) {
        copy->onTouchBegan = onTouchBegan;
        copy->onTouchMoved = onTouchMoved;
        copy->onTouchEnded = onTouchEnded;
        copy->onTouchCancelled = onTouchCancelled;
        // The raw pointers are copied, so the clone starts out treating the same unfinished
        // touches as claimed.
        copy->claimedTouches_ = claimedTouches_;
        copy->swallowTouches_ = swallowTouches_;
    }
    return copy;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new (std::nothrow) EventListenerTouchAllAtOnce();
    if (listener != nullptr && listener->init()) {
        listener->autorelease();
        return listener;
    }
    delete listener;
    return nullptr;
}

bool EventListenerTouchAllAtOnce::init() {
    return EventListener::init(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID, nullptr);
}

bool EventListenerTouchAllAtOnce::checkAvailable() {
    // Any one of the four is enough here, because no callback controls whether the others run.
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() {
    EventListenerTouchAllAtOnce* copy = create();
    if (copy != nullptr) {
        copy->onTouchesBegan = onTouchesBegan;
        copy->onTouchesMoved = onTouchesMoved;
        copy->onTouchesEnded = onTouchesEnded;
        copy->onTouchesCancelled = onTouchesCancelled;
    }
    return copy;
}

} // namespace engine
