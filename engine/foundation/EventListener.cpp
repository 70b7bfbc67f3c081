/*
 * Sets up the state every listener kind starts from, and reports a listener available exactly when
 * its forwarder callback is set.
 */
#include "engine/foundation/EventListener.h"

namespace engine {

bool EventListener::init(Type type, const ListenerID& listenerId, const std::function<void(Event*)>& callback) {
    onEvent_ = callback;
    type_ = type;
    listenerId_ = listenerId;
    registered_ = false;
    paused_ = true;
    enabled_ = true;
    return true;
}

bool EventListener::checkAvailable() {
    return static_cast<bool>(onEvent_);
}

} // namespace engine
