#pragma once
// BMFontConfiguration: a bitmap-font description (text or binary form) read into character,
// kerning and page tables.

#include "engine/foundation/Ref.h"

#include <uthash.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace engine {

/// One character's place in the page image and its metrics.
struct BMFontChar {
    std::uint32_t id = 0;
    // Rectangle in the page image, image pixels.
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Pixels from the pen position and the line top; the pen's move after the character.
    std::int16_t xOffset = 0;
    std::int16_t yOffset = 0;
    std::int16_t xAdvance = 0;
};

/// Padding around every glyph of the page image, pixels.
struct BMFontPadding {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct BMFontCharEntry {
    std::uint32_t key;
    BMFontChar fontDef;
    UT_hash_handle hh;
};

struct BMFontKerningEntry {
    std::uint32_t key;  // first id << 16 | second id
    int amount;
    UT_hash_handle hh;
};

/// Read once per file and shared through the bitmap font's configuration cache. The binary
/// form is recognised by its first three bytes "BMF"; anything else is read as text.
class BMFontConfiguration : public Ref {
public:
    using CharacterSet = std::set<std::uint32_t>;

    /// An autoreleased configuration, or null when the file is missing or its text is empty.
    /// A binary file always gives a configuration, possibly without characters.
    static BMFontConfiguration* create(const std::string& fntFile);
    ~BMFontConfiguration() override;

    /// The character set of the file at `fntFile` (a resource name), read into this
    /// configuration's tables; null when the file is missing or its text is empty.
    std::unique_ptr<CharacterSet> parseConfigFile(const std::string& fntFile);

    /// The table's entries, for walking with HASH_ITER; null when there is none.
    const BMFontCharEntry* getCharacterTable() const { return characters_; }
    const BMFontChar* findCharacter(std::uint32_t id) const;
    bool hasKerning() const { return kernings_ != nullptr; }
    /// The amount stored under the key first << 16 | second, or 0 when there is none.
    int getKerningAmount(std::uint32_t key) const;

    /// The line height in pixels; 0 when the file named none.
    int getCommonHeight() const { return commonHeight_; }
    const BMFontPadding& getPadding() const { return padding_; }
    /// Full path of the page image, resolved next to the description; empty without a page.
    const std::string& getAtlasName() const { return atlasName_; }
    /// Every character id seen; null before a successful parse.
    const CharacterSet* getCharacterSet() const { return characterSet_.get(); }

private:
    BMFontConfiguration() = default;

    void parseTextConfigFile(const char* text, CharacterSet& characters, const std::string& fntPath);
    void parseBinaryConfigFile(const unsigned char* bytes, std::size_t size, CharacterSet& characters,
                               const std::string& fntPath);

    void parseInfoLine(const char* line);
    void parseCommonLine(const char* line);
    void parsePageLine(const char* line, const std::string& fntPath);
    void parseCharLine(const char* line, CharacterSet& characters);
    void parseKerningLine(const char* line);

    /// Stores the character under its id, replacing an earlier one with the same id.
    void addCharacter(const BMFontChar& character, CharacterSet& characters);
    /// Stores the amount under the key, replacing an earlier pair with the same key.
    void addKerning(std::uint32_t key, int amount);

    BMFontCharEntry* characters_ = nullptr;
    int commonHeight_ = 0;
    BMFontPadding padding_;
    std::string atlasName_;
    BMFontKerningEntry* kernings_ = nullptr;
    std::unique_ptr<CharacterSet> characterSet_;
};

} // namespace engine
