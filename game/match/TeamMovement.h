#pragma once
// The geometry of the figures' runs during play: the point a figure aims at, the goalkeeper's
// place between the ball and its goal, and the dust a runner kicks up.
//
// Positions are points of the pitch layer (pitch units times the pitch scale). Single precision,
// one operation at a time in a fixed order (see MatchFormulas.h on why).

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vec2.h"

#include <optional>

/// Points above the body's position that a running team figure aims with: it heads for its
/// target as if standing this much higher, while arrival is measured from the body itself.
constexpr float kReferenceLift = 20.0f;

/// The offset a running figure steps along (see headingStep): (x - target x, y + 20 - target y).
engine::Vec2 offsetFromReferencePoint(const engine::Vec2& body, const engine::Vec2& target);

enum class GoalSide { Left, Right };

/// The point a goalkeeper in play runs to, to be turned into an offset with
/// offsetFromReferencePoint and stepped without the near-vertical adjustment. Nothing when the
/// ball lies behind the goal line: the keeper stands still that frame.
///
/// Out in the field the keeper keeps to the line from the goal centre to the ball, at a depth
/// that grows with the ball's distance; inside the goal area's x range it chases a ball within
/// the area's y range, and otherwise holds a fixed depth level with the ball.
///
/// `ballShadow`: the shadow's position. `ballPictureHeight`: the ball picture's unscaled content
/// height. `stadiumSize`: the stadium picture's content size in pitch units.
std::optional<engine::Vec2> keeperTarget(GoalSide goal, const engine::Vec2& ballShadow,
                                         float ballPictureHeight, float pitchScale,
                                         const engine::Size& stadiumSize);

/// True on the frames a runner kicks up a puff of dust: its animation counter c modulo its run
/// frame length n is 0 or 1 (c itself when n is 0) while c modulo 18 lies in 12..17. So a figure
/// whose n is 0 never does.
bool raisesDust(int frameCounter, int runFrameTicks);

/// Where the puff appears: 10 points behind the runner as seen from the ball and 10 up. A runner
/// level with the ball gets it on its larger-x side.
engine::Vec2 dustPuffPosition(const engine::Vec2& runner, float ballX);

/// How long the puff grows and fades: 0.25 s at time scale 1.
float dustPuffSeconds(float timeScale);
