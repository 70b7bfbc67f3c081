// The director's scene stack, the pending-scene switch, and the purge that `end` requests.

#include "DirectorFixture.h"
#include "EventDispatcherFixture.h"

#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/EventKeyboard.h"
#include "engine/foundation/EventListenerKeyboard.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/Timer.h"

namespace directortest {
namespace {

using engine::Director;

TEST_F(DirectorTest, ReplaceSceneSwitchesAtTheNextFrameWithExitCleanupAndEnterInOrder) {
    auto* first = RecordingScene::create("A", &log);
    // The frame after runWithScene drains the autorelease pool, which held the creation reference.
    director->runWithScene(first);
    frame();
    EXPECT_EQ(first->getReferenceCount(), 2u) << "the stack's and the running reference";

    auto* second = RecordingScene::create("B", &log);
    // replaceScene only queues the new scene and drops the stack's hold on the old one; the old
    // scene stays running until the frame.
    director->replaceScene(second);
    EXPECT_EQ(first->getReferenceCount(), 1u) << "the stack's reference went in replaceScene";
    EXPECT_EQ(second->getReferenceCount(), 2u);
    EXPECT_EQ(director->getRunningScene(), first) << "the switch waits for the next frame";
    EXPECT_TRUE(director->isCleanupOnSwitch());
    log.clear();

    // In the switch the old scene exits and is destroyed before the new one enters, with cleanup
    // because replaceScene asked for cleanup on switch.
    frame();
    EXPECT_EQ(log, (Log{"A:exitTransitionStarted", "A:exit", "A:cleanup", "A:destroyed", "B:enter",
                        "B:enterTransitionFinished", "B:visit"}));
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_EQ(second->getReferenceCount(), 2u) << "the pool drain took the creation reference";
    EXPECT_TRUE(second->isRunning());
}

TEST_F(DirectorTest, ReplaceSceneTwiceBeforeAFrameCleansUpTheFirstReplacement) {
    // A frame first, so "old" is running and the pool no longer holds its creation reference.
    director->runWithScene(RecordingScene::create("old", &log));
    frame();
    auto* pending = RecordingScene::create("A", &log);
    auto* replacement = RecordingScene::create("B", &log);
    pending->retain();  // kept to read its count after the director drops it
    log.clear();

    director->replaceScene(pending);
    // The second replacement supersedes A, which is cleaned up at once; asking for the same
    // pending scene again leaves the log unchanged.
    director->replaceScene(replacement);
    director->replaceScene(replacement);  // already pending: nothing happens
    EXPECT_EQ(log, (Log{"A:cleanup"})) << "a pending scene that never ran gets no exit";
    EXPECT_EQ(pending->getReferenceCount(), 2u) << "ours and the creation reference; the stack let it go";
    log.clear();

    frame();
    EXPECT_EQ(log, (Log{"old:exitTransitionStarted", "old:exit", "old:cleanup", "old:destroyed", "B:enter",
                        "B:enterTransitionFinished", "B:visit"}));
    // The frame drained the pool, so only our retain is left on A.
    EXPECT_EQ(pending->getReferenceCount(), 1u);
    pending->release();
}

/// A scene "B" that runs a long action: the action manager holds it until it is cleaned up.
RecordingScene* busyScene(Log* log) {
    RecordingScene* scene = RecordingScene::create("B", log);
    // A sixty-second delay keeps the action running through every frame of the test.
    scene->runAction(engine::DelayTime::create(60.0f));
    return scene;
}

TEST_F(DirectorTest, TheEndTakesDownAScreenAskedForWhileFramesWereStopped) {
    director->runWithScene(RecordingScene::create("A", &log));
    frame();
    director->stopAnimation();  // the application went to the background
    director->replaceScene(busyScene(&log));
    frame();  // stopped: no switch, and the pool keeps its objects
    log.clear();

    // end while frames are stopped: the next frame still purges, exiting A with no
    // exitTransitionStarted, cleaning up B, which never ran and gets no exit, and ending the view
    // last.
    director->end();
    frame();
    EXPECT_EQ(log, (Log{"A:exit", "A:cleanup", "A:destroyed", "B:cleanup", "B:destroyed", "view:end"}))
        << "gone with the director's services, not at the process's exit";
}

/// A target whose timer makes a new scene "B" and replaces the running scene with it, from
/// inside the scheduler pass.
class SceneChanger : public engine::Ref {
public:
    explicit SceneChanger(Log* log) : log_(log) {}
    // Runs inside the scheduler pass; it unschedules itself so it fires only once, and keeps the
    // scene in next for the check below.
    void change(float) {
        next = RecordingScene::create("B", log_);
        Director::getInstance()->replaceScene(next);
        Director::getInstance()->getScheduler()->unschedule(engine::selectorOf(&SceneChanger::change), this);
    }

    engine::Scene* next = nullptr;

private:
    Log* log_;
};

TEST_F(DirectorTest, ReplaceSceneFromATimerSwitchesInTheSameFrame) {
    director->runWithScene(RecordingScene::create("A", &log));
    frame();
    SceneChanger changer(&log);
    // Interval 0 and not paused: the timer fires on each scheduler pass until change unschedules
    // it.
    director->getScheduler()->schedule(engine::selectorOf(&SceneChanger::change), &changer, 0.0f, false);
    frame();  // arms the timer
    log.clear();

    // This one frame holds both the timer's replaceScene and the whole switch, so within a frame
    // the scheduler runs before the pending scene is taken.
    frame();
    EXPECT_EQ(log, (Log{"A:exitTransitionStarted", "A:exit", "A:cleanup", "A:destroyed", "B:enter",
                        "B:enterTransitionFinished", "B:visit"}));
    ASSERT_NE(changer.next, nullptr);
    // The stack's and the running reference; the pool drain took the creation reference.
    EXPECT_EQ(changer.next->getReferenceCount(), 2u);
}

/// A scene whose exit posts a "probe" event, to show whether listeners are still there.
class ProbingScene : public RecordingScene {
public:
    using RecordingScene::RecordingScene;
    // Hands the creation reference to the autorelease pool, as RecordingScene::create does.
    static ProbingScene* create(const std::string& name, Log* log) {
        auto* scene = new ProbingScene(name, log);
        scene->autorelease();
        return scene;
    }
    void onExit() override {
        // Posted before the base exit so the log shows whether the probe listener still exists
        // while the scene exits.
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("probe");
        RecordingScene::onExit();
    }
};

TEST_F(DirectorTest, EndPurgesAtTheNextPassInTheFixedOrderAndALaterGetInstanceIsFresh) {
    director->runWithScene(ProbingScene::create("A", &log));
    frame();
    // Would log "probe heard" if this listener survived to the scene's exit; the expected purge
    // log has no such line.
    director->getEventDispatcher()->addCustomEventListener("probe", [this](engine::EventCustom*) {
        log.push_back("probe heard");
    });
    recordEvent("director_after_draw");
    // Kept as a typed pointer so the view's end callback can check the director while it is being
    // purged.
    auto* purged = static_cast<engine::DisplayLinkDirector*>(director);
    view->onEnd = [this, purged] {
        EXPECT_EQ(purged->getTextureCache(), nullptr) << "the texture cache goes before the view ends";
        EXPECT_EQ(purged->getRunningScene(), nullptr);
        EXPECT_TRUE(purged->isAnimationStopped());
        EXPECT_EQ(purged->getFpsLabel(), nullptr);
        engine::log("a log line in the middle of the purge");
        EXPECT_EQ(Director::getInstanceIfCreated(), purged) << "the log built no second director";
    };
    const std::uint32_t oldDirectorId = director->getObjectId();
    log.clear();

    // Queued to run inside the next frame's scheduler pass rather than called here.
    director->getScheduler()->performFunctionInMainThread([] { Director::getInstance()->end(); });
    frame();
    EXPECT_EQ(log, (Log{"A:visit", "event:director_after_draw"})) << "the frame in which end was asked is whole";
    log.clear();

    // Retained so the view's reference count and swap count can still be read after the purge lets
    // it go.
    view->retain();  // to look at the view after the director let it go
    frame();
    EXPECT_EQ(log, (Log{"A:exit", "A:cleanup", "A:destroyed", "view:end"}))
        << "listeners are gone before the scene exits, the scene before the view ends";
    EXPECT_EQ(view->swaps, 2) << "no drawing in the purging pass";
    EXPECT_EQ(view->getReferenceCount(), 2u) << "the view's end dropped the director's reference";
    view->release();
    EXPECT_EQ(Director::getInstanceIfCreated(), nullptr);
    engine::log("a log line after the purge");
    EXPECT_EQ(Director::getInstanceIfCreated(), nullptr) << "the log built no new director";

    // getInstance now builds a new director: a different object id, no scene and no view, yet it
    // has a console.
    director = Director::getInstance();
    EXPECT_NE(director->getObjectId(), oldDirectorId);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getOpenGLView(), nullptr);
    EXPECT_FALSE(director->getEventDispatcher()->isEnabled()) << "disabled until it gets a view";
    EXPECT_NE(director->getConsole(), nullptr);
}

} // namespace
} // namespace directortest

namespace eventtest {
namespace {

TEST_F(EventDispatcherTest, AReplacedSceneHearsNoTouchOrKeyUntilItsSwitchAndTheNextSceneHearsThem) {
    // Adds a scene-graph keyboard listener on node that logs "<name>:key" on a key release.
    auto keyListener = [this](engine::Node* node, const std::string& name) {
        auto* listener = engine::EventListenerKeyboard::create();
        listener->onKeyReleased = [this, name](engine::EventKeyboard::KeyCode, engine::Event*) {
            calls.push_back(name + ":key");
        };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    };
    // Dispatches a release of the back key; false marks it as not pressed.
    auto backKey = [this] {
        engine::EventKeyboard released(engine::EventKeyboard::KeyCode::KEY_BACK, false);
        dispatcher->dispatchEvent(&released);
    };
    PlainNode* button = addNode(scene);
    listenOneByOne(button, "old");
    keyListener(button, "old");
    EXPECT_EQ(tap(), (Calls{"old:began 0", "old:ended 0"}));

    // A second press in the frame that asked for the next screen would ask for it again.
    engine::Scene* next = engine::Scene::create();
    PlainNode* nextButton = addNode(next);
    listenOneByOne(nextButton, "new");
    keyListener(nextButton, "new");
    // From here until the switch, neither the old scene's listeners nor the new one's hear a tap
    // or the back key.
    director->replaceScene(next);
    EXPECT_EQ(tap(), Calls{});
    backKey();
    EXPECT_EQ(calls, Calls{});

    // The switch frame makes next the running scene, so its listeners hear both kinds of input.
    frame();
    ASSERT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(tap(), (Calls{"new:began 0", "new:ended 0"}));
    backKey();
    EXPECT_EQ(calls, (Calls{"new:key"}));
}

} // namespace
} // namespace eventtest
