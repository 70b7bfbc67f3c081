/*
 * Checks two choices of the computer side as plain functions. lineWith builds an eleven-figure
 * TeamLine with fixed position types and x positions, and each case gives the kicker's index, a
 * roll and a period, then compares the chosen target's kind and, for a player target, the
 * receiving figure's index. A goalkeeper whose team has neither forwards nor midfielders gets no
 * target at all. restartDirection gives a direction inside a range for throw-ins and corner kicks,
 * set by where the ball went out and a fraction, and nothing for other states.
 */
#include "game/match/ComputerTarget.h"

#include <gtest/gtest.h>

namespace {

using T = PlayerType;
using Kind = ComputerTarget::Kind;

/// Team 2 in period 1 (attacking the left goal, so "ahead" is a smaller x): forwards 0..1,
/// midfielders 2..5, defenders 6..9, the goalkeeper 10.
TeamLine lineWith(std::initializer_list<std::pair<int, float>> xs) {
    TeamLine line{};
    const T types[11] = {T::FORWARD,  T::FORWARD,  T::MIDFIELDER, T::MIDFIELDER, T::MIDFIELDER, T::MIDFIELDER,
                         T::DEFENDER, T::DEFENDER, T::DEFENDER,   T::DEFENDER,   T::GOALKEEPER};
    for (int i = 0; i < 11; ++i) {
        line.types[i] = types[i];
        // With everyone at 5000 only the listed figures stand ahead or behind; in period 1 ahead
        // means a smaller x.
        line.xs[i] = 5000.0f; // everyone level, so nobody is ahead of anyone
    }
    // Listed pairs override the default x; if an index repeats, the later pair wins.
    for (const auto& [index, x] : xs) {
        line.xs[index] = x;
    }
    return line;
}

struct Expect {
    Kind kind;
    // The index is checked only for player targets, so shots and no-targets leave it at 0.
    int index = 0;
};

void expectTarget(const ComputerTarget& got, Expect want, const char* what) {
    EXPECT_EQ(got.kind, want.kind) << what;
    if (want.kind == Kind::Player) {
        EXPECT_EQ(got.index, want.index) << what;
    }
}

// Rolls in these cases run from 1 to 10.
TEST(ComputerTarget, OneRuleForEachPositionType) {
    const struct {
        const char* what;
        TeamLine line;
        int kicker;
        int roll;
        int period;
        Expect want;
    } cases[] = {
        {"forward shoots on 1..8", lineWith({{0, 3000}, {1, 1000}}), 0, 8, 1, {Kind::Shoot}},
        {"forward passes to a forward ahead on 9", lineWith({{0, 3000}, {1, 1000}}), 0, 9, 1, {Kind::Player, 1}},
        {"forward with none ahead shoots on 10", lineWith({{0, 1000}, {1, 3000}}), 0, 10, 1, {Kind::Shoot}},
        {"midfielder with nobody ahead shoots", lineWith({{2, 100}}), 2, 1, 1, {Kind::Shoot}},
        {"midfielder passes to the first ahead", lineWith({{2, 3000}, {7, 2000}, {4, 1000}}), 2, 5, 1,
         {Kind::Player, 4}},
        {"midfielder shoots on 9", lineWith({{2, 3000}, {4, 1000}}), 2, 9, 1, {Kind::Shoot}},
        {"level is not ahead", lineWith({{2, 3000}, {4, 3000}}), 2, 1, 1, {Kind::Shoot}},
        {"defender: the middle of three ahead", lineWith({{1, 100}, {3, 200}, {9, 300}}), 6, 2, 1,
         {Kind::Player, 3}},
        {"defender with none ahead shoots", lineWith({{6, 100}}), 6, 8, 1, {Kind::Shoot}},
        {"defender's long pass to the farthest ahead", lineWith({{0, 5500}, {3, 1000}, {4, 2000}}), 6, 9,
         1, {Kind::Player, 3}},
        {"defender's long pass falls back to figure 0", lineWith({{6, 100}, {0, 6000}}), 6, 10, 1,
         {Kind::Player, 0}},
        {"goalkeeper to the first forward", lineWith({}), 10, 4, 1, {Kind::Player, 0}},
        {"goalkeeper to the first midfielder on 9", lineWith({}), 10, 9, 1, {Kind::Player, 2}},
        {"second half: ahead is a larger x", lineWith({{0, 1000}, {1, 1000}, {2, 3000}, {3, 1000}, {4, 1000}, {5, 4000}}), 2, 1, 2,
         {Kind::Player, 5}},
    };
    for (const auto& c : cases) {
        expectTarget(chooseComputerTarget(c.line, c.kicker, c.roll, c.period), c.want, c.what);
    }
}

TEST(ComputerTarget, AKeeperWithoutTheTypeHeWantsKeepsTheAim) {
    TeamLine line = lineWith({});
    // All ten outfield figures become defenders, so the keeper finds no forward on roll 1 and no
    // midfielder on roll 10.
    for (int i = 0; i < 10; ++i) {
        line.types[i] = T::DEFENDER;
    }
    // The result is no target, not a shot.
    EXPECT_EQ(chooseComputerTarget(line, 10, 1, 1).kind, Kind::None);
    EXPECT_EQ(chooseComputerTarget(line, 10, 10, 1).kind, Kind::None);
}

TEST(ComputerTarget, RestartsForceTheirDirections) {
    using S = MatchState;
    using O = BallOutState;
    const struct {
        S state;
        O out;
        // Picks a point in the allowed range: on the top touchline a throw-in at 0 gives 225 and
        // at 0.999 lands between 314.9 and 315, while these corner kicks give one fixed direction
        // whatever the fraction.
        double fraction;
        float low;
        float high;
    } cases[] = {
        {S::THROW_IN, O::TOP_TOUCHLINE, 0.0, 225, 225},   {S::THROW_IN, O::TOP_TOUCHLINE, 0.999, 314.9f, 315},
        {S::THROW_IN, O::BOTTOM_TOUCHLINE, 0.5, 90, 90},  {S::CORNER_KICK, O::LEFT_END_ABOVE, 0.0, 270, 270},
        {S::CORNER_KICK, O::LEFT_END_BELOW, 1.0, 90, 90}, {S::CORNER_KICK, O::RIGHT_END_ABOVE, 0.5, 235, 235},
        {S::CORNER_KICK, O::RIGHT_END_BELOW, 0.0, 90, 90},
    };
    for (const auto& c : cases) {
        const std::optional<float> direction = restartDirection(c.state, c.out, c.fraction);
        ASSERT_TRUE(direction.has_value());
        EXPECT_GE(*direction, c.low);
        EXPECT_LE(*direction, c.high);
    }
    // Goal kicks and plain play force no direction, so the optional comes back empty.
    EXPECT_FALSE(restartDirection(S::GOAL_KICK, O::LEFT_END_ABOVE, 0.5));
    EXPECT_FALSE(restartDirection(S::READY, O::NONE, 0.5));
}

} // namespace
