// The life-cycle walk (enter, exit, transitions, cleanup) through the director's scene switch,
// the running state, and the schedules that follow it.

#include "NodeFixture.h"

#include "engine/foundation/ScriptEngine.h"

#include <vector>

namespace nodetest {
namespace {

using directortest::RecordingScene;
using engine::Node;

// On the first frame the scene enters its tree in pre-order (A, p, q), then finishes the enter
// transitions in the same order and draws. Replacing the scene walks the old tree three times in
// that order (exit transition, exit, cleanup) before A is destroyed and B enters. Both hooks run
// inside q's notifications and read whether p is running at that moment.
TEST_F(NodeTest, SceneSwitchEntersChildrenBeforeTheParentRunsAndExitsThemAfterItStops) {
    auto* sceneA = RecordingScene::create("A", &log);
    auto* p = RecordingNode::create("p", &log);
    auto* q = RecordingNode::create("q", &log);
    p->addChild(q);
    sceneA->addChild(p);
    bool pDestroyed = false;
    bool qDestroyed = false;
    p->destroyed = &pDestroyed;
    q->destroyed = &qDestroyed;
    std::vector<bool> parentRunningSeenByChild;
    // The lambdas capture by reference; they run only while p and q are still alive inside the
    // walks below.
    q->onEnterHook = [&] { parentRunningSeenByChild.push_back(p->isRunning()); };
    q->onExitHook = [&] { parentRunningSeenByChild.push_back(p->isRunning()); };

    // Nothing is logged until frame() runs the director's loop, which is why the expected log
    // starts after it.
    director->runWithScene(sceneA);
    frame();
    EXPECT_EQ(log, (Log{"A:enter", "p:enter", "q:enter", "A:enterTransitionFinished", "p:enterTransitionFinished",
                        "q:enterTransitionFinished", "A:visit", "p:draw", "q:draw"}));
    EXPECT_TRUE(p->isRunning());
    EXPECT_TRUE(q->isRunning());
    log.clear();

    // The old scene's teardown and the new scene's enter both happen in the one frame that
    // follows; "A:destroyed" shows A was freed before B entered.
    director->replaceScene(RecordingScene::create("B", &log));
    frame();
    EXPECT_EQ(log, (Log{"A:exitTransitionStarted", "p:exitTransitionStarted", "q:exitTransitionStarted", "A:exit",
                        "p:exit", "q:exit", "A:cleanup", "p:cleanup", "q:cleanup", "A:destroyed", "B:enter",
                        "B:enterTransitionFinished", "B:visit"}));
    // The first reading comes from q's enter hook and the second from its exit hook. Both are
    // false because each hook runs inside p's base notification, before p is marked running and
    // after it has stopped.
    EXPECT_EQ(parentRunningSeenByChild, (std::vector<bool>{false, false}))
        << "a child enters before its parent runs, and exits after its parent stopped";
    // The destructors set these flags, showing that the nodes went with the old scene rather than
    // being kept alive by something else.
    EXPECT_TRUE(pDestroyed);
    EXPECT_TRUE(qDestroyed);
}

// Enter notifications follow the running state: a subtree built off the stage stays silent, and
// attaching it to the running scene enters the whole subtree at once, parent first.
TEST_F(NodeTest, NodeAddedToARunningParentEntersAtOnceAndToAStoppedOneDoesNot) {
    auto* scene = RecordingScene::create("S", &log);
    director->runWithScene(scene);
    frame();
    log.clear();

    auto* detached = RecordingNode::create("detached", &log);
    detached->addChild(RecordingNode::create("quiet", &log));
    EXPECT_EQ(log, Log{});

    // The scene is running, so addChild sends both enter and enterTransitionFinished to the
    // subtree during the call, with no frame needed.
    scene->addChild(detached);
    EXPECT_EQ(log, (Log{"detached:enter", "quiet:enter", "detached:enterTransitionFinished",
                        "quiet:enterTransitionFinished"}));
    EXPECT_TRUE(detached->isRunning());
    log.clear();

    // removeFromParent cleans up: the log ends with cleanup for both nodes, after the exit
    // transition and the exit.
    detached->removeFromParent();
    EXPECT_EQ(log, (Log{"detached:exitTransitionStarted", "quiet:exitTransitionStarted", "detached:exit", "quiet:exit",
                        "detached:cleanup", "quiet:cleanup"}));
}

// Each step changes the node's state, and the tick count over the next three frames shows whether
// the schedule fired. A schedule made while the node is off the stage stays paused until the node
// enters. Removal without cleanup only pauses it, while removal with cleanup deletes it for good.
TEST_F(NodeTest, SchedulesRunOnlyWhileTheNodeRunsAndSurviveRemovalWithoutCleanup) {
    auto* scene = RecordingScene::create("S", &log);
    director->runWithScene(scene);
    frame();
    auto* node = RecordingNode::create("n", &log);
    node->retain();  // stays ours while detached across pool drains
    // The node is not running yet, so this schedule starts out paused; the first step expects 0
    // ticks.
    node->schedule(engine::selectorOf(&RecordingNode::tick));

    struct Step {
        const char* what;
        std::function<void()> change;
        int expectedTicksOverThreeFrames;
    };
    // The steps run in order and each builds on the one before it. The "entered" step expects 2,
    // not 3, because the first frame after the resume only arms the timer.
    const Step steps[] = {
        {"not on the stage: paused", [] {}, 0},
        {"entered: resumed (the first frame arms the timer)", [&] { scene->addChild(node); }, 2},
        {"paused by hand while running", [&] { node->pause(); }, 0},
        {"resumed by hand", [&] { node->resume(); }, 3},
        {"removed without cleanup: paused", [&] { node->removeFromParentAndCleanup(false); }, 0},
        {"added back: resumed", [&] { scene->addChild(node); }, 3},
        {"removed with cleanup: gone", [&] { node->removeFromParent(); }, 0},
        {"added back after cleanup: still gone", [&] { scene->addChild(node); }, 0},
    };
    // `before` is read after the change, so each count covers only the three frames of that step.
    for (const Step& step : steps) {
        step.change();
        const int before = node->ticks;
        frame();
        frame();
        frame();
        EXPECT_EQ(node->ticks - before, step.expectedTicksOverThreeFrames) << step.what;
    }
    // The last step leaves the node in the scene, so it is running even though its schedule is
    // gone.
    EXPECT_TRUE(node->isRunning()) << "pausing by hand does not change the running state";
    // Balances the retain above; the scene's reference still keeps the node alive.
    node->release();
}

// b removes itself from inside its own exit notification. The walk still goes on to c, and b is
// cleaned up during the removal ("b:cleanup" right after "b:exit"). The scene's later cleanup pass
// then reaches only a and c.
TEST_F(NodeTest, ChildRemovingItsOwnNodeDuringExitNeitherBreaksNorSkipsTheWalk) {
    auto* scene = RecordingScene::create("S", &log);
    auto* a = RecordingNode::create("a", &log);
    auto* b = RecordingNode::create("b", &log);
    auto* c = RecordingNode::create("c", &log);
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(c);
    bool bDestroyed = false;
    b->destroyed = &bDestroyed;
    // The pointer is captured by value; no other reference to b is needed inside the hook.
    b->onExitHook = [b] { b->removeFromParent(); };
    director->runWithScene(scene);
    frame();
    log.clear();

    director->replaceScene(RecordingScene::create("T", &log));
    frame();
    EXPECT_EQ(log, (Log{"S:exitTransitionStarted", "a:exitTransitionStarted", "b:exitTransitionStarted",
                        "c:exitTransitionStarted", "S:exit", "a:exit", "b:exit", "b:cleanup", "c:exit", "S:cleanup",
                        "a:cleanup", "c:cleanup", "S:destroyed", "T:enter", "T:enterTransitionFinished", "T:visit"}));
    EXPECT_TRUE(bDestroyed);
}

TEST_F(NodeTest, ChildRemovingItsOwnNodeWhileEnteringARunningParentIsSafe) {
    auto* scene = RecordingScene::create("S", &log);
    director->runWithScene(scene);
    frame();
    auto* child = RecordingNode::create("child", &log);
    bool destroyed = false;
    child->destroyed = &destroyed;
    // Our reference, added to the creation reference; the next line drops the creation one.
    child->retain();
    // Draining the current pool releases the autorelease from create(), leaving the child with a
    // count of 1.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();  // now only ours is left
    // Our reference goes first, so the parent's is the last one when the child leaves.
    child->onEnterHook = [child] {
        // When the hook runs the count is 2 (ours and the scene's). Releasing first leaves the
        // scene's reference as the last one, so the removal on the next line frees the child
        // inside its own onEnter.
        child->release();
        child->removeFromParent();
    };

    // Recorded so the check below shows the child did not stay in the list after removing itself.
    const auto childrenBefore = scene->getChildrenCount();
    scene->addChild(child);
    EXPECT_EQ(scene->getChildrenCount(), childrenBefore);
    EXPECT_TRUE(destroyed);
}

/// A script engine that records the node events it receives and can take a notification over.
class RecordingScriptEngine : public engine::ScriptEngineProtocol {
public:
    // The type sets which kind of engine the manager sees. Each event's action is appended to the
    // vector owned by the test.
    RecordingScriptEngine(int type, std::vector<int>* actions) : type_(type), actions_(actions) {}
    int getScriptType() override { return type_; }
    void removeScriptObjectByObject(engine::Ref*) override {}
    void removeScriptHandler(int) override {}
    // The event data is read as BasicScriptData, and its action is recorded. The result is 1 only
    // when the action equals takeOver, which the test uses to take over that notification.
    int sendEvent(engine::ScriptEvent* event) override {
        const auto* data = static_cast<engine::BasicScriptData*>(event->data);
        actions_->push_back(*data->action);
        return *data->action == takeOver ? 1 : 0;
    }
    void setCalledFromScript(bool) override {}
    bool isCalledFromScript() override { return false; }

    // The action for which sendEvent returns 1. At -1 it matches none of the node actions used
    // here, so every event returns 0.
    int takeOver = -1;

private:
    int type_;
    std::vector<int>* actions_;
};

// First a handlers-type engine only listens: calling the notifications directly on a detached node
// sends enter, exit and cleanup in that order. Then a per-object engine answers 1 for enter, and
// the node's own enter handling does not run.
TEST_F(NodeTest, InstalledScriptEngineHearsNodeNotificationsAndMayTakeThemOver) {
    std::vector<int> actions;
    auto* scriptEngine = new RecordingScriptEngine(engine::kScriptTypeHandlers, &actions);
    engine::ScriptEngineManager::getInstance()->setScriptEngine(scriptEngine);
    auto* handlers = RecordingNode::create("handlers", &log);
    // Called directly, with no parent and no scene, so only the script events are being checked.
    handlers->onEnter();
    handlers->onExit();
    handlers->cleanup();
    EXPECT_EQ(actions, (std::vector<int>{engine::kScriptNodeEnter, engine::kScriptNodeExit, engine::kScriptNodeCleanup}));

    actions.clear();
    engine::ScriptEngineManager::getInstance()->setScriptEngine(
        new RecordingScriptEngine(engine::kScriptTypePerObject, &actions));
    auto* perObject = RecordingNode::create("perObject", &log);
    // The manager hands the engine back as the protocol type; the cast reaches the takeOver field
    // of the engine installed just above.
    static_cast<RecordingScriptEngine*>(engine::ScriptEngineManager::getInstance()->getScriptEngine())->takeOver =
        engine::kScriptNodeEnter;
    perObject->onEnter();
    // The node stays not running because the engine took the enter over.
    EXPECT_FALSE(perObject->isRunning()) << "the script took the enter over";
    EXPECT_EQ(actions, (std::vector<int>{engine::kScriptNodeEnter}));
    // Clears the installed engine at the end of the test.
    engine::ScriptEngineManager::getInstance()->setScriptEngine(nullptr);
}

} // namespace
} // namespace nodetest
