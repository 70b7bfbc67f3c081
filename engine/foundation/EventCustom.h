#pragma once
// EventCustom: a named notification carrying an untyped pointer for its listeners.

#include "engine/foundation/Event.h"

#include <string>

namespace engine {

/// A custom event; the listeners registered under its name receive it.
class EventCustom : public Event {
public:
    /// The name is copied; it is also the listener id the event is delivered to.
    explicit EventCustom(const std::string& eventName);

    const std::string& getEventName() const { return eventName_; }
    /// Not owned: whoever raises the event keeps what it points to alive for the dispatch.
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

private:
    void* userData_ = nullptr;
    std::string eventName_;
};

} // namespace engine
