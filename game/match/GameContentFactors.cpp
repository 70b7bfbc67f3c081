// What a figure's type and the match's ball kind do to play.
#include "game/match/GameContent.h"

namespace {

// Row t - 1 for player type t: forward, midfielder, defender, goalkeeper, referee, drunkard,
// cyclist, dog, wastebasket.
constexpr PlayerTypeStats playerTypeStats[GameContent::kPlayerTypeCount] = {
    {0.9f, 1.4f, 0.7f, 20.0f},
    {0.8f, 1.0f, 1.2f, 27.0f},
    {1.2f, 0.9f, 0.9f, 30.0f},
    {1.0f, 1.8f, 1.6f, 23.0f},
    {1.3f, 1.3f, 0.4f, 100.0f},
    {1.2f, 0.9f, 0.5f, 100.0f},
    {1.5f, 1.3f, 0.4f, 100.0f},
    {0.6f, 0.5f, 1.0f, 100.0f},
    {0.5f, 0.0f, 0.4f, 100.0f},
};

// Kinds 0..4 are drawn for a match, 5 is the ball of extra time.
constexpr BallKind ballKinds[GameContent::kBallKindCount] = {
    {1.0f, 0.8f, -0.7f, 0.99f, 1.0f},
    {0.95f, 0.9f, -0.5f, 0.99f, 1.5f},
    {1.3f, 0.4f, -0.3f, 0.8f, 0.5f},
    {0.8f, 0.7f, -0.1f, 0.997f, 3.0f},
    {0.9f, 0.9f, -0.2f, 0.992f, 2.0f},
    {1.2f, 0.9f, -0.95f, 0.99f, 1.0f},
    {1.15f, 0.6f, -0.8f, 0.98f, 0.8f},
};

} // namespace

const PlayerTypeStats& GameContent::playerTypeStats(int playerType) {
    constexpr int kFirstPlayerType = 1;
    return rowOf("playerTypeStats", ::playerTypeStats, playerType - kFirstPlayerType);
}

const BallKind& GameContent::ballKind(int kind) {
    return rowOf("ballKinds", ballKinds, kind);
}
