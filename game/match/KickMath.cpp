/*
 * Draws a kick's random errors and turns a kick request into the ball's launch state.
 * drawKickErrors takes the four draws, kickErrorsFromDraws maps them to degrees, and
 * rollKickErrors joins the two. launchBall adds the errors to direction and loft and fills the
 * BallMotion. Spin, spin side, the rolling animation and the up-screen flag use the request's
 * direction without error and the full power.
 */
#include "game/match/KickMath.h"

#include "game/match/MatchAngles.h"
#include "game/match/MatchFormulas.h"
#include "game/match/MatchRandom.h"

#include <cmath>

namespace {

/// Spin per unit of power, before the ball kind's factor.
constexpr float kSpinPerPower = 12.0f;
constexpr float kLaunchPerPower = 0.6f;
/// The rolling animation's frame time falls from 0.6 s at power 1 to 0.2 s at power 2.
constexpr float kRollFrameBase = 2.5f;
/// Turns the predicted fall time back into steps of velocity. The kick's spot lies twice that
/// far, a bounce's half as far (BallPhysics).
constexpr float kPredictionStepsPerSecond = 60.0f;

float signedError(float magnitude, int sign) {
    return sign == 1 ? -magnitude : magnitude;
}

} // namespace

KickErrorDraws drawKickErrors(std::mt19937& random) {
    KickErrorDraws draws{};
    draws.directionDraw = random();
    draws.loftDraw = random();
    std::uniform_int_distribution<int> sign(1, 2);
    draws.directionSign = sign(random);
    draws.loftSign = sign(random);
    return draws;
}

KickErrors kickErrorsFromDraws(const KickErrorDraws& draws, float power, float loftDegrees) {
    const float r1 = static_cast<float>(unitFraction(draws.directionDraw));
    const float r2 = static_cast<float>(unitFraction(draws.loftDraw));
    const float excess = power - 1.0f;
    KickErrors errors;
    // The direction error is r1 x (power - 1) x 10. At power 1.5 and r1 = 0.4 it is 2 degrees,
    // negative when the sign draw is 1.
    errors.directionDegrees = signedError(r1 * excess / 0.1f, draws.directionSign);
    // The loft error scales with 50 / (loft - 10). At loft 60 it is r2 x (power - 1); at loft 35
    // it is twice that.
    errors.loftDegrees = signedError(r2 * excess / ((loftDegrees - 10.0f) / 50.0f), draws.loftSign);
    return errors;
}

KickErrors rollKickErrors(std::mt19937& random, float power, float loftDegrees, bool throwIn) {
    if (power <= 1.0f) {
        return {};
    }
    // A throw-in still takes all four draws before dropping them, so the generator's later values
    // are the same as after a normal kick.
    const KickErrors errors = kickErrorsFromDraws(drawKickErrors(random), power, loftDegrees);
    return throwIn ? KickErrors{} : errors;
}

KickLaunch launchBall(const KickRequest& request, const KickerStats& kicker, const BallKind& kind) {
    const float direction = request.directionDegrees;
    float power = request.power;
    const float k = kind.kickFactor;

    KickLaunch launch{};
    BallMotion& motion = launch.motion;
    motion.spinDegrees = power * kSpinPerPower * k;
    motion.spinDirection =
        direction >= 90.0f && direction < 270.0f ? SpinDirection::Left : SpinDirection::Right;
    // This and the spin above are worked before the throw-in halving, so both keep the full power.
    launch.rollFrameSeconds = (kRollFrameBase - power) / kRollFrameBase;
    launch.rollsUpScreen = direction >= 0.0f && direction < 180.0f;
    if (request.throwIn) {
        power = power / 2.0f;
    }

    const float loft = request.loftDegrees + request.errors.loftDegrees;
    launch.loftDegrees = loft;
    const float d = radiansFromDegrees(direction + request.errors.directionDegrees);
    const float a = kLaunchPerPower * power;
    const float s = kickPowerFactor(kicker.power, kicker.stamina, kicker.maxStamina);
    // Ground speed grows and vertical speed shrinks as the loft drops below 45. Example: power
    // 1.5, s and k of 1, loft 45 and direction 0 give a = 0.9, velocity (0.9, 0) and vertical
    // speed 0.9.
    motion.velocity.x = kEvenLoftDegrees / loft * a * std::cos(d) * s * k;
    motion.velocity.y = kEvenLoftDegrees / loft * a * std::sin(d) * s * k;
    motion.verticalSpeed = loft / kEvenLoftDegrees * a * s * k;

    const float seconds = secondsUntilFall(motion.verticalSpeed);
    motion.landingSpot = {
        request.shadow.x + 2.0f * seconds * motion.velocity.x * kPredictionStepsPerSecond,
        request.shadow.y + 2.0f * seconds * motion.velocity.y * kPredictionStepsPerSecond};

    motion.secondsSinceKick = 0.0f;
    motion.gravityStep = 0.0f;
    motion.bounceKeep = kind.horizontalBounce;
    motion.bounceLift = kind.verticalBounce;
    motion.grounded = false;
    motion.justKicked = true;
    return launch;
}
