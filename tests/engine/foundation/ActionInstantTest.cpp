// Instant actions and the untimed wrappers (Speed, Follow), run by the action manager on the
// test clock.

#include "ActionFixture.h"

#include "engine/foundation/ActionFollow.h"
#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionMove.h"
#include "engine/foundation/ActionSpeed.h"

#include <functional>

namespace actiontest {
namespace {

using engine::Action;
using engine::CallFunc;
using engine::CallFuncN;
using engine::DelayTime;
using engine::Follow;
using engine::Hide;
using engine::MoveBy;
using engine::Node;
using engine::Rect;
using engine::RemoveSelf;
using engine::Show;
using engine::Speed;
using engine::Vec2;

// Each case first sets the opposite of the expected visibility, so only the action can bring about
// the checked state. A reversed Show acts as Hide and a reversed Hide acts as Show.
TEST_F(ActionTest, VisibilityActionsApplyInTheFirstFrameAndLeaveTheManagerThen) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        bool visibleBefore;
        bool visibleAfter;
    };
    const Case cases[] = {
        {"Show", [] { return Show::create(); }, false, true},
        {"Hide", [] { return Hide::create(); }, true, false},
        {"reversed Show", [] { return Show::create()->reverse(); }, true, false},
        {"reversed Hide", [] { return Hide::create()->reverse(); }, false, true},
        {"cloned Hide", [] { return Hide::create()->clone(); }, true, false},
    };
    for (const Case& c : cases) {
        node->setVisible(c.visibleBefore);
        Action* action = c.make();
        action->retain();
        node->runAction(action);
        // 3 is the test's own retain plus the action manager's reference and the autorelease
        // pool's.
        EXPECT_EQ(action->getReferenceCount(), 3u) << c.name << ": the manager and the pool hold it too";
        frame();
        EXPECT_EQ(node->isVisible(), c.visibleAfter) << c.name;
        EXPECT_EQ(action->getTarget(), nullptr) << c.name;
        // One frame applies the change, the manager drops the finished action, and the pool is
        // drained, leaving only the test's reference.
        EXPECT_EQ(action->getReferenceCount(), 1u) << c.name << ": released by the manager in that frame";
        action->release();
    }
}

TEST_F(ActionTest, RemoveSelfKeepsItsCleanupFlagThroughCloneAndReverse) {
    struct Case {
        bool cleanup;
        std::function<Action*(bool)> make;
    };
    const Case cases[] = {
        {true, [](bool cleanup) { return RemoveSelf::create(cleanup); }},
        {false, [](bool cleanup) { return RemoveSelf::create(cleanup); }},
        {true, [](bool cleanup) { return RemoveSelf::create(cleanup)->clone(); }},
        {false, [](bool cleanup) { return RemoveSelf::create(cleanup)->clone(); }},
        {true, [](bool cleanup) { return RemoveSelf::create(cleanup)->reverse(); }},
        {false, [](bool cleanup) { return RemoveSelf::create(cleanup)->reverse(); }},
    };
    for (const Case& c : cases) {
        auto* removed = TestNode::create();
        // Kept alive by the test so it can still be checked after RemoveSelf takes it off the
        // scene.
        removed->retain();
        scene->addChild(removed);
        // A 100 s delay cannot finish in one frame; its reference count shows whether the manager
        // still holds it after the removal.
        auto* longDelay = DelayTime::create(100.0f);
        longDelay->retain();
        removed->runAction(longDelay);
        removed->runAction(c.make(c.cleanup));
        frame();
        EXPECT_EQ(removed->getParent(), nullptr);
        // With cleanup the node's other actions are dropped; without, they are kept (paused).
        EXPECT_EQ(longDelay->getReferenceCount(), c.cleanup ? 1u : 2u) << "cleanup " << c.cleanup;
        // Clears the kept, paused delay from the manager before the node is released, so no entry
        // carries into the next case.
        removed->stopAllActions();
        longDelay->release();
        removed->release();
    }
}

TEST_F(ActionTest, CallbacksRunOnceAndCallFuncNGetsTheTarget) {
    int calls = 0;
    Node* seen = nullptr;
    // The callback and its clone both count here; two frames still give 2, so each runs once and
    // then leaves the manager.
    CallFunc* call = CallFunc::create([&calls] { ++calls; });
    node->runAction(call);
    node->runAction(call->clone());
    node->runAction(CallFuncN::create([&seen](Node* target) { seen = target; }));
    // Null callbacks, plain or reversed, are accepted and do nothing when run.
    node->runAction(CallFunc::create(nullptr));
    node->runAction(CallFuncN::create(nullptr)->reverse());
    frame();
    frame();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seen, node);
}

TEST_F(ActionTest, DescriptionNamesTheTagWithoutClosingBracket) {
    Action* action = Show::create();
    action->setTag(7);
    EXPECT_EQ(action->description(), "<Action | Tag = 7");
}

TEST_F(ActionTest, SpeedScalesTheFrameTimeOfItsInnerAction) {
    // Factor 2 around a 1 s move, frames of 0.25 s: the inner first tick, then 0.5 s a frame.
    auto* fast = Speed::create(MoveBy::create(1.0f, Vec2(100, 0)), 2.0f);
    fast->retain();
    node->runAction(fast);
    // Frame 1 is the inner move's first tick at time 0. Frames 2 and 3 each give it 0.25 × 2 = 0.5
    // s, so it reaches 1 s and stops on frame 3.
    EXPECT_EQ(framesUntilStopped(fast, kQuarterSecond), 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    fast->release();

    // Factor 0 scales every frame to zero inner time, so the move never ends; the node keeps the
    // 100 from the first move.
    auto* frozen = Speed::create(MoveBy::create(1.0f, Vec2(100, 0)), 0.0f);
    frozen->retain();
    node->runAction(frozen);
    EXPECT_EQ(framesUntilStopped(frozen, kQuarterSecond, 20), -1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    // The frozen action would otherwise stay in the manager for the rest of the test.
    node->stopAllActions();
    frozen->release();
}

TEST_F(ActionTest, FollowCentresTheFollowedNodeWithinTheWorld) {
    // The window is 1280 x 960; the followed node stands at (100, 50) inside the moved layer.
    struct Case {
        const char* name;
        Rect world;
        Vec2 expected;
    };
    // With no world, the layer is placed so that the followed node sits at the window's centre:
    // (640 − 100, 480 − 50) = (540, 430). A world that fits the window in both sizes leaves the
    // layer where it was set.
    const Case cases[] = {
        {"no world", Rect::ZERO, Vec2(540, 430)},
        {"world narrower than the window, tall", Rect(0, 0, 640, 2000), Vec2(320, 0)},
        {"world inside the window: never moves", Rect(0, 0, 640, 480), Vec2(7, 7)},
    };
    for (const Case& c : cases) {
        auto* layer = TestNode::create();
        auto* followed = TestNode::create();
        layer->addChild(followed);
        scene->addChild(layer);
        followed->setPosition(Vec2(100, 50));
        layer->setPosition(Vec2(7, 7));
        layer->runAction(Follow::create(followed, c.world));
        frame();
        EXPECT_EQ(layer->getPosition(), c.expected) << c.name;
        // Each case adds a new layer, so it is removed again before the next case runs.
        scene->removeChild(layer);
    }
}

TEST_F(ActionTest, FollowEndsOnTheFirstStepAfterTheFollowedNodeLeavesTheStage) {
    auto* followed = TestNode::create();
    scene->addChild(followed);
    auto* follow = Follow::create(followed, Rect::ZERO);
    follow->retain();
    node->runAction(follow);
    frame();
    frame();
    // Two frames with the followed node still on stage keep the Follow running.
    EXPECT_NE(follow->getTarget(), nullptr);
    scene->removeChild(followed);
    frame();
    // One frame after the followed node is removed, the Follow is stopped and its target cleared.
    EXPECT_EQ(follow->getTarget(), nullptr);
    follow->release();
}

} // namespace
} // namespace actiontest
