#pragma once
// The pitch's fixed geometry: the fourteen rectangles the ball is tested against, the depth rule
// of everything that stands on the pitch, and the scaling of world points onto the mini-map.
//
// Rectangles are given in pitch units (pixels of the stadium picture, origin at the bottom left)
// and kept in points of the pitch layer (pitch units times the pitch scale); their edges belong
// to them. Single precision.

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vec2.h"
#include "game/match/GoalFrame.h"

struct PitchZones {
    // Where play stops for a throw-in, a goal kick or a corner.
    engine::Rect topBand; ///< over the top touchline
    engine::Rect bottomBand;
    engine::Rect leftUpperEnd; ///< over the left end line, above the goal
    engine::Rect leftLowerEnd;
    /// The right end zones are 100 wide where the left ones are 106: they end at 1614, so a ball
    /// on x 1616 lies in none of them.
    engine::Rect rightUpperEnd;
    engine::Rect rightLowerEnd;
    /// The two goal mouths (goal, or the crossbar above it) and the four posts.
    GoalFrameRects goalFrames;
    // A ball running into one of these towards its goal plays in slow motion.
    engine::Rect leftKeeperBox;
    engine::Rect rightKeeperBox;
    /// The whole stadium picture. The bands and end zones are not quite its edge: a fast ball
    /// can pass them in one step and leave it.
    engine::Rect world;
};

/// The stadium's rectangles at `pitchScale`; every stadium shares them but the world, which is
/// the stadium picture's `pitchSize` (pitch units).
PitchZones pitchZones(float pitchScale, const engine::Size& pitchSize);

/// The z-order on the pitch layer of a body whose position has world height `worldY`:
/// int(pitchHeight x pitchScale - worldY), truncated towards zero. What stands lower on the
/// screen is drawn in front. `pitchHeight` is the stadium picture's height in pitch units.
int pitchDepth(float worldY, float pitchHeight, float pitchScale);

/// Where a world point (points of the pitch layer) falls on a mini-map of `mapSize`:
/// (x / world width x map width, y / world height x map height), with (0, 0) at the map's
/// bottom-left corner. `worldSize` is the pitch in points.
engine::Vec2 miniMapPoint(const engine::Vec2& world, const engine::Size& worldSize, const engine::Size& mapSize);
