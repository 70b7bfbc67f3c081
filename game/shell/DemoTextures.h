#pragma once
// Textures the demo screens draw from, made from pixels so that the demo needs no image files
// beyond its buttons.

#include "engine/foundation/Color.h"

namespace engine {
class Texture2D;
}

namespace demo {

/// width x height texels of one opaque colour; autoreleased, null on failure (logged).
engine::Texture2D* solidTexture(const engine::Color3B& color, int width, int height);
/// 2 x 2 texels drawn without filtering, rows from the top: cells 2, 3, then 0, 1 of `cells`
/// (so cell 0 is bottom-left, 1 bottom-right, 2 top-left, 3 top-right); autoreleased, null on failure.
engine::Texture2D* checkerTexture(const engine::Color3B (&cells)[4]);
/// A side x side square holding an opaque disc of the colour on transparent; autoreleased,
/// null on failure.
engine::Texture2D* discTexture(const engine::Color3B& color, int side);

} // namespace demo
