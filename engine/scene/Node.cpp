/*
 * Base scene node. It retains the director's scheduler, action manager and event dispatcher when
 * it is built and releases them in the destructor, and it sends actions, schedules, pauses and
 * listeners through them with itself as the target. Changes to its order mark it dirty in the
 * event dispatcher; components live in a container made on first use; script notifications depend
 * on the script type read when the node was built.
 */
#include "engine/scene/Node.h"

#include "engine/foundation/ActionManager.h"
#include "engine/foundation/ComponentContainer.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/ScriptEngine.h"
#include "engine/foundation/StringUtils.h"
#include "engine/rendering/GLProgramState.h"
#include "engine/scene/Scene.h"

#include <new>

namespace engine {

namespace {
// Numbers handed to children as they arrive in a list or are reordered; 1 is the first.
int globalOrderOfArrival = 1;

// This is read once per node in the constructor, so a script engine installed later does not
// change scriptType_ on nodes that already exist.
int installedScriptType() {
    ScriptEngineProtocol* scriptEngine = ScriptEngineManager::getInstance()->getScriptEngine();
    return scriptEngine != nullptr ? scriptEngine->getScriptType() : kScriptTypeNone;
}
} // namespace

// Creation.

Node::Node()
    : director_(Director::getInstance()),
      scheduler_(director_->getScheduler()),
      actionManager_(director_->getActionManager()),
      eventDispatcher_(director_->getEventDispatcher()),
      scriptType_(installedScriptType()) {
    // Each service is retained so it is still alive when the destructor uses it; the setters below
    // keep one reference each when they swap a service.
    scheduler_->retain();
    actionManager_->retain();
    eventDispatcher_->retain();
}

Node::~Node() {
    if (userObject_ != nullptr) {
        userObject_->release();
        userObject_ = nullptr;
    }
    if (glProgramState_ != nullptr) {
        glProgramState_->release();
        glProgramState_ = nullptr;
    }
    // The children may outlive this node (others may hold them): they must not point back.
    for (Node* child : children_) {
        // Children are detached before the container and services are torn down, so nothing
        // reached through them during teardown leads back here.
        child->parent_ = nullptr;
    }
    // Components are removed before their container is deleted.
    removeAllComponents();
    delete componentContainer_;
    componentContainer_ = nullptr;

    // Actions and schedules aimed at this node are dropped before the references are released, so
    // neither service keeps a pointer to a node that is being destroyed.
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    actionManager_->release();
    scheduler_->release();

    // Listeners are removed before the last use of the dispatcher reference.
    eventDispatcher_->removeEventListenersForTarget(this, false);
    eventDispatcher_->release();
    // The children are released by the vector's destructor, after everything above.
}

int Node::takeOrderOfArrival() {
    // Post-increment: the first caller gets 1 and the next gets 2; every node shares the counter
    // and nothing resets it.
    return globalOrderOfArrival++;
}

std::string Node::getDescription() const {
    return StringUtils::format("<Node | Tag = %d", tag_);
}

// Ordering.

void Node::setLocalZOrder(int localZOrder) {
    if (localZOrder_ == localZOrder) {
        return;
    }
    localZOrder_ = localZOrder;
    // The parent reorders its child list through reorderChild; a node without a parent only stores
    // the value.
    if (parent_ != nullptr) {
        parent_->reorderChild(this, localZOrder);
    }
    // The dispatcher is told about every real change, since z order affects the order of
    // scene-graph listeners.
    eventDispatcher_->setDirtyForNode(this);
}

void Node::setGlobalZOrder(float globalZOrder) {
    if (globalZOrder_ != globalZOrder) {
        globalZOrder_ = globalZOrder;
        eventDispatcher_->setDirtyForNode(this);
    }
}

// Identity and user data.

void Node::setName(const std::string& name) {
    name_ = name;
    // The hash is recomputed on every set, so it always matches name_.
    nameHash_ = std::hash<std::string>()(name);
}

void Node::setUserObject(Ref* userObject) {
    assignRetained(userObject_, userObject);
}

void Node::setGLProgramState(GLProgramState* state) {
    if (state == glProgramState_) {
        return;
    }
    assignRetained(glProgramState_, state);
}

void Node::setGLProgram(GLProgram* program) {
    // A match with the current state's program returns early, so no new state is made for the
    // program already in use; a null program clears the state.
    if (glProgramState_ != nullptr && glProgramState_->getGLProgram() == program) {
        return;
    }
    setGLProgramState(program != nullptr ? GLProgramState::getOrCreateWithGLProgram(program) : nullptr);
}

GLProgram* Node::getGLProgram() const {
    return glProgramState_ != nullptr ? glProgramState_->getGLProgram() : nullptr;
}

Scene* Node::getScene() const {
    if (parent_ == nullptr) {
        return nullptr;
    }
    // The walk starts at the parent and ends at the root, so a Scene with no parent gets null, and
    // so does a tree whose root is not a Scene.
    const Node* root = parent_;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// Services.

void Node::setEventDispatcher(EventDispatcher* dispatcher) {
    if (dispatcher == eventDispatcher_) {
        return;
    }
    // Listeners on the old dispatcher are removed, not moved; the new dispatcher is retained
    // before the old one is released.
    eventDispatcher_->removeEventListenersForTarget(this, false);
    dispatcher->retain();
    eventDispatcher_->release();
    eventDispatcher_ = dispatcher;
}

void Node::setActionManager(ActionManager* actionManager) {
    if (actionManager == actionManager_) {
        return;
    }
    // Running actions are dropped, not carried over to the new manager.
    actionManager_->removeAllActionsFromTarget(this);
    actionManager->retain();
    actionManager_->release();
    actionManager_ = actionManager;
}

void Node::setScheduler(Scheduler* scheduler) {
    if (scheduler == scheduler_) {
        return;
    }
    // Schedules are dropped, not carried over to the new scheduler.
    scheduler_->unscheduleAllForTarget(this);
    scheduler->retain();
    scheduler_->release();
    scheduler_ = scheduler;
}

Action* Node::runAction(Action* action) {
    // A node that is not running adds the action paused.
    actionManager_->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actionManager_->removeAllActionsFromTarget(this);
}

void Node::schedule(ScheduleSelector selector) {
    schedule(selector, 0.0f);
}

void Node::schedule(ScheduleSelector selector, float intervalSeconds) {
    // The callback repeats forever with no delay and is paused while the node is not running.
    scheduler_->schedule(selector, this, intervalSeconds, REPEAT_FOREVER, 0.0f, !running_);
}

void Node::unschedule(ScheduleSelector selector) {
    // A null selector is ignored.
    if (selector != nullptr) {
        scheduler_->unschedule(selector, this);
    }
}

void Node::unscheduleUpdate() {
    scheduler_->unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    scheduler_->unscheduleAllForTarget(this);
}

void Node::resume() {
    // pause and resume act on the same three services, so a pair of calls restores all of them.
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
    eventDispatcher_->resumeEventListenersForTarget(this, false);
}

void Node::pause() {
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
    eventDispatcher_->pauseEventListenersForTarget(this, false);
}

void Node::update(float deltaSeconds) {
    // Components are visited only when some exist.
    if (componentContainer_ != nullptr && !componentContainer_->isEmpty()) {
        componentContainer_->visit(deltaSeconds);
    }
}

// Components.

bool Node::addComponent(Component* component) {
    if (componentContainer_ == nullptr) {
        // The container is made on the first add; if allocation fails the add returns false and
        // the field stays null, so a later call tries again.
        componentContainer_ = new (std::nothrow) ComponentContainer(this);
        if (componentContainer_ == nullptr) {
            return false;
        }
    }
    return componentContainer_->add(component);
}

bool Node::removeComponent(const std::string& name) {
    // Without a container there is nothing to remove, so the result is false.
    return componentContainer_ != nullptr && componentContainer_->remove(name);
}

bool Node::removeComponent(Component* component) {
    return componentContainer_ != nullptr && componentContainer_->remove(component);
}

void Node::removeAllComponents() {
    if (componentContainer_ != nullptr) {
        componentContainer_->removeAll();
    }
}

Component* Node::getComponent(const std::string& name) const {
    return componentContainer_ != nullptr ? componentContainer_->get(name) : nullptr;
}

// Script notifications.

bool Node::scriptTakesOver(int action) {
    // Only per-object scripts are asked; every other script type gives false.
    return scriptType_ == kScriptTypePerObject && ScriptEngineManager::sendNodeEventOrClearScriptCall(this, action);
}

void Node::notifyScriptAfter(int action) {
    // Only handler-type scripts are told after the action; the other types get no notice.
    if (scriptType_ == kScriptTypeHandlers) {
        ScriptEngineManager::sendNodeEvent(this, action);
    }
}

} // namespace engine
