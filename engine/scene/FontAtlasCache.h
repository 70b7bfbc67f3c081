#pragma once
// FontAtlasCache: the glyph atlases shared by the labels that use the same font and settings.

#include "engine/foundation/Vec2.h"
#include "engine/scene/Font.h"
#include "engine/scene/TTFConfig.h"

#include <string>

namespace engine {

class FontAtlas;
class Texture2D;

/// One atlas per font, size, distance-field setting and outline, shared by every holder that
/// asks for it. Each getter counts one reference for its caller, and that reference must come
/// back through releaseFontAtlas (never a plain release): the cache forgets an atlas when its
/// last holder hands it back. Main thread only.
class FontAtlasCache {
public:
    FontAtlasCache() = delete;

    // Getters: an atlas holding one reference for the caller, or null when the font cannot
    // be made (nothing is cached then).

    /// Every atlas of a file, size and outline is DYNAMIC under its key, whatever collection
    /// the config asks for. A distance-field atlas is rendered at one size for all requests
    /// and scaled by the label.
    static FontAtlas* getFontAtlasTTF(const TTFConfig& config);
    /// Keyed by the file alone: the image offset of a later request for the same file is not
    /// applied.
    static FontAtlas* getFontAtlasFNT(const std::string& fontFileName, const Vec2& imageOffset = Vec2::ZERO);
    /// A grid described by a property list ("textureFilename", "itemWidth", "itemHeight", "firstChar").
    static FontAtlas* getFontAtlasCharMap(const std::string& plistFile);
    /// A grid cut from `texture`, cells `itemWidth` x `itemHeight` points, the first cell being
    /// `startCharMap`. Keyed by the texture's GL name.
    static FontAtlas* getFontAtlasCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
    /// The same from an image file, loaded through the texture cache.
    static FontAtlas* getFontAtlasCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                          int startCharMap);

    /// Hands back one reference obtained from a getter. False, with the atlas untouched, for
    /// null or an atlas the cache does not hold.
    static bool releaseFontAtlas(FontAtlas* atlas);
    /// Has every cached atlas purge its pages (see FontAtlas::purgePages). Holders may hand
    /// atlases back and fetch new ones while this runs.
    static void purgeCachedData();

    /// The font file text, the collection ("_DYNAMIC_", "_NEHE_", "_ASCII_", "_CUSTOM_"), "df"
    /// for a distance field, then the size in decimal.
    static std::string makeAtlasKey(const std::string& fontFile, int size, GlyphCollection collection,
                                    bool distanceField);
};

} // namespace engine
