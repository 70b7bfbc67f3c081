// One frame of the figures' movement on the screen: field players and their spots, the
// goalkeeper's line, dust, the referee, and intruders that cross out and come back.

#include "tests/game/match/KickFixtures.h"

#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

namespace {

using matchtest::KickHarness;

// Each test opens a kick-off, forces READY and then calls updateTeams directly, so positions can
// be compared before and after one movement step; the helpers pick a team-1 runner and read its
// first home spot.
class MatchMovement : public KickHarness {
protected:
    /// A frame of movement while no side has the turn to change who runs: only the figures a
    /// test sets running move.
    void open(unsigned seed = 0) {
        // A seed of 0 keeps the unseeded kick-off; the intruder tests pass 16 and 18 to get a
        // match that brings cyclists or drunkards.
        if (seed == 0) {
            openKickOff();
        } else {
            openKickOffSeeded(seed);
        }
        match->flow.state = MatchState::READY;
    }

    // One direct updateTeams call per check, with no frame stepped, so a test reads the figures
    // right after a single movement step.
    void moveOnce() { match->updateTeams(0); }

    /// A field player of team 1 whose zone does not reach the ball in the far top-right corner.
    Player* homeRunner() {
        // The ball goes to the far top-right corner, and READY is set again after placing it, as
        // the goalkeeper test also does, so the movement step runs in the state open() chose.
        placeBall({6400, 3700}, 0);
        match->flow.state = MatchState::READY;
        for (int i = 0; i < GameScene::kFieldPlayers; ++i) {
            // Only square [0][2] of each zone is tested against the ball's hit rectangle; the
            // first team-1 field player, in index order, whose square misses it is taken.
            if (!match->teams.zones1[i].squares[0][2].intersectsRect(match->ball.hitRect)) {
                return match->teams.team1[i];
            }
        }
        // ADD_FAILURE marks the test failed without stopping it, and player 0 is returned so the
        // caller still has a figure to move.
        ADD_FAILURE() << "every zone reaches the corner";
        return match->teams.team1[0];
    }

    // Looked up by the figure's index in zones1, so it fits only team-1 figures; the first home
    // spot is the one the tests treat as the target.
    engine::Vec2 homeOf(const Player* figure) const { return match->teams.zones1[figure->index].homeSpots[0]; }

    // Dust puffs are added to the pitch layer, so a change in this count is the number of puffs
    // made or faded.
    int pitchChildren() const { return static_cast<int>(match->screen.pitchLayer->getChildrenCount()); }
};

TEST_F(MatchMovement, AFieldPlayerStepsAlongItsHeadingToItsSpot) {
    open();
    Player* runner = homeRunner();
    const engine::Vec2 home = homeOf(runner);
    // Offsets are taken from 20 points above the body.
    const float bent = 2 * 5 * std::cos(269.5f * 3.14159265f / 180);
    const struct {
        const char* name;
        engine::Vec2 offset;
        engine::Vec2 move;
    } cases[] = {
        {"offset (40, 0)", {40, 0}, {-5, 0}},
        {"offset (0, -30)", {0, -30}, {0, 5}},
        {"heading 269.5", {100 * std::cos(89.5f * 3.14159265f / 180), 100 * std::sin(89.5f * 3.14159265f / 180)},
         {bent, -5}},
        {"heading 270.5", {100 * std::cos(90.5f * 3.14159265f / 180), 100 * std::sin(90.5f * 3.14159265f / 180)},
         {0, -5}},
    };
    for (const auto& c : cases) {
        runner->setState(PlayerState::RUNNING);
        runner->runSpeed = 5;
        // The body sits 20 below home+offset, so the aim point 20 above it lies exactly offset
        // away from home; with (0, -30) the aim is 30 below home and the step is 5 upwards.
        const engine::Vec2 body(home.x + c.offset.x, home.y + c.offset.y - 20);
        runner->body->setPosition(body);
        moveOnce();
        const engine::Vec2 moved = runner->body->getPosition() - body;
        EXPECT_NEAR(moved.x, c.move.x, 2e-4) << c.name;
        // Y is checked more loosely: along heading 269.5 the y part of a step of 5 is
        // 5·sin(269.5°), about -4.9998, which the case lists as -5.
        EXPECT_NEAR(moved.y, c.move.y, 2e-3) << c.name;
        EXPECT_EQ(runner->state, PlayerState::RUNNING) << c.name;
    }
    // Keeps the 269.5 case meaningful: its sideways step of about -0.087 is far outside the 2e-4
    // tolerance, while the 270.5 case expects no sideways step at all.
    EXPECT_LT(bent, -0.08f);
}

TEST_F(MatchMovement, ArrivalIsMeasuredFromTheBodyWhileTheAimIsTwentyPointsAbove) {
    open();
    Player* runner = homeRunner();
    const engine::Vec2 home = homeOf(runner);
    const struct {
        float runSpeed;
        PlayerState after;
    } cases[] = {{5, PlayerState::RUNNING}, {1.5f, PlayerState::READY}};
    for (const auto& c : cases) {
        // Standing on its spot it still heads for the point 20 below and steps down.
        runner->setState(PlayerState::RUNNING);
        runner->runSpeed = c.runSpeed;
        // Both cases start with the body on its spot and the aim 20 above it, so the step goes
        // straight down by runSpeed.
        runner->body->setPosition(home);
        moveOnce();
        EXPECT_NEAR(runner->body->getPositionY(), home.y - c.runSpeed, 1e-3) << c.runSpeed;
        EXPECT_EQ(runner->body->getPositionX(), home.x) << c.runSpeed;
        // Only the speed differs: after a step of 5 the figure is still RUNNING, after 1.5 it is
        // READY, so the arrival check sees a distance from the body lying between 1.5 and 5.
        EXPECT_EQ(runner->state, c.after) << c.runSpeed;
    }
}

TEST_F(MatchMovement, AGoalkeeperKeepsToTheLineFromHisGoalToTheBall) {
    open();
    Player* keeper = match->teams.team1[10];
    placeBall({3000, 472 * 4}, 0);
    match->flow.state = MatchState::READY;
    keeper->setState(PlayerState::RUNNING);
    keeper->runSpeed = 5;
    // The keeper's line follows the ball's x as 4·(106 + 218·x/6480); for x = 3000 that is 4·(106
    // + 100.93), about 827.7.
    const float depth = 4 * (106 + 218 * 3000 / (1620.0f * 4));
    // Placed 40 right of that line and 20 below the ball's y, so the aim point 20 above the body
    // is level with the ball and the step of 5 goes straight left.
    keeper->body->setPosition(depth + 40, 472 * 4 - 20);
    moveOnce();
    EXPECT_NEAR(keeper->body->getPositionX(), depth + 35, 1e-3);
    EXPECT_NEAR(keeper->body->getPositionY(), 472 * 4 - 20, 1e-3);

    // Behind his goal line he waits.
    placeBall({300, 1800}, 0);
    match->flow.state = MatchState::READY;
    const engine::Vec2 before = keeper->body->getPosition();
    moveOnce();
    // The ball at x 300 lies left of the line's value for it, 4·(106 + 218·300/6480), about 464;
    // the keeper neither moves nor leaves RUNNING.
    EXPECT_EQ(keeper->body->getPosition(), before);
    EXPECT_EQ(keeper->state, PlayerState::RUNNING);
}

TEST_F(MatchMovement, RunnersKickUpDustThatFadesFasterInFastForward) {
    open();
    Player* runner = homeRunner();
    const struct {
        int counter;
        int ticks;
        bool puff;
    } cases[] = {{12, 6, true}, {13, 6, true}, {14, 6, false}, {18, 6, false}, {12, 0, false}};
    for (const auto& c : cases) {
        runner->setState(PlayerState::RUNNING);
        runner->frameCounter = c.counter;
        runner->runFrameTicks = c.ticks;
        const int before = pitchChildren();
        moveOnce();
        EXPECT_EQ(pitchChildren(), before + (c.puff ? 1 : 0)) << c.counter << " mod " << c.ticks;
    }

    // Half a second passes first so the table's older puffs are gone before the count is taken;
    // their fading in the next ten frames would otherwise drop the count below before.
    stepSeconds(0.5f);
    match->flow.timeScale = 2.0f;
    runner->setState(PlayerState::RUNNING);
    runner->frameCounter = 12;
    runner->runFrameTicks = 6;
    const int before = pitchChildren();
    moveOnce();
    ASSERT_EQ(pitchChildren(), before + 1);
    // 0.125 s at time scale 2.
    stepFrames(6);
    EXPECT_EQ(pitchChildren(), before + 1);
    // At time scale 2 the puff made above is still there after six frames and gone after ten, so
    // its fade ends within frames seven to ten.
    stepFrames(4);
    EXPECT_EQ(pitchChildren(), before);
}

TEST_F(MatchMovement, TheRefereeStopsWithinTwentyPointsOfHisTarget) {
    open();
    // The referee is found at kRefereeEntry in the figures list.
    Player* referee = match->teams.figures[GameScene::kRefereeEntry];
    const struct {
        float distance;
        bool stops;
    } cases[] = {{19.5f, true}, {20.5f, false}};
    for (const auto& c : cases) {
        referee->setState(PlayerState::RUNNING);
        const engine::Vec2 body = referee->body->getPosition();
        // The target lies straight to the right at 19.5 or 20.5 points, one on each side of the
        // 20-point stop radius.
        match->teams.refereeTarget = body + engine::Vec2(c.distance, 0);
        // Keep the end of the run from standing him.
        match->flow.state = MatchState::BALL_IN_PLAY;
        match->ball.held = true;
        moveOnce();
        // At 19.5 he is READY without taking a step; at 20.5 he steps and stays out of READY.
        EXPECT_EQ(referee->state == PlayerState::READY, c.stops) << c.distance;
        EXPECT_EQ(referee->body->getPosition() == body, c.stops) << c.distance;
    }
}

TEST_F(MatchMovement, AfterAGoalTheScorerRunsToHisKeeperAndTheRestToTheScorer) {
    open();
    // The scorer is named through aim.kickerIndex; only the scorer and one mate are set
    // CELEBRATING.
    match->aim.kickerIndex = 5;
    Player* scorer = match->teams.team1[5];
    Player* mate = match->teams.team1[2];
    const Player* keeper = match->teams.team1[10];
    for (Player* figure : {scorer, mate}) {
        figure->setState(PlayerState::CELEBRATING);
    }
    const auto gap = [](const Player* a, const Player* b) { return a->body->getPosition().distance(b->body->getPosition()); };
    const float scorerGap = gap(scorer, keeper);
    // The mate moves first (index order), towards where the scorer stands then.
    const engine::Vec2 scorerBefore = scorer->body->getPosition();
    const float mateGap = mate->body->getPosition().distance(scorerBefore);
    moveOnce();
    // Each gap should shrink by about one runSpeed when the step points at its target; 0.5 points
    // of slack are allowed.
    EXPECT_NEAR(gap(scorer, keeper), scorerGap - scorer->runSpeed, 0.5f);
    EXPECT_NEAR(mate->body->getPosition().distance(scorerBefore), mateGap - mate->runSpeed, 0.5f);
    // Each turns to whom he runs to: an unflipped figure faces towards smaller x.
    EXPECT_EQ(scorer->body->isFlippedX(), scorer->body->getPositionX() <= keeper->body->getPositionX());
    // Running to the keeper leaves the scorer CELEBRATING.
    EXPECT_EQ(scorer->state, PlayerState::CELEBRATING);
}

// A separate fixture name only; each case opens its own seeded match inside the loop.
class MatchIntruders : public MatchMovement {};

TEST_F(MatchIntruders, CrossersComeBackInTheFrameTheyLeave) {
    const struct {
        unsigned seed;
        bool cyclists;
    } cases[] = {{16, true}, {18, false}};
    for (const auto& c : cases) {
        open(c.seed);
        const std::vector<Player*>& crossers = c.cyclists ? match->teams.cyclists : match->teams.drunkards;
        // Stops the case with the seed in the message when the opened match has no crosser of the
        // wanted kind, since the rest of the case needs one.
        ASSERT_FALSE(crossers.empty()) << "seed " << c.seed << " brings none now";
        Player* crosser = crossers[0];
        crosser->setState(PlayerState::RUNNING);
        crosser->intruderRoute = 1;
        // One step from leaving: cyclists of route 1 leave at the right end, drunkards at the bottom.
        const engine::Vec2 edge = c.cyclists ? engine::Vec2(1620 * 4 - 1, 2000) : engine::Vec2(2000, 1);
        crosser->body->setPosition(edge);
        // A target past the edge, so the single step heads out across that edge.
        crosser->intruderTarget = c.cyclists ? engine::Vec2(7000, 2000) : engine::Vec2(2000, -500);
        const float speed = crosser->runSpeed;
        const engine::Vec2 target = crosser->intruderTarget;
        match->flow.state = MatchState::BALL_IN_PLAY;
        match->ball.held = true;
        moveOnce();
        const engine::Vec2 entered = crosser->body->getPosition();
        if (c.cyclists) {
            // Re-entry puts a cyclist at x 200 or 6400 with y between 1000 and 2800, and route 1
            // goes with the x 200 side.
            EXPECT_TRUE(entered.x == 50 * 4 || entered.x == 1600 * 4) << entered.x;
            EXPECT_GE(entered.y, 250 * 4);
            EXPECT_LE(entered.y, 700 * 4);
            EXPECT_EQ(crosser->intruderRoute, entered.x == 50 * 4 ? 1 : 2);
        } else {
            // Drunkards come back at y 3600 or 200 with x from 1600 to 4800, taking route 1 when
            // they enter at y 3600.
            EXPECT_TRUE(entered.y == 900 * 4 || entered.y == 50 * 4) << entered.y;
            EXPECT_GE(entered.x, 400 * 4);
            EXPECT_LE(entered.x, 1200 * 4);
            EXPECT_EQ(crosser->intruderRoute, entered.y == 900 * 4 ? 1 : 2);
        }
        // The speed is drawn again within 20 percent either side of the old one and must differ
        // from it; the target is drawn again too.
        EXPECT_NE(crosser->runSpeed, speed);
        EXPECT_GE(crosser->runSpeed, speed * 0.8f);
        EXPECT_LT(crosser->runSpeed, speed * 1.2f);
        EXPECT_NE(crosser->intruderTarget, target);
        // The draw order follows the new y through pitchDepth with 945 and 4.
        EXPECT_EQ(crosser->body->getLocalZOrder(), pitchDepth(entered.y, 945, 4));
        // Closed so the next seed can open a fresh match.
        closeMatch();
    }
}

} // namespace
