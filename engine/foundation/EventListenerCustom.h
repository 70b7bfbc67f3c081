#pragma once
// EventListenerCustom: receives the custom events of one name.

#include "engine/foundation/EventListener.h"

#include <functional>
#include <string>

namespace engine {

class EventCustom;

/// Filed under its event name: every custom listener of one name shares that listener id.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    /// A new, autoreleased listener for the events named `eventName`.
    static EventListenerCustom* create(const std::string& eventName, const Callback& callback);

    /// True when the callback is set.
    bool checkAvailable() override;
    EventListenerCustom* clone() override;

    Callback onCustomEvent;

private:
    EventListenerCustom() = default;
    bool init(const std::string& eventName, const Callback& callback);
};

} // namespace engine
