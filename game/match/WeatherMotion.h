#pragma once
// The weather's motion: clouds drifting across the pitch and coming back at the far edge, the rain
// and fog sheets scrolling over the screen, the thunderstorm's glow running after the ball, and
// the full-pitch overlays and lightning flashes keeping to the camera.
//
// World positions are points of the pitch layer; the sheets' positions are screen points. Sizes
// named "picture" are a sprite's unscaled content size. Single precision.

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vec2.h"

/// Which way the clouds and the fog sheet drift: towards smaller x, or larger.
constexpr int kDriftTowardsLeft = 1;
constexpr int kDriftTowardsRight = 2;

/// One cloud as a frame moves it.
struct CloudMove {
    engine::Vec2 position;
    float speed;       ///< x per frame at time scale 1, signed
    float ownDrift;    ///< y per frame, whatever the time scale
    float baseHeight;  ///< the world y it had when made, and takes again when it comes back
    float pictureWidth;
};

/// The cloud after one frame: x moves by its speed times the time scale, y by the common wind
/// drift and its own drift. A cloud whose half, at the pitch scale, has left the pitch on the side
/// it drifts to comes back beyond the other edge at its base height.
engine::Vec2 stepCloud(const CloudMove& cloud, float windDrift, float timeScale, int direction,
                       float worldWidth, float pitchScale);

/// The rain sheet after one frame: down by the fall speed times the time scale, and back to the
/// screen's centre once it is 2 x picture height x |cos(angle)| below the centre.
engine::Vec2 stepRainSheet(const engine::Vec2& position, float fallSpeed, float angleDegrees, float pictureHeight,
                           float timeScale, const engine::Size& visibleSize);

/// A fog sheet after one frame: sideways by its drift times the time scale, and back to the
/// screen's centre once it has gone past -(picture width x pitch scale / 2) towards the left, or
/// past half the screen's width + picture width x pitch scale towards the right.
engine::Vec2 stepFogSheet(const engine::Vec2& position, float drift, int direction, float pictureWidth,
                          float timeScale, float pitchScale, const engine::Size& visibleSize);

/// The thunderstorm's glow after one frame: on the ball's shadow when within 10 points of it
/// (counted |dx| + |dy|); otherwise one heading step of `speed` towards it.
engine::Vec2 stepGlow(const engine::Vec2& glow, const engine::Vec2& shadow, float speed, float timeScale);

/// The place of a full-pitch overlay (sunshine, dark) that follows `followed`: the point clamped so
/// the overlay's edge never shows, that is between half its size and the world's size minus half
/// its size on each axis (for an overlay larger than the world, the smaller bound is the lower).
engine::Vec2 clampedOverlayPosition(const engine::Vec2& followed, const engine::Size& overlaySize,
                                    const engine::Size& worldSize);

/// How far the lightning flashes lean with the ball's place on the pitch: u = shadow x / world
/// width (capped at 0.9) gives u - 0.5 beyond the left tenth and -0.4 within it; v = shadow y /
/// world height (capped at 0.6) gives v - 0.5 above 0.4 and -0.1 up to it.
engine::Vec2 lightningLean(const engine::Vec2& shadow, const engine::Size& worldSize);

/// A flash's place for its base spot: (base x + lean x x picture width x 1.5 x pitch scale,
/// base y + lean y x picture height x 0.5 x pitch scale).
engine::Vec2 leanedFlashPosition(const engine::Vec2& base, const engine::Vec2& lean, const engine::Size& pictureSize,
                                 float pitchScale);
