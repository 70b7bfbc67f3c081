#pragma once
// What happens when the ball meets a running figure: a goalkeeper catches or punches it, a field
// player traps it, is knocked down by it or lets it fly over; and where a deflected ball comes
// down again. Heights are points of the pitch layer above the ground, not pitch units.

#include "engine/foundation/Vec2.h"

enum class BallContact { None, Punch, KnockDown, Catch, Trap };

/// One running figure against the ball in one step, while the ball's checks are armed.
struct ContactProbe {
    bool goalkeeper;
    bool catchBoxHit; ///< the goalkeeper's reach meets the ball's hit rectangle
    bool bodyBoxHit;
    float height;        ///< heightAboveGround of the ball
    float verticalSpeed; ///< positive while the ball rises
    bool justKicked;     ///< no bounce since the kick
};

/// A goalkeeper catches below 20 points, punches from 20 up to 70 (with his reach or his body)
/// and lets a higher ball pass. A field player never touches a ball 15 points up or higher; lower
/// down a ball still rising from the kick knocks him over, any other he traps.
BallContact ballContactOf(const ContactProbe& probe);

/// Where a punched or knocked-away ball comes down: the rising time in the kick's 0.016 s steps,
/// then shadow + 2 x (t x v x 60) on each axis.
engine::Vec2 deflectedLandingSpot(const engine::Vec2& shadow, const engine::Vec2& velocity, float verticalSpeed);
