/*
 * Loads bitmap-font descriptions through a process-wide cache of configurations and turns one into
 * a FontFNT that retains it. create checks that the page image loads before making the font.
 * createFontAtlas converts each character entry from pixels to points, shifts it by the image
 * offset, and registers the page image as page 0. Kerning reads the description's pair table,
 * keyed by both UTF-16 units packed into one 32-bit value.
 */
#include "engine/scene/FontFNT.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Map.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/FontAtlas.h"

#include <new>

namespace engine {

namespace {

using ConfigurationCache = Map<std::string, BMFontConfiguration*>;

/// Created on first use; the purge deletes it.
std::unique_ptr<ConfigurationCache>& configurationCache() {
    // A function-local static, so the cache exists only once first asked for; purgeCachedData
    // resets it and the next load recreates it.
    static std::unique_ptr<ConfigurationCache> cache;
    return cache;
}

Texture2D* loadPageImage(const BMFontConfiguration& configuration) {
    // Resolves the description's page image through the texture cache; used both to check it at
    // creation and to fetch it for the atlas.
    return Director::getInstance()->getTextureCache()->addImage(configuration.getAtlasName());
}

} // namespace

BMFontConfiguration* loadBMFontConfiguration(const std::string& fntFile) {
    auto& cache = configurationCache();
    if (!cache) cache = std::make_unique<ConfigurationCache>();
    // A null from the lookup means the path is not cached yet; differently spelled paths to one
    // file get separate entries.
    BMFontConfiguration* configuration = cache->at(fntFile);
    if (configuration != nullptr) return configuration;
    configuration = BMFontConfiguration::create(fntFile);
    // A failed read is not cached, so the next call reads the file again.
    if (configuration != nullptr) cache->insert(fntFile, configuration);
    return configuration;
}

void FontFNT::purgeCachedData() { configurationCache().reset(); }

FontFNT* FontFNT::create(const std::string& fntFile, const Vec2& imageOffset) {
    BMFontConfiguration* configuration = loadBMFontConfiguration(fntFile);
    if (configuration == nullptr) return nullptr;
    // The texture returned is not kept here; only whether it loads is checked.
    if (loadPageImage(*configuration) == nullptr) {
        logError("FontFNT: page image '%s' of %s does not load", configuration->getAtlasName().c_str(),
                 fntFile.c_str());
        return nullptr;
    }
    auto* font = new (std::nothrow) FontFNT(configuration, imageOffset);
    if (font != nullptr) font->autorelease();
    return font;
}

FontFNT::FontFNT(BMFontConfiguration* configuration, const Vec2& imageOffset)
    : configuration_(configuration),
      imageOffset_(imageOffset / Director::getInstance()->getContentScaleFactor()) {
    // Paired with the release in the destructor, so the configuration outlives a purge of the
    // cache while this font lives.
    configuration_->retain();
}

FontFNT::~FontFNT() { configuration_->release(); }

FontAtlas* FontFNT::createFontAtlas() {
    const BMFontConfiguration::CharacterSet* characters = configuration_->getCharacterSet();
    // A zero common height would leave the atlas with no line height, so it is refused along with
    // a missing or empty character set.
    if (configuration_->getCharacterTable() == nullptr || characters == nullptr || characters->empty() ||
        configuration_->getCommonHeight() == 0) {
        logError("FontFNT: no atlas for page image '%s': %zu characters, line height %d",
                 configuration_->getAtlasName().c_str(), characters ? characters->size() : 0,
                 configuration_->getCommonHeight());
        return nullptr;
    }
    auto* atlas = new (std::nothrow) FontAtlas(*this);
    if (atlas == nullptr) return nullptr;
    atlas->setLineHeight(static_cast<float>(configuration_->getCommonHeight()));

    // The description measures in image pixels; atlas rectangles are in points.
    const float scale = Director::getInstance()->getContentScaleFactor();
    const BMFontCharEntry* entry = nullptr;
    const BMFontCharEntry* next = nullptr;
    // Visits every entry of the character hash table; `next` is taken before each step.
    HASH_ITER(hh, configuration_->getCharacterTable(), entry, next) {
        const BMFontChar& character = entry->fontDef;
        LetterDefinition letter;
        letter.letter = static_cast<char16_t>(character.id);
        // Example: x 64 pixels at scale 2 with imageOffset_ (5, 0) gives U 37 points. Offsets and
        // advance stay in pixels, unscaled.
        letter.U = character.x / scale + imageOffset_.x;
        letter.V = character.y / scale + imageOffset_.y;
        letter.width = character.width / scale;
        letter.height = character.height / scale;
        letter.offsetX = character.xOffset;
        letter.offsetY = character.yOffset;
        letter.page = 0;
        letter.valid = true;
        letter.advance = character.xAdvance;
        atlas->addLetterDefinition(letter);
    }

    // Fetched again rather than kept from creation; on failure the atlas made above is released so
    // it does not leak.
    Texture2D* page = loadPageImage(*configuration_);
    if (page == nullptr) {
        logError("FontFNT: page image '%s' does not load", configuration_->getAtlasName().c_str());
        atlas->release();
        return nullptr;
    }
    atlas->addTexture(page, 0);
    return atlas;
}

std::unique_ptr<int[]> FontFNT::getKerningTable(const std::u16string& text, int& count) const {
    count = static_cast<int>(text.size());
    if (count == 0) return nullptr;
    auto table = std::make_unique<int[]>(static_cast<std::size_t>(count));
    // Entry 0 stays 0; entry i holds the kerning between units i - 1 and i.
    for (int i = 1; i < count; ++i) table[i] = getKerning(text[i - 1], text[i]);
    return table;
}

int FontFNT::getKerning(char16_t first, char16_t second) const {
    if (!configuration_->hasKerning()) return 0;
    // The shift binds tighter than |, so 'A' (0x41) followed by 'V' (0x56) gives key 0x00410056.
    return configuration_->getKerningAmount(static_cast<std::uint32_t>(first) << 16 | second);
}

} // namespace engine
