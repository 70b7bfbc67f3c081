#pragma once
// SystemFontRenderer: draws a laid-out text into a premultiplied RGBA bitmap, filled or as an
// outline stroke, with FreeType's anti-aliased rasteriser.
//
// What it does not do on Linux: no sub-pixel (LCD) smoothing, no colour glyphs (a font with
// only bitmap glyphs, such as colour emoji, draws nothing), no gradients or patterns; strokes
// always have round joins and caps.

#include "engine/foundation/Color.h"
#include "engine/rendering/FontDefinition.h"
#include "host/text/TextLayout.h"

namespace host {

/// Borrowed pixels: rows of width x 4 bytes (R, G, B, A, colour premultiplied by alpha), the
/// top row first.
struct RgbaBitmap {
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
};

/// Where the text goes, in pixels of the bitmap: its lines start at `top` and each is aligned
/// within the `width` wide box starting at `left`. Ink outside the bitmap is cut off.
struct TextBox {
    float left = 0;
    float top = 0;
    float width = 0;
    engine::TextHAlignment alignment = engine::TextHAlignment::LEFT;
};

/// Draws the glyphs in `colour` (not premultiplied) over what the bitmap holds.
void fillText(const TextLayout& layout, const TextBox& box, engine::Color4B colour, RgbaBitmap& bitmap);

/// Draws the glyphs' outlines, a line `strokeWidth` pixels wide centred on each outline, in
/// `colour` over what the bitmap holds. Nothing for a width that is not positive.
void strokeText(const TextLayout& layout, const TextBox& box, engine::Color4B colour, float strokeWidth,
                RgbaBitmap& bitmap);

} // namespace host
