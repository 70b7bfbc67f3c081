#pragma once
// The goal frames: the posts and crossbars the ball can strike, and how it comes back.
//
// A ball inside a goal mouth higher than the crossbar always comes back: there is no way over a
// goal. Rectangles are in points of the pitch layer and include their edges.

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vec2.h"

#include <cstdint>

/// The six rectangles a ball is tested against, with the stadium's fixed places.
struct GoalFrameRects {
    engine::Rect leftUpperPost;
    engine::Rect leftLowerPost;
    engine::Rect rightUpperPost;
    engine::Rect rightLowerPost;
    engine::Rect leftMouth; ///< the crossbar above it; also where a left goal is scored
    engine::Rect rightMouth;
};

/// The goal frames of every stadium at `pitchScale`.
GoalFrameRects goalFrameRects(float pitchScale);

enum class GoalFrameHit {
    None,
    LeftUpperPost,
    LeftLowerPost,
    RightUpperPost,
    RightLowerPost,
    LeftCrossbar,
    RightCrossbar,
};

/// What the ball strikes in this step, if anything, and writes the hit's log line. A ball lower
/// than 45 x pitch scale is tested against the four posts, one higher than 42 x pitch scale
/// against the two mouths (a ball between both heights against all six), in that order; the
/// first rectangle that holds the shadow is the hit. The screen asks only while the ball is in
/// play and its checks are armed.
///
/// `ballHeight`: heightAboveGround of the ball's pose.
GoalFrameHit strikeGoalFrame(const GoalFrameRects& frames, const engine::Vec2& ballShadow,
                             float ballHeight, float pitchScale);

/// The ball coming back off a post or crossbar, whichever face it struck: x reversed, both ground
/// speeds scaled by r = u / 2^32 x 0.3 + 0.7 in [0.7, 1) for one raw 32-bit draw u (worked in
/// double precision, rounded once per speed). The vertical speed and the height stay.
engine::Vec2 reboundFromGoalFrame(const engine::Vec2& velocity, uint32_t draw);
