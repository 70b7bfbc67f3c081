#pragma once
// SystemFontRenderer: draws a laid-out text into a premultiplied RGBA bitmap, filled or as an
// outline stroke, with FreeType's anti-aliased rasteriser.
//
// What it does not do on Linux: no sub-pixel (LCD) smoothing, no colour glyphs (a font with
// only bitmap glyphs, such as colour emoji, draws nothing), no gradients or patterns; strokes
// always have round joins and caps.

#include "host/text/TextLayout.h"

#include <cstdint>

namespace host {

/// A colour of text, not premultiplied, with its opacity: 0..255 each.
struct TextColour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

/// Where each line lies within the box's width.
enum class TextAlignment {
    LEFT,
    CENTER,
    RIGHT,
};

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
    TextAlignment alignment = TextAlignment::LEFT;
};

/// Draws the glyphs in `colour` (not premultiplied) over what the bitmap holds.
void fillText(const TextLayout& layout, const TextBox& box, TextColour colour, RgbaBitmap& bitmap);

/// Draws the glyphs' outlines, a line `strokeWidth` pixels wide centred on each outline, in
/// `colour` over what the bitmap holds. Nothing for a width that is not positive.
void strokeText(const TextLayout& layout, const TextBox& box, TextColour colour, float strokeWidth,
                RgbaBitmap& bitmap);

} // namespace host
