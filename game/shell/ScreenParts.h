#pragma once
// ScreenParts: the pieces the platform's own screens are drawn from: text in the system font and
// plain rectangles, in view points.

#include "engine/foundation/Color.h"
#include "engine/foundation/Geometry.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
class Node;
} // namespace engine

/// A white system-font label (lines centred on each other), anchored at `anchor`; autoreleased, null when it cannot
/// be made.
engine::Label* systemTextLabel(const std::string& text, int fontSize, const engine::Vec2& anchor);

/// Adds a plain rectangle, given by its bottom-left corner, to `parent`; false when it cannot be
/// made.
bool addSolidRect(engine::Node* parent, const engine::Rect& rect, const engine::Color3B& colour,
                  std::uint8_t opacity = 255);
