#pragma once
// The kick: a direction and a power turned into the ball's launch (velocity, spin, the first
// landing spot), with the random errors of a hard kick. The human's release and the computer's
// turn both end here.
//
// Single precision, one operation at a time in a fixed order (see MatchFormulas.h on why).

#include "game/match/BallPhysics.h"
#include "game/match/GameContent.h"

#include <cstdint>
#include <random>

/// The loft at which a kick goes as fast along the ground as it rises: flatter is faster and
/// lower. The computer's shot power measures its kickers' lofts against it too.
constexpr float kEvenLoftDegrees = 45.0f;

/// What a kick reads of the kicking figure.
struct KickerStats {
    float power;
    float stamina;
    float maxStamina;
    float kickDivisor; ///< the loft a kick by this figure starts with, in degrees
};

/// The random errors of a kick, in degrees.
struct KickErrors {
    float directionDegrees = 0.0f; ///< up to 10 either way at power 2
    float loftDegrees = 0.0f;      ///< smaller for a higher loft
};

/// The four draws behind the errors, in the order they are drawn.
struct KickErrorDraws {
    uint32_t directionDraw; ///< raw 32-bit draws, used as fractions of 2^32
    uint32_t loftDraw;
    int directionSign; ///< uniform in 1..2; 1 turns the error negative
    int loftSign;
};

/// Draws the four values from `random` in the kick's order.
KickErrorDraws drawKickErrors(std::mt19937& random);

/// The errors the draws give at `power` for a kick whose loft is `loftDegrees` before the kick.
KickErrors kickErrorsFromDraws(const KickErrorDraws& draws, float power, float loftDegrees);

/// The errors of one kick as the game takes them: no draw at all at power 1 or less; otherwise
/// four draws, which a throw-in makes and then discards (no error).
KickErrors rollKickErrors(std::mt19937& random, float power, float loftDegrees, bool throwIn);

struct KickRequest {
    float directionDegrees; ///< 0..360 counter-clockwise from +x, where the ball goes
    float power;            ///< 1..2 from an aim; 0.9..1.9 from the computer
    float loftDegrees;      ///< the screen's loft before this kick
    KickErrors errors;
    /// A throw-in flies as a kick of half the power; its spin and rolling animation keep the
    /// full power.
    bool throwIn;
    engine::Vec2 shadow; ///< the ball's spot on the ground at the kick
};

struct KickLaunch {
    /// Ready for the first step: velocity, spin, landing spot, the ball kind's bounce pair, the
    /// clock since the kick at 0, not grounded, just kicked.
    BallMotion motion;
    /// The loft with its error: the screen's loft takes this value for the next kick.
    float loftDegrees;
    /// Seconds per picture of the ball's six-picture rolling animation: 0.6 at power 1, 0.2 at 2.
    float rollFrameSeconds;
    /// True for 0 <= direction < 180: the rolling pictures of a ball going up the screen.
    bool rollsUpScreen;
};

/// The launch of a kick by `kicker` with a ball of `kind`.
KickLaunch launchBall(const KickRequest& request, const KickerStats& kicker, const BallKind& kind);
