// The touch handlers' small dialogues: the two players' halves of the screen and their ready
// check, the first match's tutorial guide, and the touch that skips a goal celebration.

#include "tests/game/match/KickFixtures.h"

#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

#include <gtest/gtest.h>

namespace {

using matchtest::KickHarness;

class MatchTouch : public KickHarness {
protected:
    /// The design x (within a few hundred float steps of `wanted`) that a touch through the GL
    /// view arrives at as exactly `wanted`. The default 3D projection's round trip is not exact,
    /// so the tests of exact thresholds draw with the 2D one. Asks the open 1P vs 2P match, which
    /// keeps the last touch as it arrived; touches nothing else while no side may aim and the
    /// ready check is not waiting for a touch.
    float arrivingX(float wanted) {
        director->setProjection(engine::Director::Projection::PROJECTION_2D);
        float candidate = wanted;
        for (int attempt = 0; attempt < 400; ++attempt) {
            touchBegan(kMaxFingers, {candidate, 300});
            const float arrived = match->aim.lastRawTouch.x;
            touchesCancelled({{kMaxFingers, {candidate, 300}}});
            if (arrived == wanted) {
                return candidate;
            }
            candidate = std::nextafter(candidate, arrived < wanted ? 2 * wanted : 0.0f);
        }
        ADD_FAILURE() << "no touch arrives at x " << wanted;
        return wanted;
    }
};

TEST_F(MatchTouch, EachPlayerAimsFromHisOwnHalfOfTheScreen) {
    presetExhibition(MatchMode::TWO_PLAYERS, 4, 40);
    openMatch();
    const float middle = arrivingX(640);
    stepSeconds(1.0f);
    // The ready check's area is put away: the blinks are the only thing to show them.
    match->hud.area1P->setOpacity(0);
    match->flow.state = MatchState::READY;
    match->flow.turnOwner = 2;
    match->aim.humanMayAim = true;
    match->aim.armed = false;

    // x 639 is player 1's half: the touch is claimed, blinks player 2's area and arms nothing.
    touchBegan(1, {639, 400});
    EXPECT_EQ(match->hud.area2P->getOpacity(), 255);
    EXPECT_EQ(match->hud.touchMarker->getOpacity(), 255);
    EXPECT_NEAR(match->hud.touchMarker->getPositionX(), 639, 1e-3);
    EXPECT_EQ(match->hud.area1P->getOpacity(), 0);
    touchMoved(1, {639, 460});
    EXPECT_EQ(match->ball.shadow->getChildrenCount(), 0u);
    touchEnded(1, {639, 460});
    stepSeconds(1.1f);
    EXPECT_EQ(match->hud.area2P->getOpacity(), 0);
    EXPECT_EQ(match->hud.touchMarker->getOpacity(), 0);

    // x 640 counts for both players.
    touchBegan(2, {middle, 400});
    EXPECT_EQ(match->aim.lastRawTouch.x, 640.0f);
    EXPECT_EQ(match->hud.area2P->getOpacity(), 0);
    touchMoved(2, {middle, 460});
    EXPECT_EQ(match->ball.shadow->getChildrenCount(), 1u);
    touchesCancelled({{2, {middle, 460}}});
    match->flow.turnOwner = 1;
    match->aim.armed = false;
    touchBegan(4, {middle, 400});
    EXPECT_TRUE(match->aim.armed);
    touchesCancelled({{4, {middle, 400}}});

    match->aim.armed = false;
    touchBegan(3, {641, 400});
    EXPECT_EQ(match->hud.area1P->getOpacity(), 255);
    touchMoved(3, {641, 460});
    EXPECT_EQ(match->ball.shadow->getChildrenCount(), 0u);
}

TEST_F(MatchTouch, TheReadyCheckSplitsTheScreenAtX320) {
    presetExhibition(MatchMode::TWO_PLAYERS, 4, 40);
    setSound(false, true, false);
    openMatch();
    const float threshold = arrivingX(320);
    stepSeconds(0.6f);
    ASSERT_EQ(match->flow.readyCheckStep, 1);
    const auto tap = [this](std::intptr_t id, float x) {
        touchBegan(id, {x, 300});
        touchEnded(id, {x, 300});
    };
    tap(1, threshold);
    EXPECT_EQ(match->flow.readyCheckStep, 1);
    tap(2, 319.9f);
    EXPECT_EQ(match->flow.readyCheckStep, 2);
    stepSeconds(0.6f);
    EXPECT_EQ(match->flow.readyCheckStep, 3);
    EXPECT_EQ(match->hud.area1P->getOpacity(), 0);
    EXPECT_EQ(match->hud.area2P->getOpacity(), 255);

    tap(3, threshold);
    EXPECT_EQ(match->flow.readyCheckStep, 3);
    EXPECT_EQ(match->flow.state, MatchState::WAITING);
    tap(4, 500);
    EXPECT_EQ(match->flow.readyCheckStep, 4);
    EXPECT_EQ(match->flow.state, MatchState::READY);
    const int whistles = countEffects("sound/whistle.WAV");
    stepSeconds(1.1f);
    EXPECT_EQ(countEffects("sound/whistle.WAV"), whistles + 1);
}

TEST_F(MatchTouch, TheTutorialGuideLeadsToTheFirstAimWhichEndsItForGood) {
    presetLeague();
    saveBool(SaveKeys::kIsTuto, false);
    openMatch();
    stepSeconds(3.1f);
    ASSERT_EQ(match->flow.state, MatchState::TUTORIAL_BOX);
    EXPECT_EQ(match->tutorial.step, 0);
    stepSeconds(3.0f);
    EXPECT_EQ(match->tutorial.step, 1);
    EXPECT_EQ(match->tutorial.tapToContinue->getOpacity(), 255);

    touchBegan(1, kDragStart);
    EXPECT_EQ(match->tutorial.step, 3);
    EXPECT_EQ(match->flow.state, MatchState::READY);
    EXPECT_EQ(match->tutorial.tapToContinue->getOpacity(), 0);
    EXPECT_EQ(match->tutorial.boxLabel, nullptr);
    ASSERT_NE(match->tutorial.line2, nullptr);
    ASSERT_NE(match->tutorial.touchGuide, nullptr);
    EXPECT_EQ(match->tutorial.line2->getString(), match->tutorial.texts[1]);
    EXPECT_EQ(match->tutorial.line3->getString(), match->tutorial.texts[2]);
    EXPECT_EQ(match->tutorial.touchGuide->getPosition(), engine::Vec2(784, 480 - 88));
    stepSeconds(1.1f);
    EXPECT_LT(match->tutorial.touchGuide->getPositionX(), 784);
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(SaveKeys::kIsTuto.name()));

    touchMoved(1, kDragStart + engine::Vec2(-60, 0));
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(SaveKeys::kIsTuto.name()));
    EXPECT_EQ(match->tutorial.step, 4);
    EXPECT_EQ(match->tutorial.touchGuide, nullptr);
    EXPECT_EQ(match->tutorial.box, nullptr);
    EXPECT_EQ(match->tutorial.line2, nullptr);
    EXPECT_EQ(match->tutorial.line3, nullptr);
    EXPECT_TRUE(match->hud.menu->isVisible());
    EXPECT_EQ(match->ball.shadow->getChildrenCount(), 1u);
    match->showTutorialTouchGuide();
    EXPECT_EQ(match->tutorial.step, 5);
}

TEST_F(MatchTouch, ATouchSkipsTheGoalCelebrationOnce) {
    openKickOff();
    // A goal in the right goal: after the skip the computer's side waits to kick off, still in
    // the celebration.
    match->flow.state = MatchState::GOAL_CELEBRATION;
    match->flow.ballOut = BallOutState::GOAL_RIGHT;
    engine::Sprite* effect = engine::Sprite::create();
    match->screen.hudLayer->addChild(effect);
    match->hud.goalEffects[0] = effect;
    bool goalStepRan = false;
    match->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                              engine::CallFunc::create([&goalStepRan] { goalStepRan = true; }),
                                              nullptr));
    touchBegan(1, {300, 300});
    EXPECT_TRUE(match->flow.goalTouchHandled);
    EXPECT_EQ(match->hud.goalEffects[0], nullptr);
    EXPECT_EQ(match->flow.state, MatchState::GOAL_CELEBRATION);
    // A touch that ends in the celebration leaves the time scale.
    match->flow.timeScale = 2.0f;
    touchEnded(1, {300, 300});
    EXPECT_EQ(match->flow.timeScale, 2.0f);
    stepSeconds(1.0f);
    EXPECT_FALSE(goalStepRan);

    // The referee's target keeps being redrawn every 3 s from where the ball lay.
    const engine::Vec2 target = match->teams.refereeTarget;
    stepSeconds(3.0f);
    EXPECT_NE(match->teams.refereeTarget, target);
}

} // namespace
