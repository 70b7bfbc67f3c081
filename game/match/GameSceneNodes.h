#pragma once
// How the match screen makes its pictures and labels. The resources are the game's own and always
// there; should one be missing all the same, the screen still comes up: the picture is an empty
// sprite and the label falls back to the system font, each with one log line.

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vec2.h"

#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

/// A sprite of the whole picture; an empty sprite (size 0) when it cannot be loaded. Autoreleased.
engine::Sprite* screenPicture(const std::string& file);

/// The same for a picture of the pitch: pixel art, drawn with nearest-neighbour filtering.
engine::Sprite* pixelPicture(const std::string& file);

/// A TrueType label of `text` without fixed dimensions, aligned left and top; the system font of
/// the same size when the font file cannot be used. Autoreleased.
engine::Label* textLabel(const std::string& text, const std::string& fontFile, float fontSize);

/// The middle of the visible area.
engine::Vec2 visibleCentre(const engine::Vec2& visibleOrigin, const engine::Size& visibleSize);
