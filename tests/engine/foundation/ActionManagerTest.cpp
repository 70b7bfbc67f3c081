// The action manager's bookkeeping while the actions it steps add and remove actions and nodes,
// and its paused entries.

#include "ActionFixture.h"

#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionMove.h"
#include "engine/foundation/ActionSequence.h"

namespace actiontest {
namespace {

using engine::ActionManager;
using engine::CallFunc;
using engine::DelayTime;
using engine::MoveBy;
using engine::Sequence;
using engine::Vec2;

TEST_F(ActionTest, CallbackRemovingItsOwnNodeWithCleanupDropsTheRestAndReleasesTheNodeAfterItsTurn) {
    // destroyedDuringCallback starts as true, so the check below fails if the callback never runs.
    bool destroyed = false;
    auto* doomed = TestNode::create();
    doomed->destroyed = &destroyed;
    scene->addChild(doomed);
    bool destroyedDuringCallback = true;
    doomed->runAction(CallFunc::create([&] {
        doomed->removeFromParentAndCleanup(true);
        destroyedDuringCallback = destroyed;
    }));
    // runAction starts each action at once, which logs "after:start" and "other:start" before any
    // frame.
    doomed->runAction(RecordingAction::create("after", 1.0f, &log));
    // A node after the doomed one in the manager's table still gets its turn.
    node->runAction(RecordingAction::create("other", 1.0f, &log));
    // Draining the pool drops the autorelease references, so once the node leaves its parent only
    // the manager's entry keeps it alive.
    drainPool();

    frame();
    EXPECT_FALSE(destroyedDuringCallback);
    EXPECT_TRUE(destroyed) << "released when the manager left its entry";
    EXPECT_EQ(log, (Log{"after:start", "other:start", "other:0"})) << "the removed action is never stepped";
}

TEST_F(ActionTest, CallbackThatStopsItsNodeAndRunsANewActionLeavesItForTheNextUpdate) {
    // The callback stops every action on its node, "dropped" included. It then adds "new", which
    // starts at once but is first stepped only on the next update.
    node->runAction(CallFunc::create([this] {
        node->stopAllActions();
        node->runAction(RecordingAction::create("new", 1.0f, &log));
    }));
    node->runAction(RecordingAction::create("dropped", 1.0f, &log));
    step(0.25f);
    EXPECT_EQ(log, (Log{"dropped:start", "new:start"}));
    step(0.25f);
    EXPECT_EQ(log, (Log{"dropped:start", "new:start", "new:0"}));
}

TEST_F(ActionTest, ActionRemovingASiblingNeitherSkipsNorRepeatsTheOthers) {
    auto* earlier = RecordingAction::create("earlier", 1.0f, &log);
    auto* later = RecordingAction::create("later", 1.0f, &log);
    node->runAction(earlier);
    // The callback runs after "earlier" has already been stepped in this pass. It removes both
    // neighbours: "later" is then never stepped, and "last" is stepped exactly once per pass.
    node->runAction(CallFunc::create([this, earlier, later] {
        director->getActionManager()->removeAction(earlier);
        director->getActionManager()->removeAction(later);
    }));
    node->runAction(later);
    node->runAction(RecordingAction::create("last", 1.0f, &log));
    // Clearing the log leaves only the entries from the steps below, not the start entries from
    // runAction.
    log.clear();
    step(0.25f);
    step(0.25f);
    EXPECT_EQ(log, (Log{"earlier:0", "last:0", "last:0.25"}));
}

TEST_F(ActionTest, ActionsAddedDuringTheUpdateRunInTheSamePass) {
    auto* newcomer = TestNode::create();
    scene->addChild(newcomer);
    node->runAction(CallFunc::create([&] {
        node->runAction(RecordingAction::create("same node", 1.0f, &log));
        newcomer->runAction(RecordingAction::create("new node", 1.0f, &log));
    }));
    step(0.25f);
    // Unlike a node whose actions were all stopped, here an action added to the same node and one
    // added to a new node are both stepped in the pass that added them.
    EXPECT_EQ(log, (Log{"same node:start", "new node:start", "same node:0", "new node:0"}));
}

TEST_F(ActionTest, NodeOffStageGetsAPausedEntryThatSamplesAtStartAndMovesOnceRunning) {
    auto* offStage = TestNode::create();
    offStage->setPosition(Vec2(10, 0));
    auto* move = MoveBy::create(1.0f, Vec2(100, 0));
    // The node is not on stage, so the manager makes a paused entry for it; the start still reads
    // the current x of 10.
    offStage->runAction(move);
    offStage->setPosition(Vec2(20, 0));  // drift after the start sample
    frame(kQuarterSecond);
    frame(kQuarterSecond);
    EXPECT_EQ(offStage->getPosition(), Vec2(20, 0)) << "paused: not advanced";

    // Adding the node to the running scene makes it run, which resumes its entry.
    scene->addChild(offStage);
    frame(kQuarterSecond);  // first tick
    frame(kQuarterSecond);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 45.0f) << "started at 10, drifted by 10, 0.25 of the way";
}

TEST_F(ActionTest, PausingANodeWithoutActionsCreatesNothing) {
    // With no actions there is no entry to pause, so the action added next gets a running entry.
    node->pause();  // still running: an action added now is not paused
    node->runAction(RecordingAction::create("r", 1.0f, &log));
    step(0.25f);
    EXPECT_EQ(log, (Log{"r:start", "r:0"}));
}

TEST_F(ActionTest, RemovingAnActionThatIsNotRunningDoesNothing) {
    ActionManager* manager = director->getActionManager();
    auto* finished = DelayTime::create(0.0f);
    finished->retain();
    node->runAction(finished);
    node->runAction(RecordingAction::create("r", 1.0f, &log));
    // The zero-length delay reports 0, then 1 and leaves the manager on the second step, while "r"
    // goes on.
    step(0.25f);
    step(0.25f);
    drainPool();
    EXPECT_EQ(finished->getReferenceCount(), 1u) << "finished and released";

    // Removing null, a finished action or an action that never ran, and clearing or pausing a null
    // target, leave the manager unchanged; "r" keeps stepping to 0.5.
    manager->removeAction(nullptr);
    manager->removeAction(finished);
    manager->removeAction(DelayTime::create(1.0f));
    manager->removeAllActionsFromTarget(nullptr);
    manager->pauseTarget(nullptr);
    step(0.25f);
    EXPECT_EQ(log, (Log{"r:start", "r:0", "r:0.25", "r:0.5"}));
    finished->release();
}

TEST_F(ActionTest, TheRunningActionCountCoversEveryNodeAndDropsFinishedActions) {
    ActionManager* manager = director->getActionManager();
    // Counts are taken relative to actions already running from the fixture's setup.
    const ssize_t before = manager->getNumberOfRunningActions();
    auto* other = TestNode::create();
    scene->addChild(other);
    node->runAction(DelayTime::create(0.25f));
    node->runAction(DelayTime::create(1.0f));
    other->runAction(DelayTime::create(1.0f));
    EXPECT_EQ(manager->getNumberOfRunningActions(), before + 3);
    // The 0.25 s delay starts on the first step and ends on the second, which takes the count down
    // by one.
    step(0.25f);
    step(0.25f);
    EXPECT_EQ(manager->getNumberOfRunningActions(), before + 2);
    // Stopping every action of the other node also removes that node's delay from the total.
    other->stopAllActions();
    EXPECT_EQ(manager->getNumberOfRunningActions(), before + 1);
}

} // namespace
} // namespace actiontest
