#include "engine/rendering/GroupCommand.h"

#include "engine/foundation/Director.h"
#include "engine/rendering/GroupCommandManager.h"
#include "engine/rendering/Renderer.h"

namespace engine {

namespace {
GroupCommandManager* groupManager() {
    return Director::getInstance()->getRenderer()->getGroupCommandManager();
}
} // namespace

GroupCommand::GroupCommand() {
    type_ = Type::GROUP_COMMAND;
    renderQueueId_ = groupManager()->getGroupID();
}

GroupCommand::~GroupCommand() {
    // A command outliving the director has no queue left to give back, and must not make a new
    // director by asking for one.
    Director* director = Director::getInstanceIfCreated();
    if (director != nullptr && director->getRenderer() != nullptr) {
        director->getRenderer()->getGroupCommandManager()->releaseGroupID(renderQueueId_);
    }
}

void GroupCommand::init(float globalZOrder) {
    globalOrder_ = globalZOrder;
    GroupCommandManager* manager = groupManager();
    manager->releaseGroupID(renderQueueId_);
    renderQueueId_ = manager->getGroupID();
}

} // namespace engine
