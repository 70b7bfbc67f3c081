#pragma once
// A stand-in for a screen that is still to be built: a scene of one plain colour, so that the
// screens leading to it arrive somewhere.

#include "engine/foundation/Color.h"

namespace engine {
class Scene;
}

/// A new autoreleased scene filled with `colour`; null when it cannot be made.
engine::Scene* placeholderScene(const engine::Color3B& colour);
