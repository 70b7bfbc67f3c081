#pragma once
// PvpSearchWindow: the ranks of the team-code leaderboard an opponent is picked from: up to 20
// ranks either side of the local player's, within the leaderboard.

/// `low` and `high` are ranks from 1, both in the window; `size` is high - low, the number of
/// other players in a window that holds the local player.
struct PvpSearchWindow {
    int low = 1;
    int high = 1;
    int size = 0;
};

/// How far the window reaches either side of the own rank.
constexpr int kPvpSearchReach = 20;

/// The window around `ownRank` (0 when the local player has no score) on a leaderboard of
/// `total` players.
PvpSearchWindow pvpSearchWindow(int ownRank, int total);
