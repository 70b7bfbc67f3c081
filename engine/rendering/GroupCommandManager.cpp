/*
 * Reuses returned render-queue ids from the back of a stack, and asks the renderer for a new queue
 * only when none is free.
 */
#include "engine/rendering/GroupCommandManager.h"

#include "engine/rendering/Renderer.h"

namespace engine {

int GroupCommandManager::getGroupID() {
    if (freeIds_.empty()) {
        return renderer_->createRenderQueue();
    }
    const int groupId = freeIds_.back();
    freeIds_.pop_back();
    return groupId;
}

void GroupCommandManager::releaseGroupID(int groupId) {
    freeIds_.push_back(groupId);
}

} // namespace engine
