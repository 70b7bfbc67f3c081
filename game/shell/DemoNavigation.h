#pragma once
// How the demo screens lead to each other: a button in a menu of its own, and a fade.

#include "engine/foundation/Vec2.h"

#include <string>

namespace engine {
class Node;
class Scene;
}

namespace demo {

/// Adds to `parent` a one-item menu whose button, drawn from the two image files at 1.5 times
/// their size and centred on `centre` (design points), fades to the screen `makeScreen` builds.
/// False when the button cannot be made.
bool addFadeButton(engine::Node* parent, const std::string& normalFile, const std::string& pushedFile,
                   const engine::Vec2& centre, engine::Scene* (*makeScreen)());

} // namespace demo
