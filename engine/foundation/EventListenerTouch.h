#pragma once
// EventListenerTouchOneByOne and EventListenerTouchAllAtOnce: the two ways to listen to touches.

#include "engine/foundation/EventListener.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Touch;

/// Receives each touch on its own. A touch reaches the moved, ended and cancelled callbacks only
/// when `onTouchBegan` claimed it (returned true); a claiming listener that swallows hides the
/// touch from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static const std::string LISTENER_ID;  // "__en_touch_one_by_one"

    /// A new, autoreleased listener without callbacks; assign at least `onTouchBegan` before
    /// registering it.
    static EventListenerTouchOneByOne* create();

    /// Swallowing is off at creation.
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    /// True when `onTouchBegan` is set.
    bool checkAvailable() override;
    /// Carries the callbacks, the swallow flag and a copy of the claimed touches.
    EventListenerTouchOneByOne* clone() override;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    /// The touches this listener claimed and that have not ended yet (not retained). Kept by the
    /// dispatcher.
    std::vector<Touch*>& getClaimedTouches() { return claimedTouches_; }

private:
    EventListenerTouchOneByOne() = default;
    bool init();

    std::vector<Touch*> claimedTouches_;
    bool swallowTouches_ = false;
};

/// Receives every touch of a batch in one call, after the one-by-one listeners, minus the
/// touches they swallowed.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static const std::string LISTENER_ID;  // "__en_touch_all_at_once"

    /// A new, autoreleased listener without callbacks; assign at least one before registering.
    static EventListenerTouchAllAtOnce* create();

    /// True when any of the four callbacks is set.
    bool checkAvailable() override;
    EventListenerTouchAllAtOnce* clone() override;

    using TouchesCallback = std::function<void(const std::vector<Touch*>&, Event*)>;
    TouchesCallback onTouchesBegan;
    TouchesCallback onTouchesMoved;
    TouchesCallback onTouchesEnded;
    TouchesCallback onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() = default;
    bool init();
};

} // namespace engine
