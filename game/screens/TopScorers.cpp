/*
 * Picks the indexes of the best and second-best scorers from eleven goal counts, preferring the
 * highest index on a tie, and logs them.
 */
#include "game/screens/TopScorers.h"

#include "engine/foundation/Log.h"

#include <algorithm>
#include <functional>

namespace {

int lastPlayerWith(const GoalCounts& goals, int count) {
    for (int player = static_cast<int>(goals.size()) - 1; player > 0; --player) {
        if (goals[player] == count) return player;
    }
    return 0;
}

} // namespace

std::pair<int, int> pickTopScorers(const GoalCounts& goals) {
    GoalCounts sorted = goals;
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    const int first = lastPlayerWith(goals, sorted[0]);
    int second = lastPlayerWith(goals, sorted[1]);
    // Two players share the best count here, so first is at least 1. For example, 5 goals at
    // players 3 and 7 give 7 and 6.
    if (second == first) second = first - 1;
    engine::log("MAXGoal : %d %d", first, second);
    return {first, second};
}
