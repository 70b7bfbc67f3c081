/*
 * Checks the team-movement helpers against hand-worked points: where keeperTarget places the
 * goalkeeper for a given ball, how a figure standing on its own spot steps away, and when and
 * where running figures raise dust. Ball positions in pitch units are multiplied by s before each
 * call, so every expected value is already in points.
 */
#include "game/match/Heading.h"
#include "game/match/TeamMovement.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Pitch units to points: the ball (106, 472) is passed to keeperTarget as (424, 1888).
constexpr float s = 4.0f;
const engine::Size kStadium(1620.0f, 945.0f);
/// The ball picture is 8 points high.
constexpr float kBallPicture = 8.0f;

// Three outcomes are covered: no target while the ball is past either goal line, the ball's own
// point with y raised by half the 8-point picture (4) inside the area, and a point between ball
// and goal for every other ball.
TEST(TeamMovement, KeeperTargetBetweenBallAndGoal) {
    const struct {
        const char* name;
        GoalSide goal;
        engine::Vec2 ball; // pitch units
        std::optional<engine::Vec2> target; // points
    } cases[] = {
        {"behind the left goal line", GoalSide::Left, {105.9f, 472}, std::nullopt},
        {"behind the right goal line", GoalSide::Right, {1514.1f, 472}, std::nullopt},
        // On the goal line counts as inside the area's x range: chased at the ball's middle.
        {"on the left goal line", GoalSide::Left, {106, 472}, engine::Vec2(106 * s, 472 * s + 4)},
        {"in the right area", GoalSide::Right, {1400, 300}, engine::Vec2(1400 * s, 300 * s + 4)},
        {"beside the left area", GoalSide::Left, {200, 100}, engine::Vec2(541.3432f, s * (246 + 453 * 400 / (945 * s)))},
        {"beside the right area", GoalSide::Right, {1400, 800}, engine::Vec2(5824.543f, s * (246 + 453 * 3200 / (945 * s)))},
        {"level with the left goal centre, at midfield", GoalSide::Left, {810, 472}, engine::Vec2(215 * s, 472 * s)},
        {"level with the right goal centre, at midfield", GoalSide::Right, {810, 472}, engine::Vec2(1405 * s, 472 * s)},
        {"upfield of the left goal, high", GoalSide::Left, {810, 872}, engine::Vec2(215 * s, (472 + 400 * 109.0f / 704) * s)},
    };
    for (const auto& c : cases) {
        const std::optional<engine::Vec2> target =
            keeperTarget(c.goal, c.ball * s, kBallPicture, s, kStadium);
        // An ASSERT ends the test on a mismatch, so c.target is never dereferenced when
        // keeperTarget returned nothing.
        ASSERT_EQ(target.has_value(), c.target.has_value()) << c.name;
        if (target) {
            EXPECT_NEAR(target->x, c.target->x, 0.005) << c.name;
            EXPECT_NEAR(target->y, c.target->y, 0.005) << c.name;
        }
    }
    // The goal-centre line exactly, whatever the ball's distance.
    for (float x : {330.0f, 700.0f, 1620.0f}) {
        // Each of these calls must return a target, since ->y is read without checking the
        // optional.
        EXPECT_EQ(keeperTarget(GoalSide::Left, {x * s, 472 * s}, kBallPicture, s, kStadium)->y, 472 * s) << x;
    }
}

// With the offset (0, kReferenceLift) and speed 5 the step is exactly (0, -5), so a figure on its
// spot moves along negative y with no sideways drift.
TEST(TeamMovement, AFigureOnItsSpotStepsStraightDown) {
    const engine::Vec2 spot(800, 900);
    const engine::Vec2 offset = offsetFromReferencePoint(spot, spot);
    EXPECT_EQ(offset, engine::Vec2(0, kReferenceLift));
    const HeadingStep step = headingStep(offset, 5.0f, NearVertical::Adjust);
    EXPECT_EQ(step.velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(step.velocity.y, -5.0f);
}

// Pairs of frame counter and ticks per frame; every case with 0 ticks is false, including counters
// 12 and 13, which puff with 6 ticks.
TEST(TeamMovement, DustPuffsOnTheFirstTwoTicksOfARunFrameLateInTheCycle) {
    const struct {
        int counter;
        int ticks;
        bool puff;
    } cases[] = {
        {12, 6, true},  {13, 6, true},  {14, 6, false}, {18, 6, false}, {30, 6, true},
        {31, 6, true},  {36, 6, false}, {16, 4, true},  {17, 4, true},  {20, 4, false},
        {11, 5, false}, {30, 5, true}, {12, 0, false}, {0, 0, false}, {1, 0, false}, {13, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(raisesDust(c.counter, c.ticks), c.puff) << c.counter << " mod " << c.ticks;
    }

    // The puff moves 10 away from x = 300 and 10 up in y: x 100 becomes 90, x 500 becomes 510, and
    // y 50 becomes 60 in both.
    EXPECT_EQ(dustPuffPosition({100, 50}, 300), engine::Vec2(90, 60));
    EXPECT_EQ(dustPuffPosition({500, 50}, 300), engine::Vec2(510, 60));
    // The puff's lifetime is 0.25 divided by the argument: 1 gives 0.25, 2 gives 0.125 and 0.5
    // gives 0.5.
    EXPECT_EQ(dustPuffSeconds(1.0f), 0.25f);
    EXPECT_EQ(dustPuffSeconds(2.0f), 0.125f);
    EXPECT_EQ(dustPuffSeconds(0.5f), 0.5f);
}

} // namespace
