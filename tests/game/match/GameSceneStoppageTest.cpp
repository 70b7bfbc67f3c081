// Play stopping and starting again: outs and goals, the restart's taker and turn, set pieces,
// kick-offs after a goal and at the start of a period (with the score bar's ends), and the
// golden goal.

#include "tests/game/match/StoppageFixtures.h"
#include "tests/game/screens/FrameRegions.h"

#include "engine/foundation/ActionManager.h"
#include "engine/foundation/Timer.h"
#include "engine/scene/Label.h"
#include "game/match/GameContent.h"
#include "game/match/Lineup.h"
#include "game/match/MatchClock.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

constexpr float kScale = 4.0f;

class GameSceneStoppage : public matchtest::StoppageHarness {
protected:
    Player* team(int side, int index) const { return match->teams.figures[(side - 1) * GameScene::kTeamSize + index]; }

    engine::Vec2 ballGround() const { return match->ball.shadow->getPosition(); }
};

TEST_F(GameSceneStoppage, TheBallLeavingTheFieldStopsPlayWithABoo) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    const struct {
        engine::Vec2 ground;
        int lastTouchSide;
        bool stops;
        BallOutState out;
        MatchState state;
    } cases[] = {
        {{3000, 3500}, 1, true, BallOutState::TOP_TOUCHLINE, MatchState::THROW_IN},
        {{6200, 2500}, 2, true, BallOutState::RIGHT_END_ABOVE, MatchState::CORNER_KICK},
        {{6200, 2500}, 1, true, BallOutState::RIGHT_END_ABOVE, MatchState::GOAL_KICK},
        {{200, 3600}, 1, false, BallOutState::NONE, MatchState::BALL_IN_PLAY},
    };
    for (const auto& c : cases) {
        match->flow.state = MatchState::BALL_IN_PLAY;
        match->flow.ballOut = BallOutState::NONE;
        match->aim.lastTouchSide = c.lastTouchSide;
        putBall(c.ground);
        const std::size_t before = audio.calls.size();
        EXPECT_EQ(match->checkOutOfPlay(), c.stops) << c.ground.x << ", " << c.ground.y;
        EXPECT_EQ(match->flow.ballOut, c.out);
        EXPECT_EQ(match->flow.state, c.state);
        const std::vector<std::string> heard = effectsSince(before);
        EXPECT_EQ(countOf(heard, "sound/boo1.wav") + countOf(heard, "sound/boo2.wav"), c.stops ? 1 : 0);
    }
    // Only the ball in play is checked.
    match->flow.state = MatchState::READY;
    putBall({3000, 3500});
    EXPECT_FALSE(match->checkOutOfPlay());
}

TEST_F(GameSceneStoppage, ABallLyingBeyondTheWorldStopsPlayWithTheRestartOfTheNearestLine) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    const engine::Rect world(0, 0, 1620 * kScale, 945 * kScale);
    // Pitch units. The taker of team `restarts` (the side that did not touch last) stands at his
    // restart spot 1.5 s later, and the ball is back in the world.
    const struct {
        engine::Vec2 ground;
        int lastTouchSide;
        BallOutState out;
        MatchState state;
        int restarts;
        engine::Vec2 takerAt;
    } cases[] = {
        {{-150, 470}, 1, BallOutState::LEFT_END_BELOW, MatchState::CORNER_KICK, 2, {117, 106}},
        {{-400, 470}, 2, BallOutState::LEFT_END_BELOW, MatchState::GOAL_KICK, 1, {208, 342}},
        // A throw-in from where the bottom touchline's band meets the world's edge.
        {{810, -600}, 1, BallOutState::BOTTOM_TOUCHLINE, MatchState::THROW_IN, 2, {810, -6}},
        {{1700, 900}, 2, BallOutState::RIGHT_END_ABOVE, MatchState::CORNER_KICK, 1, {1503, 839}},
    };
    for (const auto& c : cases) {
        match->flow.state = MatchState::BALL_IN_PLAY;
        match->flow.ballOut = BallOutState::NONE;
        match->aim.lastTouchSide = c.lastTouchSide;
        match->ball.collisionArmed = true;
        match->ball.motion = BallMotion();
        match->ball.motion.grounded = true;
        putBall(c.ground * kScale);
        match->schedule(engine::selectorOf(&GameScene::updateBall));
        stepFrames(2);
        EXPECT_EQ(match->flow.state, c.state) << c.ground.x << ", " << c.ground.y;
        EXPECT_EQ(match->flow.ballOut, c.out) << c.ground.x << ", " << c.ground.y;

        stepSeconds(1.6f);
        EXPECT_EQ(team(c.restarts, match->aim.kickerIndex)->body->getPosition(), c.takerAt * kScale)
            << c.ground.x << ", " << c.ground.y;
        EXPECT_TRUE(world.containsPoint(ballGround())) << c.ground.x << ", " << c.ground.y;
        match->stopAllActions();
        match->unschedule(engine::selectorOf(&GameScene::updateBall));
    }
}

TEST_F(GameSceneStoppage, AThrowInAlongATouchlinePastTheCornerFlagIsCalledOut) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    // Team 1 throws (team 2 touched last) hard along the touchline towards the flag; the ball
    // leaves the world while it still passes everything, and is out at the first step after.
    // Team 1 defends the left end: past the left flag it is a corner, past the right a goal kick.
    const struct {
        engine::Vec2 outSpot; ///< pitch units
        BallOutState touchline;
        float direction;
        BallOutState out;
        MatchState state;
    } cases[] = {
        {{130, 870}, BallOutState::TOP_TOUCHLINE, 180, BallOutState::LEFT_END_ABOVE, MatchState::CORNER_KICK},
        {{1490, 870}, BallOutState::TOP_TOUCHLINE, 0, BallOutState::RIGHT_END_ABOVE, MatchState::GOAL_KICK},
        {{130, 60}, BallOutState::BOTTOM_TOUCHLINE, 180, BallOutState::LEFT_END_BELOW, MatchState::CORNER_KICK},
        {{1490, 60}, BallOutState::BOTTOM_TOUCHLINE, 0, BallOutState::RIGHT_END_BELOW, MatchState::GOAL_KICK},
    };
    for (const auto& c : cases) {
        match->flow.state = MatchState::THROW_IN;
        match->flow.ballOut = c.touchline;
        match->aim.lastTouchSide = 2;
        match->ball.outSpot = c.outSpot * kScale;
        match->resetPositions();
        ASSERT_TRUE(match->aim.humanMayAim);
        // The camera goes to the thrower first.
        stepFrames(2);
        // A full-power drag away from the flag.
        const engine::Vec2 from(640, 480);
        const engine::Vec2 to = from + engine::Vec2(c.direction == 0 ? -150.0f : 150.0f, 0);
        touchBegan(1, from);
        stepFrames(3);
        touchMoved(1, to);
        stepFrames(3);
        touchEnded(1, to);
        // The throw goes after the thrower's wind-up.
        for (int f = 0; f < matchtest::kStepsPerSecond && match->flow.state != MatchState::BALL_IN_PLAY; ++f) {
            stepFrame();
        }
        ASSERT_EQ(match->flow.state, MatchState::BALL_IN_PLAY);
        // With the fast-forward finger held the ball is off the pitch picture before the grace ends.
        touchBegan(2, {200, 300});
        bool stopped = false;
        for (int f = 0; f < 3 * matchtest::kStepsPerSecond && !stopped; ++f) {
            stepFrame();
            stopped = match->flow.ballOut != BallOutState::NONE;
        }
        EXPECT_TRUE(stopped) << c.outSpot.x << ", " << c.outSpot.y << ": the ball lies at " << ballGround().x
                             << ", " << ballGround().y;
        EXPECT_EQ(match->flow.ballOut, c.out) << c.outSpot.x << ", " << c.outSpot.y;
        EXPECT_EQ(match->flow.state, c.state) << c.outSpot.x << ", " << c.outSpot.y;
        touchEnded(2, {200, 300});
        match->stopAllActions();
        match->unschedule(engine::selectorOf(&GameScene::updateBall));
        match->unschedule(engine::selectorOf(&GameScene::updateTeams));
    }
}

TEST_F(GameSceneStoppage, ALeagueGoalLeavesGoldAndTheScorersCountAtTheIntsTop) {
    openAfterKickOff(MatchMode::LEAGUE);
    saveInt(SaveKeys::kGold, INT_MAX);
    engine::UserDefault::getInstance()->setIntegerForKey(SaveKeys::kGoalCount.name(3).c_str(), INT_MAX);
    match->flow.state = MatchState::BALL_IN_PLAY;
    match->aim.lastTouchSide = 2;
    match->aim.kickerIndex = 3;
    putBall({6100, 1900});
    ASSERT_TRUE(match->checkOutOfPlay());
    EXPECT_EQ(savedInt(SaveKeys::kGold), INT_MAX);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SaveKeys::kGoalCount.name(3).c_str()), INT_MAX);
}

TEST_F(GameSceneStoppage, ALeagueGoalOfTheOwnTeamCountsForTheScorerAndPaysGold) {
    openAfterKickOff(MatchMode::LEAGUE);
    saveInt(SaveKeys::kGold, 1000);
    // Team 2's figure 3 sends the ball into its own goal (the right one in the first half): the
    // goal is team 1's, credited to team 1's figure 3.
    match->flow.state = MatchState::BALL_IN_PLAY;
    match->aim.lastTouchSide = 2;
    match->aim.kickerIndex = 3;
    team(1, 6)->state = PlayerState::STUNNED;
    team(1, 6)->nextState = PlayerState::READY;
    putBall({6100, 1900});
    const std::size_t before = audio.calls.size();
    ASSERT_TRUE(match->checkOutOfPlay());

    EXPECT_EQ(match->flow.state, MatchState::BALL_IN_NET);
    EXPECT_EQ(match->flow.ballOut, BallOutState::GOAL_RIGHT);
    EXPECT_EQ(match->flow.score1, 1);
    EXPECT_TRUE(match->flow.team1ScoredLast);
    EXPECT_FALSE(match->aim.humanMayAim);
    EXPECT_EQ(match->teams.dogTarget, team(1, 3));
    EXPECT_EQ(savedInt(SaveKeys::kGold), 1050);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SaveKeys::kGoalCount.name(3).c_str()), 1);
    EXPECT_EQ(match->hud.scoreLabel->getString(), "1 - 0");
    for (int i = 0; i < kGoalkeeperIndex; ++i) {
        if (i != 6) {
            EXPECT_EQ(team(1, i)->state, PlayerState::CELEBRATING) << i;
        }
        EXPECT_EQ(team(2, i)->state, PlayerState::LOSING) << i;
    }
    // The stunned one celebrates when he is up again.
    EXPECT_EQ(team(1, 6)->state, PlayerState::STUNNED);
    EXPECT_EQ(team(1, 6)->nextState, PlayerState::CELEBRATING);
    EXPECT_EQ(team(1, kGoalkeeperIndex)->state, PlayerState::READY);
    EXPECT_EQ(team(2, kGoalkeeperIndex)->state, PlayerState::LOSING);
    const std::vector<std::string> heard = effectsSince(before);
    EXPECT_EQ(countOf(heard, "sound/goal.WAV"), 1);
    EXPECT_EQ(countOf(heard, "sound/cheer1.wav") + countOf(heard, "sound/cheer2.wav"), 1);
    EXPECT_EQ(countOf(heard, "sound/boo1.wav") + countOf(heard, "sound/boo2.wav"), 0);
}

TEST_F(GameSceneStoppage, AnExhibitionGoalCountsNoGoalsAndPaysNothing) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    saveInt(SaveKeys::kGold, 1000);
    match->flow.state = MatchState::BALL_IN_PLAY;
    match->aim.kickerIndex = 3;
    putBall({6100, 1900});
    ASSERT_TRUE(match->checkOutOfPlay());
    EXPECT_EQ(match->flow.score1, 1);
    EXPECT_EQ(savedInt(SaveKeys::kGold), 1000);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SaveKeys::kGoalCount.name(3).c_str()), 0);

    // An own goal of team 1 into the left goal: team 2's figure with the same index scores.
    match->flow.state = MatchState::BALL_IN_PLAY;
    match->aim.lastTouchSide = 1;
    match->aim.kickerIndex = 7;
    putBall({400, 1900});
    ASSERT_TRUE(match->checkOutOfPlay());
    EXPECT_EQ(match->flow.score2, 1);
    EXPECT_EQ(match->teams.dogTarget, team(2, 7));
    EXPECT_FALSE(match->flow.team1ScoredLast);
}

TEST_F(GameSceneStoppage, ThePitchLayerFollowsOneNodeAtATimeThroughGoalsAndRestarts) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    // A ball that rolls on in the net after each goal, so the camera goes to the scorer.
    match->ball.kind = 0;
    for (int goal = 1; goal <= 3; ++goal) {
        match->flow.state = MatchState::BALL_IN_PLAY;
        match->flow.ballOut = BallOutState::NONE;
        match->aim.lastTouchSide = 1;
        match->aim.kickerIndex = 3;
        match->ball.collisionArmed = true;
        match->ball.motion = BallMotion();
        match->ball.motion.velocity = engine::Vec2(3, 0);
        match->ball.motion.grounded = true;
        putBall({6100, 1900});
        match->schedule(engine::selectorOf(&GameScene::updateBall));
        stepSeconds(2.0f);
        EXPECT_EQ(match->flow.score1, goal);
        EXPECT_EQ(match->pitch.followed, team(1, 3)->body);
        // The kick-off is placed under the wipe 4.5 s after the goal and the camera goes back to
        // the ball.
        stepSeconds(2.6f);
        EXPECT_EQ(match->pitch.followed, match->ball.cameraTarget);
        match->stopAllActions();
        match->unschedule(engine::selectorOf(&GameScene::updateBall));
    }
    // The actions the pitch layer has are those that stopping them all takes away.
    engine::ActionManager* actions = director->getActionManager();
    const ssize_t running = actions->getNumberOfRunningActions();
    match->screen.pitchLayer->stopAllActions();
    EXPECT_EQ(running - actions->getNumberOfRunningActions(), 1);
}

TEST_F(GameSceneStoppage, TeamTwosRestartAfterTeamOnesTouchIsMeasuredFromTheLandingSpot) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    // A throw-in on the top touchline; the last kick was to land far to the right.
    match->flow.state = MatchState::THROW_IN;
    match->flow.ballOut = BallOutState::TOP_TOUCHLINE;
    match->aim.lastTouchSide = 1;
    match->ball.outSpot = engine::Vec2(3000, 3500);
    match->ball.motion.landingSpot = engine::Vec2(6400, 400);
    team(2, 5)->body->setPosition(100, 3700);
    match->resetPositions();

    EXPECT_EQ(match->aim.kickerIndex, 5);
    EXPECT_EQ(team(2, 5)->body->getPosition(), engine::Vec2(3000, 3500));
    EXPECT_EQ(team(2, 5)->state, PlayerState::HOLDING_THROW_IN);
    EXPECT_FLOAT_EQ(match->aim.loft, team(2, 5)->kickDivisor);
    EXPECT_EQ(match->aim.lastTouchSide, 2);
    EXPECT_EQ(match->flow.state, MatchState::THROW_IN);

    // The computer throws 2 s later.
    stepSeconds(1.9f);
    EXPECT_EQ(team(2, 5)->state, PlayerState::HOLDING_THROW_IN);
    stepSeconds(0.15f);
    EXPECT_EQ(team(2, 5)->state, PlayerState::THROWING_IN);
    EXPECT_FALSE(match->aim.humanMayAim);
}

TEST_F(GameSceneStoppage, TeamOneThrowsFromBelowTheBottomTouchlineAndMayAim) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    match->flow.state = MatchState::THROW_IN;
    match->flow.ballOut = BallOutState::BOTTOM_TOUCHLINE;
    match->aim.lastTouchSide = 2;
    match->aim.humanMayAim = false;
    match->ball.outSpot = engine::Vec2(2000, 300);
    // Two field players equally far from the spot: the lower index throws; never the keeper.
    team(1, 2)->body->setPosition(7000, 300);
    team(1, 4)->body->setPosition(2000, 300 + 5000);
    team(1, kGoalkeeperIndex)->body->setPosition(-9000, 300);
    match->resetPositions();

    EXPECT_EQ(match->aim.kickerIndex, 2);
    EXPECT_EQ(team(1, 2)->body->getPosition(), engine::Vec2(2000, 300 - 6 * kScale));
    EXPECT_TRUE(match->aim.humanMayAim);
    EXPECT_EQ(match->aim.lastTouchSide, 1);
    // Everyone else is home, the referee above the ball.
    const engine::Vec2 home = GameContent::formationLayout(match->teams.formation1).spots[0] * kScale;
    EXPECT_EQ(team(1, 0)->body->getPosition(), home);
    const engine::Vec2 referee = match->teams.figures[GameScene::kRefereeEntry]->body->getPosition();
    EXPECT_EQ(referee, ballGround() + engine::Vec2(0, 50 * kScale));
}

TEST_F(GameSceneStoppage, AGoalKickTakesTheGoalkeepersLoftOnlyInTheFirstHalfsLandingCase) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    const struct {
        int period;
        int lastTouchSide;
        BallOutState out;
        engine::Vec2 keeperAt;
    } cases[] = {
        // Team 1 sent it over the right end line in the first half.
        {1, 1, BallOutState::RIGHT_END_ABOVE, {1412 * kScale, 603 * kScale}},
        // Team 1 sent it over the left end line (team 2's end) in the second half.
        {2, 2, BallOutState::LEFT_END_BELOW, {208 * kScale, 342 * kScale}},
    };
    for (const auto& c : cases) {
        match->clock.period = c.period;
        match->flow.state = MatchState::GOAL_KICK;
        match->flow.ballOut = c.out;
        match->aim.lastTouchSide = c.lastTouchSide;
        match->ball.outSpot = engine::Vec2(3000, 1000);
        match->ball.motion.landingSpot = engine::Vec2(3000, 1000);
        // Team 2's farthest field player from the spot, with a loft of his own.
        team(2, 8)->body->setPosition(9000, 3000);
        team(2, 8)->kickDivisor = 31.0f;
        match->resetPositions();

        Player* keeper = team(2, kGoalkeeperIndex);
        EXPECT_EQ(match->aim.kickerIndex, kGoalkeeperIndex);
        EXPECT_EQ(keeper->body->getPosition(), c.keeperAt) << c.period;
        EXPECT_FLOAT_EQ(match->aim.loft, c.period == 1 ? keeper->kickDivisor : 31.0f) << c.period;
        EXPECT_FLOAT_EQ(keeper->kickDivisor, 23.0f);
        match->stopAllActions();
    }
}

TEST_F(GameSceneStoppage, AGoalKickOverTheBarIsTakenWhereTheBallCrossed) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    match->flow.state = MatchState::GOAL_KICK;
    match->flow.ballOut = BallOutState::GOAL_LEFT;
    match->aim.lastTouchSide = 2;
    match->ball.outSpot = engine::Vec2(400, 1800);
    match->resetPositions();
    EXPECT_EQ(team(1, kGoalkeeperIndex)->body->getPosition(), engine::Vec2(208 * kScale, 1800));
    EXPECT_TRUE(team(1, kGoalkeeperIndex)->body->isFlippedX());
    EXPECT_EQ(match->aim.lastTouchSide, 1);
}

TEST_F(GameSceneStoppage, ACornerInTheSecondHalfAtTheLeftEndIsTeamOnes) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    match->clock.period = 2;
    match->flow.state = MatchState::CORNER_KICK;
    match->flow.ballOut = BallOutState::LEFT_END_ABOVE;
    match->aim.lastTouchSide = 1; // team 2 defends the left end in the second half
    match->resetPositions();
    const int taker = match->aim.kickerIndex;
    EXPECT_EQ(team(1, taker)->body->getPosition(), engine::Vec2(117 * kScale, 839 * kScale));
    EXPECT_TRUE(match->aim.humanMayAim);
    EXPECT_EQ(match->aim.lastTouchSide, 2);
    // The ball lies at his feet, on his right.
    const float h = match->ball.ball->getContentSize().height;
    EXPECT_EQ(ballGround(), engine::Vec2(117 * kScale + 21 * kScale * 0.5f, 839 * kScale + h));
}

TEST_F(GameSceneStoppage, TheSideThatConcededKicksOff) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    const float h = match->ball.ball->getContentSize().height;
    const engine::Vec2 centre(1620 * kScale / 2, 945 * kScale / 2 - h * kScale / 2);
    // Into the left goal in the first half: team 1 kicks off at once from the left, facing right.
    match->flow.state = MatchState::GOAL_CELEBRATION;
    match->flow.ballOut = BallOutState::GOAL_LEFT;
    match->aim.humanMayAim = false;
    match->resetPositions();
    Player* taker1 = team(1, match->aim.kickOffTaker1);
    EXPECT_EQ(match->flow.state, MatchState::READY);
    EXPECT_TRUE(match->aim.humanMayAim);
    EXPECT_EQ(ballGround(), centre);
    EXPECT_EQ(taker1->body->getPosition(), centre + engine::Vec2(-42, -h * kScale / 2));
    EXPECT_TRUE(taker1->body->isFlippedX());
    EXPECT_EQ(match->aim.lastTouchSide, 1);
    match->stopAllActions();

    // Into the right goal: team 2's taker on the right; the computer kicks off 2 s later.
    match->flow.state = MatchState::GOAL_CELEBRATION;
    match->flow.ballOut = BallOutState::GOAL_RIGHT;
    match->resetPositions();
    Player* taker2 = team(2, match->aim.kickOffTaker2);
    EXPECT_EQ(taker2->body->getPosition(), centre + engine::Vec2(42, -h * kScale / 2));
    EXPECT_EQ(match->flow.state, MatchState::GOAL_CELEBRATION);
    EXPECT_EQ(match->aim.kickerIndex, match->aim.kickOffTaker2);
    stepSeconds(2.05f);
    EXPECT_EQ(taker2->state, PlayerState::KICKING);
}

TEST_F(GameSceneStoppage, EachPeriodStartsWithTheLeftSideKickingOffAndLeadingTheScoreBar) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    match->flow.score1 = 2;
    match->flow.score2 = 1;
    const engine::Vec2 bar = match->hud.scoreBar->getPosition();
    const struct {
        int period;
        int kicker; ///< team
        const char* score;
    } cases[] = {{2, 2, "1 - 2"}, {1, 1, "2 - 1"}};
    for (const auto& c : cases) {
        match->clock.period = c.period;
        match->flow.state = MatchState::PERIOD_BREAK;
        match->resetPositions();
        Player* taker = team(c.kicker, c.kicker == 1 ? match->aim.kickOffTaker1 : match->aim.kickOffTaker2);
        EXPECT_EQ(match->flow.state, MatchState::READY);
        EXPECT_LT(taker->body->getPositionX(), ballGround().x);
        EXPECT_TRUE(taker->body->isFlippedX());
        EXPECT_EQ(match->hud.scoreLabel->getString(), c.score);
        engine::Label* leftName = c.kicker == 1 ? match->hud.team1Name : match->hud.team2Name;
        EXPECT_EQ(leftName->getPosition(), bar + engine::Vec2(160, 50));
        EXPECT_EQ(match->aim.humanMayAim, c.kicker == 1);
        match->stopAllActions();
    }
}

TEST_F(GameSceneStoppage, TheScoreBarsColourMarksChangeEndsWithTheNames) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    // The marks at the plates' outer ends, in the bar's pixels (one a frame pixel): columns from
    // its left edge, rows up from its lower edge, inside their rounded corners.
    constexpr int kLeftMarkX = 13;
    constexpr int kRightMarkX = 360;
    constexpr int kMarkWidth = 3;
    constexpr int kMarkBottom = 28;
    constexpr int kMarkTop = 40;
    const auto blue = [](const engine::Color3B& c) { return c.b > c.r + 60; };
    const auto red = [](const engine::Color3B& c) { return c.r > c.b + 60; };
    // The second half, then extra time back at the first half's ends.
    for (int period : {2, 1}) {
        match->clock.period = period;
        match->flow.state = MatchState::PERIOD_BREAK;
        match->resetPositions();
        stepFrame();
        const host::FramePixels pixels = frame();
        const screentest::FrameRect bar = screentest::frameRectOf(match->hud.scoreBar);
        ASSERT_EQ(bar.x1 - bar.x0, 376);
        const auto mark = [&](int x) {
            return screentest::meanColour(
                pixels, {bar.x0 + x, bar.y1 - kMarkTop, bar.x0 + x + kMarkWidth, bar.y1 - kMarkBottom});
        };
        const bool team1Left = match->hud.team1Name->getPositionX() < match->hud.team2Name->getPositionX();
        const engine::Color3B team1Mark = mark(team1Left ? kLeftMarkX : kRightMarkX);
        const engine::Color3B team2Mark = mark(team1Left ? kRightMarkX : kLeftMarkX);
        EXPECT_TRUE(blue(team1Mark)) << "period " << period << ": beside team 1's name";
        EXPECT_TRUE(red(team2Mark)) << "period " << period << ": beside team 2's name";
        match->stopAllActions();
    }
}

TEST_F(GameSceneStoppage, ARestartAfterTimeRanOutLetsThePeriodEnd) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    match->flow.state = MatchState::THROW_IN;
    match->flow.ballOut = BallOutState::TOP_TOUCHLINE;
    match->aim.lastTouchSide = 2;
    match->clock.running = true;
    match->resetPositions();
    EXPECT_FALSE(match->clock.periodEndReady);
    match->clock.running = false;
    match->resetPositions();
    EXPECT_TRUE(match->clock.periodEndReady);
}

TEST_F(GameSceneStoppage, InTwoPlayersAGoalAtFortyFiveMinutesRestartsAndOneAfterItEnds) {
    openAfterKickOff(MatchMode::TWO_PLAYERS);
    const struct {
        float clock;
        MatchState after;
    } cases[] = {{kHalfTimeClock, MatchState::READY}, {kHalfTimeClock + 15, MatchState::MATCH_OVER}};
    for (const auto& c : cases) {
        match->flow.score1 = 1;
        match->flow.score2 = 0;
        match->clock.clock = c.clock;
        match->flow.ballOut = BallOutState::GOAL_LEFT;
        match->flow.state = MatchState::BALL_IN_NET;
        match->restartAfterGoal();
        stepSeconds(3.6f);
        EXPECT_EQ(match->flow.state, c.after) << c.clock;
        match->stopAllActions();
    }
    // The game set came 1 s after the end.
    EXPECT_EQ(match->hud.scoreBar, nullptr);
}

TEST_F(GameSceneStoppage, EachStopWhistlesStopsTheRunnersAndRestartsUnderTheWipe) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    match->flow.state = MatchState::BALL_IN_PLAY;
    match->aim.lastTouchSide = 1;
    team(1, 3)->state = PlayerState::RUNNING;
    team(2, 3)->state = PlayerState::RUNNING;
    putBall({3000, 3500});
    match->schedule(engine::selectorOf(&GameScene::updateBall));
    std::size_t before = audio.calls.size();
    // A newly scheduled ball step first runs in the second frame.
    stepFrames(2);
    const std::vector<std::string> heard = effectsSince(before);
    EXPECT_EQ(match->flow.state, MatchState::THROW_IN);
    EXPECT_EQ(countOf(heard, "sound/boo1.wav") + countOf(heard, "sound/boo2.wav"), 1);
    EXPECT_EQ(countOf(heard, "sound/whistle.WAV"), 1);
    EXPECT_EQ(team(1, 3)->state, PlayerState::READY);
    EXPECT_EQ(team(2, 3)->state, PlayerState::READY);
    EXPECT_EQ(match->ball.outSpot, engine::Vec2(3000, 3500));
    stepSeconds(0.95f);
    EXPECT_FALSE(hudShows("eff/sceneball.png"));
    stepSeconds(0.1f);
    EXPECT_TRUE(hudShows("eff/sceneball.png"));
    // The throw-in is placed under the wipe, 1.5 s after the stop.
    stepSeconds(0.4f);
    EXPECT_NE(team(2, match->aim.kickerIndex)->body->getPosition(), engine::Vec2(3000, 3500));
    stepSeconds(0.1f);
    EXPECT_EQ(team(2, match->aim.kickerIndex)->body->getPosition(), engine::Vec2(3000, 3500));
}

} // namespace
