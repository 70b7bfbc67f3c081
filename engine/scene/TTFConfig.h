#pragma once
// TTFConfig: which TrueType font, size and rendering a label asks the atlas cache for.

#include "engine/scene/Font.h"

#include <string>

namespace engine {

/// Everything that decides which glyph atlas a TrueType label draws from.
struct TTFConfig {
    std::string fontFilePath;
    /// Points.
    int fontSize = 12;
    /// Which glyphs the atlas renders when it is made; the rest are rendered on demand.
    GlyphCollection glyphs = GlyphCollection::DYNAMIC;
    /// UTF-8 text for CUSTOM (and DYNAMIC) collections; not owned, only read while an atlas is made.
    const char* customGlyphs = nullptr;
    bool distanceFieldEnabled = false;
    /// Pixels; above 0 the glyphs get a stroked outline and no distance field.
    int outlineSize = 0;

    /// An outline always switches the distance field off: the two cannot be combined.
    TTFConfig(const std::string& filePath = "", int size = 12, GlyphCollection glyphCollection = GlyphCollection::DYNAMIC,
              const char* customGlyphCollection = nullptr, bool useDistanceField = false, int outline = 0)
        : fontFilePath(filePath), fontSize(size), glyphs(glyphCollection), customGlyphs(customGlyphCollection),
          distanceFieldEnabled(outline > 0 ? false : useDistanceField), outlineSize(outline) {}
};

} // namespace engine
