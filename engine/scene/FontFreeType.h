#pragma once
// FontFreeType: a font drawn from a TrueType file through FreeType, glyph by glyph, as plain
// coverage, coverage with a stroked outline, or a distance field.

#include "engine/foundation/Geometry.h"
#include "engine/scene/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_STROKER_H

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// The font behind every TrueType label. Its atlas asks it for glyph bitmaps one at a time and
/// has it copy them into the atlas's page buffer. File bytes are read once and shared by every
/// font made from the same path. Main thread only.
class FontFreeType : public Font {
public:
    /// Empty texels around a glyph's distance field on each side.
    static constexpr int kDistanceMapSpread = 3;

    /// A font at `fontSize` points (pixel size fontSize x the content scale factor), or null
    /// when the file cannot be read or FreeType refuses the face, its Unicode map or the size.
    /// Not autoreleased: the caller owns the one reference, and createFontAtlas gives it up.
    /// `outline` (points) > 0 adds a stroked outline around every glyph.
    static FontFreeType* create(const std::string& fontName, int fontSize, GlyphCollection glyphs,
                                const char* customGlyphs, bool distanceFieldEnabled = false, int outline = 0);
    /// Ends the FreeType library when it was started, or, while fonts still live, as soon as the
    /// last of them is destroyed; the next font starts it again.
    static void shutdownFreeType();
    ~FontFreeType() override;

    // Font.
    /// A new atlas (page 0 ready, the glyph collection's text rendered unless DYNAMIC). Gives up
    /// the caller's creation reference: the atlas keeps the font alive.
    FontAtlas* createFontAtlas() override;
    std::unique_ptr<int[]> getKerningTable(const std::u16string& text, int& count) const override;
    /// The face's line advance in pixels.
    int getFontMaxHeight() const override;
    /// The face's ascender in pixels.
    virtual int getFontAscender() const;

    /// The kerning in pixels of `second` after `first`; 0 when either has no glyph.
    int getKerning(char16_t first, char16_t second) const;
    bool isDistanceFieldEnabled() const { return distanceFieldEnabled_; }
    /// Outline thickness in pixels (points x content scale factor); 0 without outline.
    float getOutlineSize() const { return outlineSize_; }
    const std::string& getFontName() const { return fontName_; }

    // Rendering glyphs for the atlas.

    /// The glyph's coverage, `width` x `height` texels (two bytes per texel, outline then glyph,
    /// with an outline), or null for a unit without glyph or an empty one such as the space.
    /// `rect` gets the bearing x, minus the bearing y, the width and the height in pixels and
    /// `advance` the pen's move in pixels; a unit without glyph reports zeros. The bitmap
    /// belongs to the font and stays valid until the next call.
    const unsigned char* getGlyphBitmap(char16_t unit, long& width, long& height, Rect& rect, int& advance);
    /// The stroked outline's coverage, one byte per texel, with `box` set to its grid-fitted
    /// bounds (26.6); empty when the glyph has no outline or the stroke fails.
    std::vector<unsigned char> getOutlineBitmap(char16_t unit, FT_BBox& box);
    /// Writes a bitmap from getGlyphBitmap into a page buffer 512 texels square (one byte per
    /// texel, two with an outline) with its top-left corner at (x, y); a distance-field font
    /// writes the glyph's distance map instead. Texels beyond the page are not written.
    void copyGlyphToPage(unsigned char* page, int x, int y, const unsigned char* bitmap, long width,
                         long height) const;
    /// The glyph's distance field: (width + 6) x (height + 6) bytes, 128 on the edge, rising
    /// inside the glyph and falling outside it by 16 per pixel. The glyph sits three columns in
    /// from the left with its rows at the top and six empty rows below.
    static std::vector<unsigned char> makeDistanceMap(const unsigned char* bitmap, long width, long height);

private:
    FontFreeType(bool distanceFieldEnabled, int outline);
    bool loadFace(const std::string& fontName, int fontSize);
    /// Copies the slot's bitmap, whatever its pixel mode, as 8-bit coverage rows of its width.
    const unsigned char* grayscaleSlotBitmap();

    FT_Face face_ = nullptr;
    FT_Stroker stroker_ = nullptr;
    std::string fontName_;
    bool distanceFieldEnabled_ = false;
    float outlineSize_ = 0.0f;
    /// Whether this font counts as a user of its file's shared bytes.
    bool holdsFontData_ = false;
    /// The last glyph's bitmap when the slot's own cannot be handed out as it is.
    std::vector<unsigned char> glyphBuffer_;
};

} // namespace engine
