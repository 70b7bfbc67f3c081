#pragma once
// The rules of a stoppage that need no screen: where the ball left the field and what restart it
// gives, who scored a goal, which team restarts and from which figure, and where a kick-off is
// taken. Sides: side 1 defends the left goal in the current period (team 1 in period 1, team 2 in
// period 2), side 2 the right goal.

#include "engine/foundation/Vec2.h"
#include "game/match/MatchEnums.h"
#include "game/match/PitchGeometry.h"

#include <vector>

/// A ball in a goal mouth no higher than this many pitch units over the ground is a goal; above
/// it, it meets the crossbar.
constexpr float kCrossbarHeight = 42.0f;

/// Why play stopped, the match state that names the restart, and where the ball went out (the
/// out spot that the restart is measured from); out NONE when play goes on.
struct PlayStop {
    BallOutState out = BallOutState::NONE;
    MatchState state = MatchState::BALL_IN_PLAY;
    engine::Vec2 spot;
};

/// Bands first, then the end zones (neither tests the height: a high ball over them is out all
/// the same), then the goal mouths. An end zone gives a corner when the side that touched the
/// ball last defends that end, else a goal kick. A ball beyond the world, which no figure would
/// fetch, is out over the band or end zone nearest to it, and its spot is the nearest point of
/// that zone; elsewhere the spot is `ground`. The corner squares inside the world stop nothing.
/// `ground` is the ball's shadow and `height` how high the ball is over it, both in world points.
PlayStop classifyBallStop(const PitchZones& zones, const engine::Vec2& ground, float height, float pitchScale,
                          int lastTouchSide);

/// The team (1 or 2) that defends the left goal in `period`.
inline int leftTeam(int period) {
    return period == 2 ? 2 : 1;
}

/// The team (1 or 2) credited with a goal in the left or the right goal.
int scoringTeam(BallOutState goal, int period);

/// Which team restarts after an out, and from where the thrower or kicker is measured.
struct RestartingTeam {
    int team; ///< 1 or 2: the side that did not touch the ball last
    /// True in the one case (team 1's touch in period 1) measured from the kick's landing spot
    /// instead of the out spot.
    bool fromLandingSpot;
};

RestartingTeam restartingTeam(int lastTouchSide, int period);

/// The index of the body farthest from `reference`; a later index replaces an earlier one only
/// when strictly farther, so a tie keeps the lower index. 0 for an empty list.
int farthestFrom(const std::vector<engine::Vec2>& bodies, const engine::Vec2& reference);
