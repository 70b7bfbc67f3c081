// Components attached to a node: filing by name, enter and exit notices, the node's per-frame
// update driving them, and removal from inside their own callbacks.

#include "DirectorFixture.h"

#include "engine/foundation/Component.h"
#include "engine/foundation/ComponentContainer.h"
#include "engine/foundation/Scheduler.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>

namespace directortest {
namespace {

using engine::Component;

/// Logs "<name>:enter", ":exit" and ":update"; `onUpdate` runs inside the update.
class RecordingComponent : public Component {
public:
    // The new component is autoreleased, so the caller holds no reference of its own and a
    // container's retain keeps it alive.
    static RecordingComponent* create(const std::string& name, Log* log) {
        auto* component = new RecordingComponent(name, log);
        component->autorelease();
        return component;
    }
    void onEnter() override { log_->push_back(name_ + ":enter"); }
    void onExit() override { log_->push_back(name_ + ":exit"); }
    void update(float) override {
        log_->push_back(name_ + ":update");
        if (onUpdate) {
            onUpdate();
        }
    }

    std::function<void()> onUpdate;

private:
    // name_ is assigned in the body rather than in the initializer list, as the test's name
    // lookups depend on it.
    RecordingComponent(const std::string& name, Log* log) : log_(log) { name_ = name; }
    Log* log_;
};

using ComponentTest = DirectorTest;

TEST_F(ComponentTest, AddingFilesByNameOnceAndRemovingReportsWhetherSomethingWent) {
    engine::Scene* node = engine::Scene::create();
    auto* stranger = RecordingComponent::create("stranger", &log);
    // Without any component, no container exists and removal by name reports false.
    EXPECT_FALSE(node->removeComponent("none")) << "no container yet";
    EXPECT_FALSE(node->removeComponent(stranger));

    auto* first = RecordingComponent::create("layout", &log);
    auto* second = RecordingComponent::create("layout", &log);
    EXPECT_TRUE(node->addComponent(first));
    // The refused duplicate gets no enter notice and keeps a null owner.
    EXPECT_FALSE(node->addComponent(second)) << "the name is taken";
    EXPECT_EQ(log, (Log{"layout:enter"}));
    EXPECT_EQ(first->getOwner(), node);
    EXPECT_EQ(second->getOwner(), nullptr);
    EXPECT_EQ(node->getComponent("layout"), first);
    EXPECT_EQ(first->getReferenceCount(), 2u) << "the container's and the creation reference";

    log.clear();
    EXPECT_FALSE(node->removeComponent(stranger)) << "not held";
    EXPECT_FALSE(node->removeComponent("other"));
    EXPECT_EQ(log, Log{});
    // Removal sends exit, clears the owner and drops the container's reference, leaving the
    // creation reference.
    EXPECT_TRUE(node->removeComponent(first));
    EXPECT_EQ(log, (Log{"layout:exit"}));
    EXPECT_EQ(first->getOwner(), nullptr);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(node->getComponent("layout"), nullptr);

    // The name is free again, so the duplicate is accepted now and can be removed by name.
    EXPECT_TRUE(node->addComponent(second));
    EXPECT_TRUE(node->removeComponent("layout"));
}

TEST_F(ComponentTest, NodeUpdateDrivesComponentsUntilAllAreRemoved) {
    engine::Scene* node = engine::Scene::create();
    director->runWithScene(node);
    frame();
    // Scheduling the scene's update makes each frame call node->update, which visits the
    // components.
    director->getScheduler()->scheduleUpdate(node, 0, false);
    node->addComponent(RecordingComponent::create("a", &log));
    log.clear();
    frame();
    EXPECT_EQ(log, (Log{"a:update"}));

    node->removeAllComponents();
    // removeAllComponents sends exit at once, not at the next frame.
    EXPECT_EQ(log, (Log{"a:update", "a:exit"}));
    node->addComponent(RecordingComponent::create("b", &log));
    log.clear();
    frame();
    // The component added after removeAll does not bring back the per-frame calls.
    EXPECT_EQ(log, Log{}) << "removing all stopped the node's per-frame update";
}

TEST_F(ComponentTest, ComponentMayRemoveItselfAndOthersDuringTheUpdate) {
    engine::Scene* node = engine::Scene::create();
    auto* a = RecordingComponent::create("a", &log);
    auto* b = RecordingComponent::create("b", &log);
    node->addComponent(a);
    node->addComponent(b);
    // Both components try to clear the container during their own update, so whichever runs first
    // removes both.
    a->onUpdate = [node] { node->removeAllComponents(); };
    b->onUpdate = [node] { node->removeAllComponents(); };
    // Retained so the scene survives the pool clear just below.
    node->retain();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();  // the container holds the components' only references
    log.clear();

    node->update(0.016f);
    EXPECT_EQ(log.size(), 3u) << "one update, then both exits; the detached one is not updated";
    EXPECT_EQ(node->getComponent("a"), nullptr);
    EXPECT_EQ(node->getComponent("b"), nullptr);
    node->release();
}

TEST_F(ComponentTest, EmptyContainerVisitLeavesTheOwnerAlone) {
    engine::Scene* node = engine::Scene::create();
    const auto count = node->getReferenceCount();
    // The container is built on the stack with node as its owner; visit and removeAll on it while
    // empty must leave the node's reference count as it was.
    engine::ComponentContainer container(node);
    EXPECT_TRUE(container.isEmpty());
    container.visit(0.016f);
    container.removeAll();
    EXPECT_EQ(node->getReferenceCount(), count);
}

} // namespace
} // namespace directortest
