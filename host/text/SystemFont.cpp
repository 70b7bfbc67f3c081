/*
 * Opens a named font by trying fontFileCandidates in order through the face cache, and picks per
 * character which cached face has its glyph. Every face comes from openFace, so SystemFont only
 * borrows its pointers.
 */
#include "host/text/SystemFont.h"

#include "host/text/FaceCache.h"
#include "host/text/FontLookup.h"

namespace host {

std::optional<SystemFont> SystemFont::open(const std::string& name, int pixelSize,
                                           const ResourceFinder& findResource) {
    if (pixelSize <= 0) {
        return std::nullopt;
    }
    for (const FontFile& file : fontFileCandidates(name, findResource)) {
        // The first candidate that opens wins; a file that cannot be opened is skipped, and its
        // failure stays remembered in the cache.
        if (FT_Face face = openFace(file, pixelSize)) {
            return SystemFont(face, pixelSize);
        }
    }
    return std::nullopt;
}

SystemFont::Glyph SystemFont::glyphFor(char32_t codePoint) const {
    if (const FT_UInt index = FT_Get_Char_Index(primary_, codePoint)) {
        return Glyph{primary_, index};
    }
    // The fallback face is opened at the same pixel size; an empty file from the lookup makes
    // openFace return null.
    if (FT_Face fallback = openFace(findFallbackFontFile(codePoint), pixelSize_)) {
        if (const FT_UInt index = FT_Get_Char_Index(fallback, codePoint)) {
            return Glyph{fallback, index};
        }
    }
    // Index 0 is the face's missing-glyph box.
    return Glyph{primary_, 0};
}

} // namespace host
