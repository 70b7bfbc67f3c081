#pragma once
// The power of the computer's kicks: a distance along the pitch turned into a kick power.

#include "game/match/KickMath.h"

/// The power, in [0.9, 1.9], for the computer's kicker to send the ball `dx` points along the x
/// axis (only the x distance counts; its sign does not). Writes the log line "AI POW : %f" with
/// the raw quotient p = |dx| / f, f = kickPowerFactor x (45 / kickDivisor) x (60 / pitchScale):
/// 1.9 from p = 10, 0.9 up to p = 1, else p / 10 + 1 - 0.1 (so just above 1 the power jumps from
/// 0.9 to 1.0).
float computeShotPower(float dx, const KickerStats& kicker, float pitchScale);
