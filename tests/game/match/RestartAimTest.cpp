/*
 * Checks the two aim checks for restarts from a start of (100, 100): restartAimLeavesPitch cancels
 * a throw-in, goal kick or corner whose finger lies on the wrong side of the start for where the
 * ball went out, and aimsAtOwnEnd warns when the finger lies on the side given by the attacking
 * direction. A finger level with the start on the checked axis is allowed.
 */
#include "game/match/RestartAim.h"

#include <gtest/gtest.h>

namespace {

TEST(RestartAim, RestartsRefuseAimsThatLeaveThePitch) {
    const engine::Vec2 start(100, 100);
    using S = MatchState;
    using B = BallOutState;
    const struct {
        const char* name;
        MatchState state;
        BallOutState out;
        engine::Vec2 finger;
        bool cancels;
    } cases[] = {
        {"throw-in from the top band, finger below", S::THROW_IN, B::TOP_TOUCHLINE, {100, 99}, true},
        {"throw-in from the top band, finger above", S::THROW_IN, B::TOP_TOUCHLINE, {60, 160}, false},
        {"throw-in from the top band, level", S::THROW_IN, B::TOP_TOUCHLINE, {40, 100}, false},
        {"throw-in from the bottom band, finger above", S::THROW_IN, B::BOTTOM_TOUCHLINE, {100, 101}, true},
        {"goal kick from the left end, finger right", S::GOAL_KICK, B::LEFT_END_BELOW, {140, 100}, true},
        {"goal kick after a left goal, finger right", S::GOAL_KICK, B::GOAL_LEFT, {101, 60}, true},
        {"goal kick from the left end, finger left", S::GOAL_KICK, B::LEFT_END_ABOVE, {60, 40}, false},
        {"goal kick from the right end, finger left", S::GOAL_KICK, B::RIGHT_END_ABOVE, {99, 100}, true},
        {"corner 3, finger right", S::CORNER_KICK, B::LEFT_END_ABOVE, {101, 140}, true},
        {"corner 3, finger below", S::CORNER_KICK, B::LEFT_END_ABOVE, {60, 99}, true},
        {"corner 3, finger left and above", S::CORNER_KICK, B::LEFT_END_ABOVE, {60, 140}, false},
        {"corner 4, finger right", S::CORNER_KICK, B::LEFT_END_BELOW, {101, 60}, true},
        {"corner 4, finger above", S::CORNER_KICK, B::LEFT_END_BELOW, {60, 101}, true},
        {"corner 4, finger left and below", S::CORNER_KICK, B::LEFT_END_BELOW, {60, 60}, false},
        {"corner 5, finger left", S::CORNER_KICK, B::RIGHT_END_ABOVE, {99, 140}, true},
        {"corner 6, finger above", S::CORNER_KICK, B::RIGHT_END_BELOW, {140, 101}, true},
        {"corner 6, finger right and below", S::CORNER_KICK, B::RIGHT_END_BELOW, {140, 60}, false},
        {"kick-off never", S::READY, B::TOP_TOUCHLINE, {100, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(restartAimLeavesPitch(c.state, c.out, start, c.finger), c.cancels) << c.name;
    }
}

TEST(RestartAim, OwnEndWarningFollowsTheAttackingDirection) {
    const engine::Vec2 start(100, 100);
    // With true, a finger to the right of the start warns; with false, a finger to the left does;
    // a finger straight above or below never warns.
    EXPECT_TRUE(aimsAtOwnEnd(true, start, {101, 0}));
    EXPECT_FALSE(aimsAtOwnEnd(true, start, {99, 0}));
    EXPECT_TRUE(aimsAtOwnEnd(false, start, {99, 0}));
    EXPECT_FALSE(aimsAtOwnEnd(false, start, {100, 300}));
    EXPECT_FALSE(aimsAtOwnEnd(true, start, {100, 300}));
}

} // namespace
