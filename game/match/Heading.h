#pragma once
// The heading step: the match's one rule for moving something one frame towards a target. Team
// figures, the referee, the intruders and the thunderstorm's glow all move by it.
//
// Single precision, one operation at a time in a fixed order (see MatchFormulas.h on why).

#include "engine/foundation/Vec2.h"

/// Whether a step pointing almost straight up or down has its x speed bent: doubled just past
/// the vertical (90 < a <= 91, 269 <= a < 270) and cancelled just before it (89 < a <= 90,
/// 270 <= a < 271). Goalkeepers step without it.
enum class NearVertical { Adjust, Keep };

/// One frame's step along a heading.
struct HeadingStep {
    /// atan2 of the offset plus 180: 0..360, counter-clockwise from +x, pointing at the target.
    float headingDegrees = 0.0f;
    /// Points per frame at time scale 1.
    engine::Vec2 velocity;

    /// (x + vx x timeScale, y + vy x timeScale).
    engine::Vec2 movedFrom(const engine::Vec2& position, float timeScale) const;
};

/// The heading towards a target for an offset from the target to the mover: atan2 + 180, in
/// degrees 0..360. Also the direction of the computer's kick from its kicker towards its target.
float headingDegreesOf(const engine::Vec2& offset);

/// The step for `offset`, which runs from the target to the mover (mover minus target; callers
/// add their own reference lift to the mover's y first), at `speed` points per frame. A zero
/// offset heads to 180 degrees: the mover steps towards smaller x.
HeadingStep headingStep(const engine::Vec2& offset, float speed, NearVertical nearVertical);
