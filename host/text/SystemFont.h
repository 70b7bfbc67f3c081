#pragma once
// SystemFont: a named font at one pixel size, with glyphs it lacks taken per character from
// other installed fonts that have them.
//
// What it does not do on Linux: no synthetic bold or italic and no font traits from the name;
// a name picks one file's face as it is. Fallback is by coverage alone, not by the text's
// language, so a Han character shared by Chinese and Japanese takes fontconfig's preferred face.

#include "host/text/FontLookup.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <string>

namespace host {

class SystemFont {
public:
    /// The font to draw `name` with (see fontFileCandidates for the order tried; the game's own
    /// fonts are found by `findResource`), or nothing when no candidate opens or the size is not
    /// positive.
    static std::optional<SystemFont> open(const std::string& name, int pixelSize, const ResourceFinder& findResource);

    /// A glyph and the face it belongs to.
    struct Glyph {
        FT_Face face = nullptr;
        FT_UInt index = 0;
    };
    /// The named face's glyph when it has one, else another font's; when no installed font has
    /// the character, the named face's missing-glyph box (index 0).
    Glyph glyphFor(char32_t codePoint) const;

    FT_Face primaryFace() const { return primary_; }
    int pixelSize() const { return pixelSize_; }

private:
    SystemFont(FT_Face primary, int pixelSize) : primary_(primary), pixelSize_(pixelSize) {}

    FT_Face primary_;  // owned by the face cache
    int pixelSize_;
};

} // namespace host
