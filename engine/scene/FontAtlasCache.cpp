#include "engine/scene/FontAtlasCache.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Vector.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/FontAtlas.h"
#include "engine/scene/FontCharMap.h"
#include "engine/scene/FontFNT.h"
#include "engine/scene/FontFreeType.h"

#include <unordered_map>

namespace engine {

namespace {

// Distance-field atlases are all rendered at this size (in points at a content scale of 1):
// the field scales well, so one atlas serves every size.
constexpr float kDistanceFieldFontSize = 50.0f;

// The map holds no reference of its own: `holders` counts the references handed out by the
// getters and not yet handed back. It is counted here rather than read from the atlas's
// reference count because an atlas may be kept alive by others (its own purge does so while
// it posts its events), and the entry must still go when its last holder lets go.
struct CachedAtlas {
    FontAtlas* atlas = nullptr;
    int holders = 0;
};

std::unordered_map<std::string, CachedAtlas>& atlases() {
    static std::unordered_map<std::string, CachedAtlas> table;
    return table;
}

/// The cached atlas under `key` with one more reference for the caller, or null.
FontAtlas* takeCached(const std::string& key) {
    auto found = atlases().find(key);
    if (found == atlases().end()) return nullptr;
    found->second.atlas->retain();
    ++found->second.holders;
    return found->second.atlas;
}

/// Builds the font's atlas and caches it with its creation reference as the caller's.
FontAtlas* storeNew(const std::string& key, Font* font) {
    if (font == nullptr) return nullptr;
    FontAtlas* atlas = font->createFontAtlas();
    if (atlas == nullptr) return nullptr;
    atlases()[key] = CachedAtlas{atlas, 1};
    return atlas;
}

std::string charMapKey(const std::string& name, int itemWidth, int itemHeight, int startCharMap) {
    const std::string text = "name:" + name + "_" + std::to_string(itemWidth) + "_" + std::to_string(itemHeight) +
                             "_" + std::to_string(startCharMap);
    return FontAtlasCache::makeAtlasKey(text, 0, GlyphCollection::CUSTOM, false);
}

} // namespace

std::string FontAtlasCache::makeAtlasKey(const std::string& fontFile, int size, GlyphCollection collection,
                                         bool distanceField) {
    std::string key = fontFile;
    switch (collection) {
    case GlyphCollection::DYNAMIC: key += "_DYNAMIC_"; break;
    case GlyphCollection::NEHE: key += "_NEHE_"; break;
    case GlyphCollection::ASCII: key += "_ASCII_"; break;
    case GlyphCollection::CUSTOM: key += "_CUSTOM_"; break;
    }
    if (distanceField) key += "df";
    return key + std::to_string(size);
}

FontAtlas* FontAtlasCache::getFontAtlasTTF(const TTFConfig& config) {
    const bool useDistanceField = config.distanceFieldEnabled && config.outlineSize <= 0;
    const int fontSize =
        useDistanceField
            ? static_cast<int>(kDistanceFieldFontSize / Director::getInstance()->getContentScaleFactor())
            : config.fontSize;
    const std::string key = makeAtlasKey(config.fontFilePath, fontSize, GlyphCollection::DYNAMIC, useDistanceField) +
                            "_outline_" + std::to_string(config.outlineSize);
    if (FontAtlas* cached = takeCached(key)) return cached;

    // Not autoreleased: createFontAtlas takes over the creation reference.
    FontFreeType* font = FontFreeType::create(config.fontFilePath, fontSize, config.glyphs, config.customGlyphs,
                                              useDistanceField, config.outlineSize);
    return storeNew(key, font);
}

FontAtlas* FontAtlasCache::getFontAtlasFNT(const std::string& fontFileName, const Vec2& imageOffset) {
    const std::string key = makeAtlasKey(fontFileName, 0, GlyphCollection::CUSTOM, false);
    if (FontAtlas* cached = takeCached(key)) return cached;
    return storeNew(key, FontFNT::create(fontFileName, imageOffset));
}

FontAtlas* FontAtlasCache::getFontAtlasCharMap(const std::string& plistFile) {
    const std::string key = makeAtlasKey(plistFile, 0, GlyphCollection::CUSTOM, false);
    if (FontAtlas* cached = takeCached(key)) return cached;
    return storeNew(key, FontCharMap::create(plistFile));
}

FontAtlas* FontAtlasCache::getFontAtlasCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap) {
    if (texture == nullptr) return nullptr;
    const std::string key = charMapKey(std::to_string(texture->getName()), itemWidth, itemHeight, startCharMap);
    if (FontAtlas* cached = takeCached(key)) return cached;
    return storeNew(key, FontCharMap::create(texture, itemWidth, itemHeight, startCharMap));
}

FontAtlas* FontAtlasCache::getFontAtlasCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                               int startCharMap) {
    const std::string key = charMapKey(charMapFile, itemWidth, itemHeight, startCharMap);
    if (FontAtlas* cached = takeCached(key)) return cached;
    return storeNew(key, FontCharMap::create(charMapFile, itemWidth, itemHeight, startCharMap));
}

bool FontAtlasCache::releaseFontAtlas(FontAtlas* atlas) {
    if (atlas == nullptr) return false;
    auto& table = atlases();
    for (auto entry = table.begin(); entry != table.end(); ++entry) {
        if (entry->second.atlas != atlas) continue;
        if (--entry->second.holders == 0) table.erase(entry);
        atlas->release();
        return true;
    }
    return false;
}

void FontAtlasCache::purgeCachedData() {
    // Holders answer a purge by handing atlases back and fetching new ones, which changes the
    // table under the walk; the retained snapshot also keeps each atlas alive for its turn.
    Vector<FontAtlas*> snapshot;
    for (const auto& entry : atlases()) snapshot.pushBack(entry.second.atlas);
    for (FontAtlas* atlas : snapshot) atlas->purgePages();
}

} // namespace engine
