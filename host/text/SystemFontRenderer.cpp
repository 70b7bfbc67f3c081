#include "host/text/SystemFontRenderer.h"

#include "host/text/FaceCache.h"

#include <cmath>

#include FT_GLYPH_H
#include FT_STROKER_H

namespace host {

namespace {

// Outlines even where a font also carries bitmaps, so strokes and fills match; hinting only
// vertically, since glyphs sit at fractional horizontal positions.
constexpr FT_Int32 kDrawLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT;

/// a x b / 255, rounded, for bytes.
inline unsigned multiplyBytes(unsigned a, unsigned b) {
    const unsigned product = a * b + 128;
    return (product + (product >> 8)) >> 8;
}

/// Composites a glyph's coverage in the colour, source over, at the bitmap position of its
/// top-left pixel.
void blendCoverage(const FT_Bitmap& coverage, int left, int top, TextColour colour, RgbaBitmap& bitmap) {
    if (coverage.pixel_mode != FT_PIXEL_MODE_GRAY) {
        return;
    }
    for (unsigned row = 0; row < coverage.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= bitmap.height) {
            continue;
        }
        const unsigned char* source = coverage.buffer + static_cast<long>(row) * coverage.pitch;
        unsigned char* target = bitmap.pixels + static_cast<long>(y) * bitmap.width * 4;
        for (unsigned column = 0; column < coverage.width; ++column) {
            const int x = left + static_cast<int>(column);
            const unsigned alpha = multiplyBytes(source[column], colour.a);
            if (x < 0 || x >= bitmap.width || alpha == 0) {
                continue;
            }
            unsigned char* pixel = target + x * 4;
            const unsigned remaining = 255 - alpha;
            pixel[0] = static_cast<unsigned char>(multiplyBytes(colour.r, alpha) + multiplyBytes(pixel[0], remaining));
            pixel[1] = static_cast<unsigned char>(multiplyBytes(colour.g, alpha) + multiplyBytes(pixel[1], remaining));
            pixel[2] = static_cast<unsigned char>(multiplyBytes(colour.b, alpha) + multiplyBytes(pixel[2], remaining));
            pixel[3] = static_cast<unsigned char>(alpha + multiplyBytes(pixel[3], remaining));
        }
    }
}

void drawGlyph(const SystemFont::Glyph& glyph, float x, int baseline, FT_Stroker stroker, TextColour colour,
               RgbaBitmap& bitmap) {
    if (FT_Load_Glyph(glyph.face, glyph.index, kDrawLoadFlags) != 0 ||
        glyph.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return;
    }
    FT_Glyph image = nullptr;
    if (FT_Get_Glyph(glyph.face->glyph, &image) != 0) {
        return;
    }
    const float whole = std::floor(x);
    FT_Vector fraction{static_cast<FT_Pos>(std::lround((x - whole) * 64.0f)), 0};
    // On success each call frees the glyph it was given and hands back its result; on failure
    // the glyph stays as it was. Either way exactly one glyph is left to free.
    if ((stroker == nullptr || FT_Glyph_Stroke(&image, stroker, 1) == 0) &&
        FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, &fraction, 1) == 0) {
        const auto* rendered = reinterpret_cast<FT_BitmapGlyph>(image);
        blendCoverage(rendered->bitmap, static_cast<int>(whole) + rendered->left, baseline - rendered->top, colour,
                      bitmap);
    }
    FT_Done_Glyph(image);
}

void drawGlyphs(const TextLayout& layout, const TextBox& box, TextColour colour, FT_Stroker stroker,
                RgbaBitmap& bitmap) {
    float lineTop = box.top;
    for (const TextLine& line : layout.lines) {
        float left = box.left;
        if (box.alignment == TextAlignment::RIGHT) {
            left += box.width - line.width;
        } else if (box.alignment == TextAlignment::CENTER) {
            left += (box.width - line.width) / 2.0f;
        }
        const int baseline = static_cast<int>(std::lround(lineTop + line.ascent));
        for (const PlacedGlyph& placed : line.glyphs) {
            drawGlyph(placed.glyph, left + placed.x, baseline, stroker, colour, bitmap);
        }
        lineTop += line.height;
    }
}

} // namespace

void fillText(const TextLayout& layout, const TextBox& box, TextColour colour, RgbaBitmap& bitmap) {
    drawGlyphs(layout, box, colour, nullptr, bitmap);
}

void strokeText(const TextLayout& layout, const TextBox& box, TextColour colour, float strokeWidth,
                RgbaBitmap& bitmap) {
    FT_Library library = systemFontLibrary();
    FT_Stroker stroker = nullptr;
    if (strokeWidth <= 0 || library == nullptr || FT_Stroker_New(library, &stroker) != 0) {
        return;
    }
    // The stroker's radius reaches out on each side of the outline: half the line's width.
    const auto radius = static_cast<FT_Fixed>(std::lround(strokeWidth / 2.0f * 64.0f));
    FT_Stroker_Set(stroker, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    drawGlyphs(layout, box, colour, stroker, bitmap);
    FT_Stroker_Done(stroker);
}

} // namespace host
