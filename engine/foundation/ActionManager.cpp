#include "engine/foundation/ActionManager.h"

namespace engine {

// No kind of action exists yet, so no node ever has actions: there is nothing to start, drop,
// pause, resume or advance. The nodes already call these at the right moments.

void ActionManager::addAction(Action*, Node*, bool) {}

void ActionManager::removeAllActionsFromTarget(Node*) {}

void ActionManager::pauseTarget(Node*) {}

void ActionManager::resumeTarget(Node*) {}

void ActionManager::update(float) {}

} // namespace engine
