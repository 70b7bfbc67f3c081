#pragma once
// FontDefinition: how a line of text is to be drawn by the system's fonts, and the alignments a
// label's text takes in its box.

#include "engine/foundation/Color.h"
#include "engine/foundation/Geometry.h"

#include <cstdint>
#include <string>

namespace engine {

enum class TextHAlignment : int {
    LEFT = 0,
    CENTER = 1,
    RIGHT = 2,
};

enum class TextVAlignment : int {
    TOP = 0,
    CENTER = 1,
    BOTTOM = 2,
};

/// The description handed to the system-font renderer. Sizes are in points; a dimension of 0
/// leaves that side unconstrained. The renderer reads no shadow settings.
struct FontDefinition {
    std::string fontName;
    int fontSize = 0;
    TextHAlignment alignment = TextHAlignment::CENTER;
    TextVAlignment vertAlignment = TextVAlignment::TOP;
    Size dimensions;
    Color3B fontFillColor = Color3B::WHITE;
    std::uint8_t fontAlpha = 255;
    bool shadowEnabled = false;
    Size shadowOffset;
    float shadowBlur = 0.0f;
    float shadowOpacity = 0.0f;
    bool strokeEnabled = false;
    Color3B strokeColor = Color3B::BLACK;
    std::uint8_t strokeAlpha = 255;
    float strokeSize = 0.0f;
};

/// The one-byte alignment code the system-font renderer takes: the vertical alignment in the
/// high nibble (1 top, 3 centre, 2 bottom), the horizontal one in the low nibble (1 left,
/// 3 centre, 2 for anything else). -1 for a vertical alignment outside the three.
int textAlignmentCode(TextHAlignment horizontal, TextVAlignment vertical);

} // namespace engine
