/*
 * Checks the random set-up of a match: ball kind, intruder counts, weather, and the targets of
 * intruders and referee. Each function takes its randomness as a DrawInt, and the tests pass a
 * ScriptedDraws that returns chosen values in order and records the range of every draw, so each
 * case pins both the result and the exact draws asked for.
 */
#include "game/match/MatchConditions.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

// Lets gtest print an IntruderCounts by field in a failed comparison instead of as raw bytes.
void PrintTo(const IntruderCounts& counts, std::ostream* out) {
    *out << "drunkards " << counts.drunkards << ", cyclists " << counts.cyclists << ", dogs " << counts.dogs
         << ", wastebaskets " << counts.wastebaskets;
}

namespace {

/// Hands out chosen values in order and records the range of every draw asked for.
struct ScriptedDraws {
    explicit ScriptedDraws(std::vector<int> chosen = {}) : values(std::move(chosen)) {}

    std::vector<int> values;
    std::vector<std::pair<int, int>> ranges;

    // The range is recorded before the value is chosen, so even a draw that is one too many leaves
    // its range behind for the count checks.
    int operator()(int low, int high) {
        ranges.emplace_back(low, high);
        EXPECT_LT(ranges.size() - 1, values.size()) << "one draw too many";
        // Once the script runs out, the low bound is returned so the code under test can go on
        // after the failure is reported.
        const int value = ranges.size() <= values.size() ? values[ranges.size() - 1] : low;
        EXPECT_GE(value, low);
        EXPECT_LE(value, high);
        return value;
    }
    // Wraps a reference, not a copy, so the draws recorded through the DrawInt land in this
    // object, where the test reads them afterwards.
    DrawInt asDraw() { return std::ref(*this); }
};

constexpr float kScale = 4.0f;

// The current ball kind passed in is 2; league 0 and league 8 give 0 without a draw, and in league
// 4 draws up to 10 give 2, up to 25 give 4, and anything higher gives 0.
TEST(MatchConditions, BallKindByModeAndLeague) {
    const struct {
        MatchMode mode;
        int league;
        std::vector<int> draws;
        int kind;
    } cases[] = {
        {MatchMode::VERSUS_COMPUTER, 0, {3}, 3},
        {MatchMode::TWO_PLAYERS, 5, {4}, 4},
        {MatchMode::PVP, 0, {5}, 0},
        {MatchMode::LEAGUE, 0, {}, 0},
        {MatchMode::LEAGUE, 8, {}, 0},
        {MatchMode::LEAGUE, 1, {30}, 1},
        {MatchMode::LEAGUE, 1, {31}, 0},
        {MatchMode::LEAGUE, 3, {20}, 3},
        {MatchMode::LEAGUE, 4, {10}, 2},
        {MatchMode::LEAGUE, 4, {11}, 3},
        {MatchMode::LEAGUE, 4, {25}, 4},
        {MatchMode::LEAGUE, 4, {26}, 0},
        {MatchMode::LEAGUE, 6, {40}, 3},
        {MatchMode::LEAGUE, 7, {31}, 4},
        {MatchMode::LEAGUE, 7, {41}, 0},
        // Past the last league the ball stays as it was, without a draw.
        {MatchMode::LEAGUE, 9, {}, 2},
        {MatchMode::LEAGUE, -1, {}, 2},
    };
    for (const auto& c : cases) {
        ScriptedDraws draws(c.draws);
        EXPECT_EQ(drawBallKind(c.mode, c.league, 2, draws.asDraw()), c.kind)
            << "mode " << static_cast<int>(c.mode) << ", league " << c.league;
        // Ties the number of draws to the script, so a case whose draws are never asked for fails
        // as well.
        EXPECT_EQ(draws.ranges.size(), c.draws.size()) << "league " << c.league;
        for (const auto& range : draws.ranges) {
            // League matches draw from 1 to 100, every other mode from 1 to 10.
            EXPECT_EQ(range, (std::pair{1, c.mode == MatchMode::LEAGUE ? 100 : 10}));
        }
    }
}

// Every count comes out even: each hit adds two of a kind, so three hits for wastebaskets in
// league 1 give 6.
TEST(MatchConditions, IntrudersComeInPairs) {
    const struct {
        const char* name;
        MatchMode mode;
        int league;
        std::vector<int> draws;
        IntruderCounts counts;
    } cases[] = {
        {"exhibition, every draw misses", MatchMode::VERSUS_COMPUTER, 0, {2, 2, 2, 2, 2}, {}},
        {"exhibition, drunkards and dogs", MatchMode::PVP, 0, {1, 5, 9, 1, 3}, {2, 0, 2, 0}},
        // The fifth draw overrides the second for the same count.
        {"exhibition, both wastebasket rules", MatchMode::TWO_PLAYERS, 0, {10, 1, 10, 10, 1}, {0, 0, 0, 4}},
        {"league 0", MatchMode::LEAGUE, 0, {50}, {2, 0, 0, 0}},
        {"league 1, all three hit", MatchMode::LEAGUE, 1, {8, 3, 1}, {0, 0, 0, 6}},
        {"league 1, only the first", MatchMode::LEAGUE, 1, {8, 4, 2}, {0, 0, 0, 2}},
        {"league 2, the window's edges", MatchMode::LEAGUE, 2, {31, 80}, {0, 0, 0, 2}},
        {"league 3, below the window", MatchMode::LEAGUE, 3, {30, 30}, {0, 2, 0, 0}},
        {"league 5", MatchMode::LEAGUE, 5, {31, 70}, {0, 0, 2, 0}},
        {"league 6, rolls from above", MatchMode::LEAGUE, 6, {2, 9, 6, 8}, {2, 0, 2, 2}},
        {"league 6, a roll of 1", MatchMode::LEAGUE, 6, {1, 8, 5, 10}, {0, 0, 0, 4}},
        {"league 8, one in ten each", MatchMode::LEAGUE, 8, {10, 11, 1, 100}, {2, 2, 0, 0}},
    };
    for (const auto& c : cases) {
        ScriptedDraws draws(c.draws);
        // Counts start from zero here, so the results show only what the draws add.
        EXPECT_EQ(drawIntruders(c.mode, c.league, IntruderCounts(), draws.asDraw()), c.counts) << c.name;
        EXPECT_EQ(draws.ranges.size(), c.draws.size()) << c.name;
    }
}

// With no draws asked for, league 9 still doubles every count it is given: {1, 0, 3, 0} becomes
// {2, 0, 6, 0}.
TEST(MatchConditions, PastTheLastLeagueOnlyTheDoublingHappens) {
    ScriptedDraws draws;
    const IntruderCounts before{1, 0, 3, 0};
    EXPECT_EQ(drawIntruders(MatchMode::LEAGUE, 9, before, draws.asDraw()), (IntruderCounts{2, 0, 6, 0}));
    EXPECT_TRUE(draws.ranges.empty());
}

// With weather off nothing is drawn; otherwise stadiums 1 to 4 draw a kind from 1 to 4 and
// stadiums 5 to 8 from 3 to 6, and the draw becomes the WeatherKind directly.
TEST(MatchConditions, WeatherByStadium) {
    ScriptedDraws none;
    EXPECT_EQ(drawWeather(false, 7, none.asDraw()), WeatherKind::NONE);
    EXPECT_TRUE(none.ranges.empty());

    const struct {
        int stadium;
        int draw;
        std::pair<int, int> range;
    } cases[] = {{1, 1, {1, 4}}, {4, 4, {1, 4}}, {5, 3, {3, 6}}, {8, 6, {3, 6}}};
    for (const auto& c : cases) {
        ScriptedDraws draws({c.draw});
        EXPECT_EQ(drawWeather(true, c.stadium, draws.asDraw()), static_cast<WeatherKind>(c.draw)) << c.stadium;
        ASSERT_EQ(draws.ranges.size(), 1u);
        EXPECT_EQ(draws.ranges[0], c.range) << "stadium " << c.stadium;
    }
}

// Targets are in world points and kScale converts pitch units, so 945 × 4 and 1620 × 4 are edge
// values taken from pitch coordinates.
TEST(MatchConditions, IntruderTargetsStayOffThePitchEdges) {
    const struct {
        const char* name;
        bool touchline; ///< a drunkard, else a cyclist
        engine::Vec2 from;
        int route;
        std::vector<int> draws; ///< side (1 up, 2 down), step in pitch units
        engine::Vec2 target;
    } cases[] = {
        // The bounds are compared in world points as they stand: 2400 reaches 1600, so the step
        // is taken back; 1600 reaches it too, so the step is taken once more.
        {"drunkard beyond the bound, step taken back", true, {2000, 3600}, 1, {1, 100}, {2000, 0}},
        {"drunkard landing on the bound", true, {2000, 3600}, 2, {2, 100}, {1200, 945 * kScale}},
        {"drunkard at the low bound", true, {170, 200}, 1, {2, 30}, {170, 0}},
        {"cyclist up", false, {200, 400}, 1, {1, 30}, {1620 * kScale, 520}},
        {"cyclist past 900", false, {200, 1000}, 2, {1, 30}, {0, 1000}},
    };
    for (const auto& c : cases) {
        ScriptedDraws draws(c.draws);
        const engine::Vec2 target = c.touchline ? drawTouchlineTarget(c.from, c.route, kScale, draws.asDraw())
                                                : drawEndlineTarget(c.from, c.route, kScale, draws.asDraw());
        EXPECT_EQ(target.x, c.target.x) << c.name;
        EXPECT_EQ(target.y, c.target.y) << c.name;
        // Each target takes exactly two draws: a side from the first, then a step of 30 to 120
        // pitch units from the second.
        ASSERT_EQ(draws.ranges.size(), 2u);
        EXPECT_EQ(draws.ranges[1], (std::pair{30, 120}));
    }
}

// Sides 1 and 2 pick the sign of each offset: x moves +50 and y moves −150, which gives (3050,
// 1850) from (3000, 2000).
TEST(MatchConditions, RefereeTargetIsFiftyToAHundredAndFiftyPointsAway) {
    ScriptedDraws draws({1, 2, 50, 150});
    const engine::Vec2 target = drawRefereeTarget({3000, 2000}, draws.asDraw());
    EXPECT_EQ(target.x, 3050);
    EXPECT_EQ(target.y, 1850);
    EXPECT_EQ(draws.ranges, (std::vector<std::pair<int, int>>{{1, 2}, {1, 2}, {50, 150}, {50, 150}}));
}

} // namespace
