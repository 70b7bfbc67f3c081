#pragma once
// The two top scorers of the campaign team, by the goal counts of its eleven players. A new
// campaign carries them over as its players 0 and 1, and the later stories show them.

#include <array>
#include <utility>

/// "GoalCount0".."GoalCount10".
using GoalCounts = std::array<int, 11>;

/// The players (0..10) with the best and the second best count. Each is the highest player index
/// holding that count; when the two best counts are equal, the second is the first minus 1
/// (all counts 0 give 10 and 9). Logs the two indexes.
std::pair<int, int> pickTopScorers(const GoalCounts& goals);
