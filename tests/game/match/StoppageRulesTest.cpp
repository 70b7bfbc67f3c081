#include "game/match/StoppageRules.h"

#include <gtest/gtest.h>

namespace {

constexpr float kScale = 4.0f;
constexpr float kBar = kCrossbarHeight * kScale;

TEST(StoppageRules, WhereTheBallStopsAndWhatRestartsIt) {
    const PitchZones zones = pitchZones(kScale);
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
    }
}

TEST(StoppageRules, TheEndsChangeAtHalfTime) {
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
    EXPECT_EQ(farthestFrom({{10, 0}, {0, 30}, {30, 0}, {5, 5}}, spot), 1);
    EXPECT_EQ(farthestFrom({{3, 4}, {5, 0}, {0, 1}}, spot), 0);
}

} // namespace
