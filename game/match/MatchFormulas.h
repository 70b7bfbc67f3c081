#pragma once
// The match's formulas: a figure's statistics turned into kick strength, running speed and stun
// time, and a skin slider value turned into a skin tone.
//
// Pure and in single precision. Each function evaluates one float operation at a time in a fixed
// order, so a replayed match gives the same bits everywhere; keep float literals, and keep the
// build's floating-point contraction off (a fused multiply-add changes the last bits).

#include "engine/foundation/Color.h"

// Figure statistics. s is the figure's stamina, m its full stamina; m and s must not be 0.

/// Multiplier of a kick's launch velocity for a kicker of power p:
/// (p + 12) x (1 + s / m) / (p + 50) x 4.8, so at a fifth of full stamina 60 % of full strength.
float kickPowerFactor(float p, float s, float m);

/// The figure's step length per update for speed v: (v + 1) / (v + 100) x 2 x (s / m) x 5.
float runSpeedFactor(float v, float s, float m);

/// Update ticks a figure stays down after a knock of height h: (h + 30) x 5 x (m / s).
float knockDownTime(float h, float s, float m);

/// The same for a goalkeeper: (h + 10) x (m x 0.5 / s).
float keeperKnockDownTime(float h, float s, float m);

// Skin tone. The slider is clamped to 0..255 first (not-a-number counts as 0); the game stores
// and offers only 10..190. Each curve gives a whole number, held at 255 where it would pass it
// (red from slider 222, green from 240).

/// Green channel: -100000 / (x + 228) + 470, truncated towards zero.
float skinGreenFromSlider(float x);

/// Red channel: -10900000 / (x^3 + 67000) + 257, truncated towards zero.
float skinRedFromSlider(float x);

/// (red curve, green curve, slider) as a colour: the tint of a figure's body.
engine::Color3B skinToneFromSlider(float x);
