#pragma once
// FontAtlas: the texture pages and per-letter rectangles that labels cut their quads from.

#include "engine/foundation/Map.h"
#include "engine/foundation/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Font;
class FontFreeType;
class Texture2D;

/// One glyph of an atlas.
struct LetterDefinition {
    char16_t letter = 0;
    // Points: the glyph rectangle's top-left corner in its page, and its size (with the
    // padding of distance-field fonts).
    float U = 0.0f;
    float V = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Pixels from the pen position and the line top to the rectangle's top-left corner, y down.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int page = 0;
    /// False for units without a drawable glyph; a space is valid and draws nothing.
    bool valid = false;
    /// Pixels the pen moves after the glyph.
    int advance = 0;
};

/// Built by a font, shared by every label of that font through the atlas cache. A TrueType
/// atlas renders glyphs into its pages on demand; bitmap and character-map atlases are filled
/// once by their font. Pages only grow; glyphs are never evicted.
class FontAtlas : public Ref {
public:
    /// Pages are square, this many texels each way.
    static constexpr int kPageSize = 512;
    /// Posted with the atlas as user data when its pages are purged: holders hand it back...
    static constexpr const char* CMD_PURGE_FONTATLAS = "__en_PURGE_FONTATLAS";
    /// ...then this one, posted right after, tells them to fetch a fresh atlas.
    static constexpr const char* CMD_RESET_FONTATLAS = "__en_RESET_FONTATLAS";

    /// Retains the font. For a TrueType font it also takes the line metrics and makes page 0,
    /// empty, two bytes per texel (outline, glyph) when the font has an outline, else one.
    explicit FontAtlas(Font& font);
    ~FontAtlas() override;

    // Letters.
    /// Stores the definition under its letter, replacing an earlier one.
    void addLetterDefinition(const LetterDefinition& definition);
    /// Copies the unit's definition out; false (with `definition.valid` cleared) when unknown.
    bool getLetterDefinition(char16_t unit, LetterDefinition& definition) const;
    /// Renders every unit of `text` that has no definition yet into the pages (TrueType only;
    /// false for other fonts) and uploads the rows it touched once.
    bool prepareLetterDefinitions(const std::u16string& text);

    // Pages.
    /// Stores the texture under the page index and retains it.
    void addTexture(Texture2D* texture, int page);
    /// The page's texture, null when there is no such page.
    Texture2D* getTexture(int page) const;
    /// How many page textures the atlas holds (pages are numbered from 0).
    int getPageCount() const { return static_cast<int>(pages_.size()); }
    /// Releases every page texture.
    void releaseTextures();
    /// For a TrueType atlas of more than one page: posts CMD_PURGE_FONTATLAS then
    /// CMD_RESET_FONTATLAS, staying alive until both are delivered.
    void purgePages();

    // Metrics.
    /// Pixels between the tops of two lines.
    float getLineHeight() const { return lineHeight_; }
    void setLineHeight(float lineHeight) { lineHeight_ = lineHeight; }
    Font* getFont() const { return font_; }

private:
    /// Appends a page texture made from the (empty) page buffer.
    bool addPageFromBuffer();
    /// Sends `rows` rows of the page buffer from row `startRow` to the current page texture.
    void uploadRows(int startRow, int rows);

    Map<int, Texture2D*> pages_;
    std::unordered_map<char16_t, LetterDefinition> letters_;
    float lineHeight_ = 0.0f;
    Font* font_;

    // TrueType rendering state; fontFreeType_ is null for other fonts.
    FontFreeType* fontFreeType_ = nullptr;
    int currentPage_ = 0;
    /// CPU copy of the current page: full pages are no longer kept.
    std::vector<unsigned char> pageBuffer_;
    int bytesPerTexel_ = 1;
    // Pixels: where the next glyph goes in the current page.
    float penX_ = 0.0f;
    float penY_ = 0.0f;
    /// Pixels around each glyph: room for a distance field's spread on both sides.
    float letterPadding_ = 0.0f;
    int fontAscender_ = 0;
};

} // namespace engine
