/*
 * Turns an x distance into the computer's kick power: the distance over the kicker's scaled power
 * factor, mapped to [0.9, 1.9].
 */
#include "game/match/ComputerShot.h"

#include "engine/foundation/Log.h"
#include "game/match/MatchFormulas.h"

#include <cmath>

namespace {

constexpr float kStepsPerSecond = 60.0f;
constexpr float kMinPower = 0.9f;
constexpr float kMaxPower = 1.9f;

} // namespace

float computeShotPower(float dx, const KickerStats& kicker, float pitchScale) {
    const float f = kickPowerFactor(kicker.power, kicker.stamina, kicker.maxStamina) *
                    (kEvenLoftDegrees / kicker.kickDivisor) * (kStepsPerSecond / pitchScale);
    const float p = std::fabs(dx) / f;
    engine::log("AI POW : %f", p);
    if (p >= 10.0f) {
        return kMaxPower;
    }
    if (p <= 1.0f) {
        return kMinPower;
    }
    // Example: p = 5 gives 0.5 + 1 - 0.1 = 1.4; p = 9.9 gives 1.89, just under the cap.
    return p / 10.0f + 1.0f - 0.1f;
}
