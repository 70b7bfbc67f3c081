/*
 * Base behaviour shared by every action: it does nothing, is done at once and cannot be cloned or
 * reversed, so subclasses override only what they need.
 */
#include "engine/foundation/Action.h"

#include <cstdio>

namespace engine {

std::string Action::description() const {
    // snprintf truncates to 39 characters; a tag of -1 gives "<Action | Tag = -1", 18 characters.
    char text[40];
    std::snprintf(text, sizeof text, "<Action | Tag = %d", tag_);
    return text;
}

Action* Action::clone() const {
    return nullptr;
}

Action* Action::reverse() const {
    return nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::startWithTarget(Node* target) {
    initialTarget_ = target;
    target_ = target;
}

void Action::stop() {
    // initialTarget_ is kept.
    target_ = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

FiniteTimeAction* FiniteTimeAction::clone() const {
    return nullptr;
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    return nullptr;
}

} // namespace engine
