#pragma once
// The camera during play: the point it keeps centred and where that puts the pitch layer, and the
// sunshine overlay's slower drift against the pitch's movement. Points of the pitch layer and of
// the screen.

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vec2.h"

/// The point the camera centres: above the ball sprite, halfway between it and its shadow, so a
/// high ball keeps its shadow in view.
engine::Vec2 cameraTargetFor(const engine::Vec2& ball, const engine::Vec2& shadow);

/// Where the pitch layer stands to centre `target` on a screen of `visibleSize`, each axis held
/// within [visible - world, 0] so no edge of the world shows; a world smaller than the screen on
/// an axis is centred on it.
engine::Vec2 pitchLayerPositionFor(const engine::Vec2& target, const engine::Size& visibleSize,
                                   const engine::Size& worldSize);

/// The sunshine overlay's unclamped position after the pitch layer moved by `layerMove`: it
/// drifts back against the move (0.93 of it in x, 0.885 in y), so the light seems far above.
engine::Vec2 sunshineDrift(const engine::Vec2& overlayPosition, const engine::Vec2& layerMove);
