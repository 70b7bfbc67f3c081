#pragma once
// EventTouch: one batch of touches that began, moved, ended or were cancelled together.

#include "engine/foundation/Event.h"

#include <vector>

namespace engine {

class Touch;

class EventTouch : public Event {
public:
    enum class EventCode : int {
        BEGAN = 0,
        MOVED = 1,
        ENDED = 2,
        CANCELLED = 3,
    };

    /// The number of touch slots of the GL view: a batch never holds more.
    static constexpr int kMaxTouches = 15;

    EventTouch();

    EventCode getEventCode() const { return eventCode_; }
    void setEventCode(EventCode code) { eventCode_ = code; }
    /// The touches of this batch, not retained: they belong to the GL view.
    const std::vector<Touch*>& getTouches() const { return touches_; }
    /// Appends a touch to the batch; the GL view builds each batch this way.
    void addTouch(Touch* touch) { touches_.push_back(touch); }

private:
    EventCode eventCode_ = EventCode::BEGAN;
    std::vector<Touch*> touches_;
};

} // namespace engine
