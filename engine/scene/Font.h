#pragma once
// Font: the base of the fonts that glyph atlases are built from (TrueType, bitmap, character map).

#include "engine/foundation/Ref.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

class FontAtlas;

/// Which glyphs a TrueType atlas renders as soon as it is made; DYNAMIC renders none in advance.
enum class GlyphCollection {
    DYNAMIC = 0,
    NEHE = 1,
    ASCII = 2,
    CUSTOM = 3,
};

/// A font hands out one atlas per request and answers kerning questions for labels. Labels
/// never draw from a font directly, only from the atlas it builds.
class Font : public Ref {
public:
    /// A new atlas with one reference for the caller, or null when it cannot be built.
    virtual FontAtlas* createFontAtlas() = 0;
    /// One adjustment in pixels per UTF-16 unit of `text` (entry i applies before unit i is
    /// placed; entry 0 is 0), `count` set to the number of units. Null for an empty text.
    virtual std::unique_ptr<int[]> getKerningTable(const std::u16string& text, int& count) const = 0;
    /// The custom text when one is set, else the text of the NEHE or ASCII collection; null
    /// for DYNAMIC and CUSTOM without a text.
    virtual const char* getGlyphCollectionText() const;
    /// The line advance in pixels; 0 for fonts whose atlas knows its own line height.
    virtual int getFontMaxHeight() const { return 0; }

    /// NEHE and ASCII drop the custom text; DYNAMIC and CUSTOM take a copy of `customGlyphs`
    /// (UTF-8), or none when it is null.
    void setGlyphCollection(GlyphCollection collection, const char* customGlyphs = nullptr);
    GlyphCollection getGlyphCollection() const { return glyphCollection_; }

protected:
    Font() = default;

private:
    GlyphCollection glyphCollection_ = GlyphCollection::ASCII;
    std::optional<std::string> customGlyphs_;
};

} // namespace engine
