/*
 * Clips a window of 20 ranks either side to rank 1 and to total: rank 5 of 100 gives 1..25 (size
 * 24), rank 90 gives 70..100 (size 30).
 */
#include "game/shell/PvpSearchWindow.h"

#include <algorithm>

PvpSearchWindow pvpSearchWindow(int ownRank, int total) {
    PvpSearchWindow window;
    window.low = ownRank - kPvpSearchReach > 1 ? ownRank - kPvpSearchReach : 1;
    window.high = std::min(ownRank + kPvpSearchReach, total);
    window.size = window.high - window.low;
    return window;
}
