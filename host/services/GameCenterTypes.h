#pragma once
// GameCenterTypes: what the Game Center stand-in and its callers pass each other: players,
// scores, a score query and its answer, achievements and errors.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct GameCenterPlayer {
    std::string playerID;
    std::string alias;  // UTF-8, chosen by the player: never a format
};

/// One player's best score on a leaderboard. Values are exact 64-bit integers.
struct GameCenterScore {
    std::string leaderboardID;
    std::string playerID;
    std::string alias;
    std::int64_t value = 0;
    /// From 1 at the top; higher values rank first, ties by the earlier report.
    int rank = 0;
};

/// Which scores a load asks for: the players given, or else the ranks of the range.
struct GameCenterScoreQuery {
    static constexpr int kDefaultFirstRank = 1;
    static constexpr int kDefaultRankCount = 25;

    std::string leaderboardID;
    int firstRank = kDefaultFirstRank;  // from 1
    int rankCount = kDefaultRankCount;
    std::vector<std::string> playerIDs;  // when not empty, the range is not used
};

/// A score load's answer.
struct GameCenterScores {
    std::vector<GameCenterScore> scores;  // in rank order
    /// The local player's score on the leaderboard, wherever it ranks; none when there is none.
    std::optional<GameCenterScore> localPlayerScore;
    /// How many players have a score on the leaderboard.
    int maxRange = 0;
};

struct GameCenterError {
    enum class Code { NOT_AUTHENTICATED, NETWORK, UNKNOWN_PLAYER, FAILED, CANCELLED };
    Code code = Code::FAILED;
    std::string description;
};

/// An achievement the local player reports, complete or not.
struct GameCenterAchievement {
    std::string identifier;
    double percentComplete = 0.0;  // 0..100
    bool showsCompletionBanner = false;
};

} // namespace host
