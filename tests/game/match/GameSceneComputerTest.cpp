// The computer's turn on the screen: the hand-over in 1P vs 2P, the shot power from its kicker's
// stats, a shot at the goal, the throw-in's forced direction, and everyone starting to run.

#include "tests/game/match/StoppageFixtures.h"

#include "game/match/Lineup.h"
#include "game/match/MatchAngles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Fixture for the computer's turn. firstOfType scans team 2 in index order and returns -1 when no
// figure has the type, which callers assert against.
class GameSceneComputer : public matchtest::StoppageHarness {
protected:
    /// Team 2's first figure of `type`.
    int firstOfType(PlayerType type) const {
        for (int i = 0; i < GameScene::kTeamSize; ++i) {
            if (match->teams.team2[i]->type == type) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(GameSceneComputer, InTwoPlayersTheTurnOnlyGoesToTheSecondPlayer) {
    openAfterKickOff(MatchMode::TWO_PLAYERS);
    // Both flags are cleared first, so the turn must set them back; describe() staying equal shows
    // that nothing else changed.
    match->aim.humanMayAim = false;
    match->ball.held = false;
    const std::string before = describe();
    match->playComputerTurn();
    EXPECT_TRUE(match->aim.humanMayAim);
    EXPECT_TRUE(match->ball.held);
    EXPECT_EQ(describe(), before);
}

TEST_F(GameSceneComputer, TheShotPowerComesFromTheKickersStats) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    match->aim.kickerIndex = kGoalkeeperIndex;
    Player* keeper = match->teams.team2[kGoalkeeperIndex];
    keeper->power = 100;
    keeper->stamina = 80;
    keeper->maxStamina = 80;
    keeper->kickDivisor = 23;
    // The expected power and the logged "AI POW" value come from power 100, full stamina (80 of
    // 80), kick divisor 23 and a distance of 1500. Stdout is captured to read that log line.
    testing::internal::CaptureStdout();
    EXPECT_NEAR(match->computeShotPower(1500.0f), 1.613046f, 5e-7);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("AI POW : 7.130456"), std::string::npos);
}

TEST_F(GameSceneComputer, AMidfielderWithNobodyAheadShootsAtTheGoal) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    const int kicker = firstOfType(PlayerType::MIDFIELDER);
    ASSERT_GE(kicker, 0);
    // Every team 2 figure goes far off to (5000, 1000), and then the kicker alone moves to (3000,
    // 2400), so nobody stands between him and the goal.
    for (Player* figure : match->teams.team2) {
        figure->body->setPosition(5000, 1000);
    }
    Player* k = match->teams.team2[kicker];
    k->body->setPosition(3000, 2400);
    match->aim.kickerIndex = kicker;
    match->flow.state = MatchState::READY;
    match->playComputerTurn();

    // Team 2 attacks the left goal in the first half.
    const engine::Rect& mouth = match->pitch.zones.goalFrames.leftMouth;
    // atan2 of the kicker minus the mouth's centre points from the goal to the kicker, and adding
    // 180 turns it to point at the goal. For example, with the mouth level with him and to his
    // left, atan2 gives 0 and the direction is 180.
    const float expected =
        std::atan2(2400 - mouth.getMidY(), 3000 - mouth.getMidX()) * kDegreesPerRadian + 180.0f;
    EXPECT_FLOAT_EQ(match->aim.kickDirection, expected);
    EXPECT_EQ(k->state, PlayerState::KICKING);
    // Kicking left, he stands to the right of the ball.
    EXPECT_LT(match->ball.shadow->getPositionX(), 3000);
    EXPECT_FALSE(k->body->isFlippedX());
    EXPECT_FALSE(match->aim.humanMayAim);
    EXPECT_EQ(match->teams.figures[GameScene::kRefereeEntry]->state, PlayerState::RUNNING);
}

TEST_F(GameSceneComputer, AThrowInFromTheBottomAlwaysGoesUpwards) {
    openAfterKickOff(MatchMode::VERSUS_COMPUTER);
    // Six rounds, each with team 2's figure at index `round` throwing in from the bottom
    // touchline. Every direction must fall in [45, 135), around 90.
    for (int round = 0; round < 6; ++round) {
        // Team 1 is reset to READY each round, so finding them all RUNNING afterwards shows that
        // this turn sent them off.
        for (Player* figure : match->teams.team1) {
            figure->state = PlayerState::READY;
        }
        match->flow.state = MatchState::THROW_IN;
        match->flow.ballOut = BallOutState::BOTTOM_TOUCHLINE;
        match->aim.kickerIndex = round;
        match->playComputerTurn();
        EXPECT_GE(match->aim.kickDirection, 45.0f);
        EXPECT_LT(match->aim.kickDirection, 135.0f);
        EXPECT_EQ(match->teams.team2[round]->state, PlayerState::THROWING_IN);
        for (Player* figure : match->teams.team1) {
            EXPECT_EQ(figure->state, PlayerState::RUNNING);
        }
        // Stops the match node's running actions before the next round starts.
        match->stopAllActions();
    }
}

} // namespace
