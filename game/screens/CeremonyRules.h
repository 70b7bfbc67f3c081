#pragma once
// The league-end ceremony's rules: the point the winners chase runs clockwise around the lap
// rectangle, each winner steps towards it, the speech bubble names the next league or says the
// victory line, and a won final adds the league's prize to the gold. World units are stadium
// pixels times the ceremony's scale of 4.

#include "engine/foundation/Vec2.h"

#include <optional>

/// The lap rectangle: the target runs down its right side first, from the top right corner.
struct CeremonyLap {
    float right;
    float top;
    float left;
    float bottom;
};

/// The lap at the ceremony's world scale.
CeremonyLap ceremonyLap(float worldScale);

/// The side the target is running along: down the right side, left along the bottom, up the
/// left side, right along the top.
enum class LapSide {
    DOWN_RIGHT = 1,
    LEFT_BOTTOM = 2,
    UP_LEFT = 3,
    RIGHT_TOP = 4,
};

struct LapTarget {
    engine::Vec2 position;
    LapSide side = LapSide::DOWN_RIGHT;
};

/// Where the lap starts: the top right corner.
LapTarget lapStart(const CeremonyLap& lap);

/// One frame of the target: at a corner it turns (clockwise), then it moves 5 units along its
/// side. The sides are multiples of 5 at scale 4, so the corners are met exactly.
void stepLapTarget(LapTarget& target, const CeremonyLap& lap);

/// The direction from `from` to `to` in degrees, 0..360 (0 to the right, 90 up).
float ceremonyAngleTowards(const engine::Vec2& from, const engine::Vec2& to);

/// A winner's step for the direction `angleDegrees` at run speed `speed`: (v cos a, v sin a),
/// except that x is 0 in the bands 89 < a <= 90 and 270 <= a < 271 and twice v cos a in the
/// bands 90 < a <= 91 and 269 <= a < 270. The angle turns to radians in double precision, the
/// sine and cosine are single precision.
engine::Vec2 ceremonyStep(float angleDegrees, float speed);

/// The league the speech bubble names after winning `selectLeague`, or none for the victory
/// line: none once all nine leagues are won ("UnlockLeague" 9) or when no league follows.
std::optional<int> nextLeagueNamed(int unlockLeague, int selectLeague);

/// The saved gold after the prize of league `selectLeague` is paid: held at INT_MAX when an
/// edited or restored amount near the limit would pass it.
int goldAfterLeaguePrize(int gold, int selectLeague);
