#pragma once
// Aiming: a drag away from the ball turned into the kick's direction and power and the arrow's
// look, and the tremble of the arrow at high power.
//
// Angles are degrees counter-clockwise from +x, except arrow rotations, which are the engine's
// clockwise rotation. Single precision.

#include "engine/foundation/Vec2.h"

/// A drag shorter than this (points) draws no arrow and kicks nothing.
constexpr float kAimStartDistance = 40.0f;

struct Aim {
    float dragLength;         ///< points from the start point to the finger
    float dragAngleDegrees;   ///< of the vector from the start point to the finger
    float kickDirection;      ///< drag angle + 180: the ball flies away from the drag
    float arrowRotation;      ///< 270 - drag angle: both arrows point along the kick
    float power;              ///< 1 up to 50 points, growing to 2 at 100 points and beyond
    float arrowScale;         ///< power x 0.5
    float miniArrowScale;     ///< power x 0.25
};

/// The aim of a drag from `start` to `finger`, both in the pitch layer's coordinates.
Aim aimFromDrag(const engine::Vec2& start, const engine::Vec2& finger);

/// The aiming arrow while it trembles.
struct ArrowSwing {
    float rotation;
    bool turningUp; ///< towards larger rotations
};

/// One frame of the tremble: the arrow turns by power - 1 degrees a frame between
/// base - (power - 1) and base + (power - 1), base = 270 - drag angle. At power 1 it stands still.
/// The tremble is only a picture: the kick keeps the aim's direction.
ArrowSwing swingArrow(const ArrowSwing& swing, float dragAngleDegrees, float power);
