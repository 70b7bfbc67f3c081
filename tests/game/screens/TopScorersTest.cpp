/*
 * Checks pickTopScorers on eleven goal counts: in every row the first index is the highest index
 * holding the largest count, with ties and all zeros included, and each row also fixes the second
 * index.
 */
#include "game/screens/TopScorers.h"

#include <gtest/gtest.h>

namespace {

TEST(TopScorers, HighestIndexOfEachBestCountAndTheTieRule) {
    const struct {
        GoalCounts goals;
        int first;
        int second;
    } cases[] = {
        {{99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 0},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 10, 9},
        {{5, 3, 5, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 1},
        {{4, 7, 7, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 1},
        {{0, 2, 0, 0, 9, 0, 0, 1, 0, 0, 0}, 4, 1},
        {{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, 10, 9},
        {{1, 6, 2, 2, 0, 0, 0, 0, 0, 0, 0}, 1, 3},
    };
    // The second index has its own tie rule. For example, {5, 3, 5, ...} expects 2 then 1, not 2
    // then 0.
    for (const auto& c : cases) {
        const std::pair<int, int> scorers = pickTopScorers(c.goals);
        EXPECT_EQ(scorers.first, c.first);
        EXPECT_EQ(scorers.second, c.second);
    }
}

} // namespace
