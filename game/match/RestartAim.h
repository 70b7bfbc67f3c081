#pragma once
// The rules an aim obeys before the ball is in play: a restart may not send the ball straight out
// of the pitch, and the hint that warns of a kick towards the kicker's own end. Points are the
// pitch layer's; comparisons are strict, so a finger level with the start point never cancels.

#include "engine/foundation/Vec2.h"
#include "game/match/MatchEnums.h"

/// True when a drag from `start` to `finger` in `state` would put the restart out of the pitch:
/// a throw-in back over its touchline (top band: finger below the start; bottom band: above), a
/// goal kick back over its end line, a corner kick out over either line of its corner. Kick-offs
/// and anything else never cancel here.
bool restartAimLeavesPitch(MatchState state, BallOutState ballOut, const engine::Vec2& start,
                           const engine::Vec2& finger);

/// True when the ball would go towards the kicking side's own end: the drag points the way the
/// side attacks (the ball flies the other way).
bool aimsAtOwnEnd(bool attacksRight, const engine::Vec2& start, const engine::Vec2& finger);
