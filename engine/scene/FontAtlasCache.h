#pragma once
// FontAtlasCache: the glyph atlases shared by the labels that use the same font and settings.

namespace engine {

class FontAtlasCache {
public:
    /// Drops the glyph pages of every cached atlas so that they are rebuilt on next use.
    static void purgeCachedData();
};

} // namespace engine
