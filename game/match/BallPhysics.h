#pragma once
// The ball's flight: one step of its motion over the ground and in the air, the stop at the end
// of a roll, the bounce, the prediction of where it comes down next, and the slow motion while it
// runs at a goal. The match screen keeps a BallMotion and the places of the ball's two sprites;
// each frame it hands both to stepBall and draws what comes back.
//
// The ball is a point on the pitch (its shadow) and a height, drawn as the ball sprite's offset
// above the shadow: the screen's y axis carries both the pitch's width and the ball's height.
// Distances are points of the pitch layer; speeds are points per step, one step a frame.
//
// Single precision, one operation at a time in a fixed order (see MatchFormulas.h on why), except
// the bounce's landing spot, which adds in double precision.

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vec2.h"

/// Which way the ball sprite turns: a ball kicked to the left turns towards smaller angles.
enum class SpinDirection : int { Left = 1, Right = 2 };

/// The ball's motion between steps: the kick sets it (launchBall), each step carries it on.
struct BallMotion {
    engine::Vec2 velocity;         ///< over the ground, per step at time scale 1
    float verticalSpeed = 0.0f;    ///< upward; applied in full whatever the time scale
    float gravityStep = 0.0f;      ///< the change of the vertical speed in the last step
    float secondsSinceKick = 0.0f; ///< not reset by a bounce, so later hops are shorter
    float spinDegrees = 0.0f;      ///< turn per step at time scale 1
    SpinDirection spinDirection = SpinDirection::Right;
    float bounceKeep = 0.8f;       ///< factor on the ground speed at a bounce
    float bounceLift = -0.6f;      ///< factor on the vertical speed at a bounce: a fall turns into a rise
    bool grounded = false;         ///< rolling
    bool justKicked = false;       ///< from the kick to the first bounce
    engine::Vec2 landingSpot;      ///< where the ball comes down next or, while it rolls, where it is
};

/// The ball's two sprites as a step reads and leaves them.
struct BallPose {
    engine::Vec2 shadow;       ///< the ball's spot on the ground
    engine::Vec2 ball;         ///< the ball sprite: the shadow's place raised by the height
    float ballRotation = 0.0f; ///< degrees, the engine's clockwise rotation
    float shadowScale = 0.0f;  ///< the pitch scale shrunk by the height
    float ballScale = 0.0f;    ///< the pitch scale grown by the height
};

/// What stays the same from step to step within a period.
struct BallConditions {
    float pitchScale;      ///< 4: every sprite of the pitch is drawn at this scale
    float rollingFriction; ///< the ball kind's factor on the ground speed per rolling step
    /// Half the ball picture's content height times the pitch scale: a ball on the ground has its
    /// sprite this far above its shadow.
    float restHeight;
};

/// What a step tells the screen beyond the new motion and pose.
struct BallStepEvents {
    /// The ball is grounded and slower than 1/30 point a step in x: it now lies still, resting on
    /// its shadow at the pitch scale. Reported on every step while it lies there.
    bool stopped = false;
    /// The ball came down and rose again (or came to roll): play the bounce sound and give the
    /// rolling animation a cycle of rollCycleSeconds.
    bool bounced = false;
    float rollCycleSeconds = 0.0f;
    /// The ball sprite where the motion (and a stop) left it, before a bounce set it back on its
    /// shadow: the camera follows this place.
    engine::Vec2 ballBeforeBounce;
};

/// One step of the ball: integration, the stop, and the bounce, in that order. `dt` is the frame
/// time (it only feeds gravity); `timeScale` scales the ground motion, the spin and gravity, never
/// the vertical speed itself. A ball kicked straight along the y axis stops as soon as it rolls:
/// only the x speed is tested.
BallStepEvents stepBall(BallMotion& motion, BallPose& pose, float dt, float timeScale,
                        const BallConditions& conditions);

/// How high the ball is above the ground: ball y - (shadow y + rest height).
float heightAboveGround(const BallPose& pose, float restHeight);

/// The seconds until a ball rising at `verticalSpeed` comes down, counted in the kick's fixed
/// steps of 0.016 s: 0 for a ball that is not rising.
float secondsUntilFall(float verticalSpeed);

/// The 10 x 10 rectangle centred on the ball sprite that figures and keeper boxes are tested with.
engine::Rect ballHitRect(const engine::Vec2& ball);

/// True when the ball runs at a goal: its hit rectangle meets that goal's keeper box (touching
/// counts) and it moves towards the goal. Only asked while the ball is in play.
bool ballRunsAtGoal(const engine::Rect& hitRect, float velocityX, const engine::Rect& leftKeeperBox,
                    const engine::Rect& rightKeeperBox);

/// The time scale for the next step and what changed.
struct SlowMotion {
    float timeScale;
    /// Just slowed to 0.5: hide the fast-forward sign, show the goal-line markers.
    bool entered = false;
    /// Just back to 1 from 0.5: hide the fast-forward sign and the goal-line markers.
    bool left = false;
};

/// A ball running at a goal slows time to 0.5 (from 1 or the fast-forward 2); anything else ends
/// the slow motion with time scale 1, not the 2 a held finger had before.
SlowMotion slowMotionFor(bool runsAtGoal, float timeScale);
