// The dispatcher's touch delivery: one-by-one listeners see each touch in turn and may claim and
// swallow it; all-at-once listeners then get the touches nobody swallowed.

#include "engine/foundation/EventDispatcher.h"

#include "engine/foundation/EventListenerTouch.h"
#include "engine/foundation/EventTouch.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// Erases only the first matching entry; a touch the listener never claimed leaves the list
// unchanged.
void forgetClaim(EventListenerTouchOneByOne* listener, Touch* touch) {
    std::vector<Touch*>& claimed = listener->getClaimedTouches();
    const auto position = std::find(claimed.begin(), claimed.end(), touch);
    if (position != claimed.end()) {
        claimed.erase(position);
    }
}

/// Shows one touch to a one-by-one listener; answers whether the listener claims it.
bool deliverTouch(EventListenerTouchOneByOne* listener, Touch* touch, EventTouch* event) {
    // BEGAN is the only phase that can create a claim, so every later phase of a touch depends on
    // what is recorded here.
    if (event->getEventCode() == EventTouch::EventCode::BEGAN) {
        if (!listener->onTouchBegan) {
            return false;
        }
        const bool claimed = listener->onTouchBegan(touch, event);
        // The callback may have removed this listener; a claim is then not recorded, since an
        // unregistered listener is skipped from then on.
        if (claimed && listener->isRegistered()) {
            listener->getClaimedTouches().push_back(touch);
        }
        return claimed;
    }

    // Later phases of a touch reach only the listeners that claimed it.
    const std::vector<Touch*>& claimed = listener->getClaimedTouches();
    // Returning false for an unclaimed touch means this listener can never swallow it, so the
    // touch goes on to the next listener.
    if (std::find(claimed.begin(), claimed.end(), touch) == claimed.end()) {
        return false;
    }
    switch (event->getEventCode()) {
    case EventTouch::EventCode::MOVED:
        if (listener->onTouchMoved) {
            listener->onTouchMoved(touch, event);
        }
        break;
    case EventTouch::EventCode::ENDED:
        if (listener->onTouchEnded) {
            listener->onTouchEnded(touch, event);
        }
        // The claim is dropped after the touch ends so the list holds only live touches; a
        // listener removed inside its callback keeps its list as it was.
        if (listener->isRegistered()) {
            forgetClaim(listener, touch);
        }
        break;
    case EventTouch::EventCode::CANCELLED:
        if (listener->onTouchCancelled) {
            listener->onTouchCancelled(touch, event);
        }
        if (listener->isRegistered()) {
            forgetClaim(listener, touch);
        }
        break;
    case EventTouch::EventCode::BEGAN:
        break;
    }
    // A claimed later phase answers true, so a swallowing listener that took the touch at BEGAN
    // also hides its MOVED, ENDED and CANCELLED phases from the listeners after it.
    return true;
}

void deliverTouches(EventListenerTouchAllAtOnce* listener, const std::vector<Touch*>& touches, EventTouch* event) {
    // Stays null for an event code no case names, and then nothing is called.
    const EventListenerTouchAllAtOnce::TouchesCallback* callback = nullptr;
    switch (event->getEventCode()) {
    case EventTouch::EventCode::BEGAN:
        callback = &listener->onTouchesBegan;
        break;
    case EventTouch::EventCode::MOVED:
        callback = &listener->onTouchesMoved;
        break;
    case EventTouch::EventCode::ENDED:
        callback = &listener->onTouchesEnded;
        break;
    case EventTouch::EventCode::CANCELLED:
        callback = &listener->onTouchesCancelled;
        break;
    }
    if (callback != nullptr && *callback) {
        (*callback)(touches, event);
    }
}

} // namespace

// Both ids are sorted first so a dirty order is fixed before any delivery. Each touch then goes
// through the one-by-one listeners, and the touches left over go to the all-at-once listeners.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    sortEventListeners(EventListenerTouchOneByOne::LISTENER_ID);
    sortEventListeners(EventListenerTouchAllAtOnce::LISTENER_ID);
    EventListenerVector* oneByOneListeners = findListeners(EventListenerTouchOneByOne::LISTENER_ID);
    EventListenerVector* allAtOnceListeners = findListeners(EventListenerTouchAllAtOnce::LISTENER_ID);
    if (oneByOneListeners == nullptr && allAtOnceListeners == nullptr) {
        return;
    }

    // Swallowed touches leave this working copy, which is what all-at-once listeners receive.
    // With no all-at-once listener nobody reads it, and it is left alone.
    const bool needsMutableSet = oneByOneListeners != nullptr && allAtOnceListeners != nullptr;
    // The cursor is the current touch's index in this copy. For touches A, B, C with B swallowed:
    // after A the cursor is 1, B is erased at index 1 and the cursor stays at 1, which is where C
    // now sits.
    std::vector<Touch*> mutableTouches = event->getTouches();
    size_t cursor = 0;

    if (oneByOneListeners != nullptr) {
        for (Touch* touch : event->getTouches()) {
            bool swallowed = false;
            dispatchEventToListeners(oneByOneListeners, [&](EventListener* base) {
                auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
                if (!listener->isRegistered()) {
                    return false;
                }
                event->setCurrentTarget(listener->getAssociatedNode());
                const bool claimed = deliverTouch(listener, touch, event);
                // A stopped event ends delivery at once; the pending additions and removals are
                // applied before leaving, because the early return below skips the final update.
                if (event->isStopped()) {
                    updateListeners(event);
                    return true;
                }
                if (claimed && listener->isRegistered() && listener->isSwallowTouches()) {
                    // Without all-at-once listeners nothing is erased, yet the true below still
                    // keeps the swallowed touch from the remaining one-by-one listeners.
                    if (needsMutableSet) {
                        assert(cursor < mutableTouches.size());
                        mutableTouches.erase(mutableTouches.begin() + static_cast<std::ptrdiff_t>(cursor));
                        swallowed = true;
                    }
                    return true;
                }
                return false;
            });
            if (event->isStopped()) {
                return;
            }
            if (!swallowed) {
                ++cursor;
            }
        }
    }

    // When every touch was swallowed, the all-at-once listeners are not called at all.
    if (allAtOnceListeners != nullptr && !mutableTouches.empty()) {
        dispatchEventToListeners(allAtOnceListeners, [&](EventListener* base) {
            auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
            if (!listener->isRegistered()) {
                return false;
            }
            event->setCurrentTarget(listener->getAssociatedNode());
            deliverTouches(listener, mutableTouches, event);
            if (event->isStopped()) {
                updateListeners(event);
                return true;
            }
            return false;
        });
        if (event->isStopped()) {
            return;
        }
    }
    // Reached only when nothing stopped the event, so the pending additions and removals are
    // applied here exactly once.
    updateListeners(event);
}

} // namespace engine
