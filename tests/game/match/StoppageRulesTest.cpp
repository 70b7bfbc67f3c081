/*
 * Checks the stoppage rules on zones built for a 1620 by 945 stadium at scale 4: classifyBallStop
 * names the line the ball crossed, the restart it gets and its spot, for balls inside the world
 * and beyond it. It also checks which team scores and which restarts in each half, and which body
 * lies farthest from a spot.
 */
#include "game/match/StoppageRules.h"

#include <gtest/gtest.h>

namespace {

// Ground points in the second test are in pitch units and are multiplied by this to get world
// points.
constexpr float kScale = 4.0f;
// The crossbar's height in world points: a ball at exactly this height in a goal mouth counts as a
// goal, and one point higher is still in play.
constexpr float kBar = kCrossbarHeight * kScale;
const engine::Size kStadium(1620, 945);

TEST(StoppageRules, WhereTheBallStopsAndWhatRestartsIt) {
    const PitchZones zones = pitchZones(kScale, kStadium);
    const struct {
        engine::Vec2 ground;
        float height;
        int lastTouchSide;
        BallOutState out;
        MatchState state;
    } cases[] = {
        {{3000, 3500}, 0, 1, BallOutState::TOP_TOUCHLINE, MatchState::THROW_IN},
        {{3000, 3500}, 2000, 2, BallOutState::TOP_TOUCHLINE, MatchState::THROW_IN}, // high over the band
        {{3000, 360}, 0, 1, BallOutState::BOTTOM_TOUCHLINE, MatchState::THROW_IN},
        {{408, 3420}, 0, 1, BallOutState::TOP_TOUCHLINE, MatchState::THROW_IN},    // the band's corner
        {{6200, 2500}, 0, 2, BallOutState::RIGHT_END_ABOVE, MatchState::CORNER_KICK},
        {{6200, 2500}, 0, 1, BallOutState::RIGHT_END_ABOVE, MatchState::GOAL_KICK},
        {{6200, 1000}, 900, 2, BallOutState::RIGHT_END_BELOW, MatchState::CORNER_KICK},
        {{200, 3000}, 0, 1, BallOutState::LEFT_END_ABOVE, MatchState::CORNER_KICK},
        {{200, 1000}, 0, 2, BallOutState::LEFT_END_BELOW, MatchState::GOAL_KICK},
        {{400, 1900}, kBar, 1, BallOutState::GOAL_LEFT, MatchState::BALL_IN_NET},
        {{6100, 1900}, 0, 2, BallOutState::GOAL_RIGHT, MatchState::BALL_IN_NET},
        // Over the bar of a goal mouth: the crossbar's business, not a stop.
        {{400, 1900}, kBar + 1, 1, BallOutState::NONE, MatchState::BALL_IN_PLAY},
        // The corner squares outside every band and zone.
        {{200, 3600}, 0, 1, BallOutState::NONE, MatchState::BALL_IN_PLAY},
        {{300, 200}, 0, 1, BallOutState::NONE, MatchState::BALL_IN_PLAY},
        {{3240, 1890}, 0, 1, BallOutState::NONE, MatchState::BALL_IN_PLAY},
    };
    for (const auto& c : cases) {
        const PlayStop stop = classifyBallStop(zones, c.ground, c.height, kScale, c.lastTouchSide);
        EXPECT_EQ(stop.out, c.out) << c.ground.x << ", " << c.ground.y;
        EXPECT_EQ(stop.state, c.state) << c.ground.x << ", " << c.ground.y;
        // For a ball that stops inside the world, the restart spot is the ground point itself.
        if (stop.out != BallOutState::NONE) {
            EXPECT_EQ(stop.spot, c.ground) << c.ground.x << ", " << c.ground.y;
        }
    }
}

TEST(StoppageRules, ABallBeyondTheWorldIsOutOverTheNearestLine) {
    const PitchZones zones = pitchZones(kScale, kStadium);
    // In pitch units; the spot is the nearest point of the band or end zone named.
    const struct {
        engine::Vec2 ground;
        int lastTouchSide;
        BallOutState out;
        MatchState state;
        engine::Vec2 spot;
    } cases[] = {
        // Behind the left end, level with the goal: nearer its lower half (y up to 402) than its
        // upper (from 543).
        {{-150, 470}, 1, BallOutState::LEFT_END_BELOW, MatchState::CORNER_KICK, {0, 402}},
        {{-400, 470}, 2, BallOutState::LEFT_END_BELOW, MatchState::GOAL_KICK, {0, 402}},
        {{-150, 480}, 2, BallOutState::LEFT_END_ABOVE, MatchState::GOAL_KICK, {0, 543}},
        {{810, -600}, 1, BallOutState::BOTTOM_TOUCHLINE, MatchState::THROW_IN, {810, 0}},
        {{810, 1500}, 2, BallOutState::TOP_TOUCHLINE, MatchState::THROW_IN, {810, 955}},
        {{1700, 900}, 2, BallOutState::RIGHT_END_ABOVE, MatchState::CORNER_KICK, {1614, 855}},
        {{1700, 900}, 1, BallOutState::RIGHT_END_ABOVE, MatchState::GOAL_KICK, {1614, 855}},
        // Thrown along a touchline past the corner flag.
        {{-160, 890}, 2, BallOutState::LEFT_END_ABOVE, MatchState::GOAL_KICK, {0, 855}},
        {{1765, 60}, 1, BallOutState::RIGHT_END_BELOW, MatchState::GOAL_KICK, {1614, 90}},
        // Far beyond a corner of the world.
        {{-600, -400}, 1, BallOutState::LEFT_END_BELOW, MatchState::CORNER_KICK, {0, 90}},
        {{-0.25f, 40}, 1, BallOutState::LEFT_END_BELOW, MatchState::CORNER_KICK, {0, 90}},
    };
    for (const auto& c : cases) {
        // Both the ground point and the expected spot are scaled, so the cases read in pitch
        // units.
        const PlayStop stop = classifyBallStop(zones, c.ground * kScale, 0, kScale, c.lastTouchSide);
        EXPECT_EQ(stop.out, c.out) << c.ground.x << ", " << c.ground.y;
        EXPECT_EQ(stop.state, c.state) << c.ground.x << ", " << c.ground.y;
        EXPECT_EQ(stop.spot, c.spot * kScale) << c.ground.x << ", " << c.ground.y;
    }
    // The world's edges and the corner squares and strips inside it stop nothing.
    for (const engine::Vec2 inside : {engine::Vec2(0, 40), engine::Vec2(1620, 945), engine::Vec2(1618, 300),
                                      engine::Vec2(50, 470)}) {
        EXPECT_EQ(classifyBallStop(zones, inside * kScale, 0, kScale, 1).out, BallOutState::NONE)
            << inside.x << ", " << inside.y;
    }
}

TEST(StoppageRules, TheEndsChangeAtHalfTime) {
    // A goal at the left end counts for team 2 in the first half and for team 1 in the second, and
    // a goal at the right end the other way round.
    EXPECT_EQ(scoringTeam(BallOutState::GOAL_LEFT, 1), 2);
    EXPECT_EQ(scoringTeam(BallOutState::GOAL_RIGHT, 1), 1);
    EXPECT_EQ(scoringTeam(BallOutState::GOAL_LEFT, 2), 1);
    EXPECT_EQ(scoringTeam(BallOutState::GOAL_RIGHT, 2), 2);

    const struct {
        int side;
        int period;
        int team;
        bool fromLanding;
    } restarts[] = {{1, 1, 2, true}, {1, 2, 1, false}, {2, 1, 1, false}, {2, 2, 2, false}};
    for (const auto& r : restarts) {
        const RestartingTeam restart = restartingTeam(r.side, r.period);
        EXPECT_EQ(restart.team, r.team) << r.side << " " << r.period;
        EXPECT_EQ(restart.fromLandingSpot, r.fromLanding) << r.side << " " << r.period;
    }
}

TEST(StoppageRules, TheFarthestBodyKeepsTheLowerIndexOnATie) {
    const engine::Vec2 spot(0, 0);
    // (0, 30) and (30, 0) are both 30 away, and the lower index 1 wins; below, (3, 4) and (5, 0)
    // tie at 5, and index 0 wins.
    EXPECT_EQ(farthestFrom({{10, 0}, {0, 30}, {30, 0}, {5, 5}}, spot), 1);
    EXPECT_EQ(farthestFrom({{3, 4}, {5, 0}, {0, 1}}, spot), 0);
}

} // namespace
