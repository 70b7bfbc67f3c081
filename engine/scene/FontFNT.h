#pragma once
// FontFNT: a font read from a bitmap-font description file and its one page image.

#include "engine/foundation/Vec2.h"
#include "engine/scene/Font.h"

#include <memory>
#include <string>

namespace engine {

class BMFontConfiguration;

/// The shared configuration of the description at `fntFile`, read on first use and kept in a
/// process-wide cache keyed by the path exactly as given; null (nothing cached) when it cannot
/// be read. The cache holds the reference: retain it to keep it past a purge.
BMFontConfiguration* loadBMFontConfiguration(const std::string& fntFile);

/// Builds a one-page atlas from the description and answers kerning questions from its pairs.
class FontFNT : public Font {
public:
    /// An autoreleased font, or null when the description cannot be read or its page image
    /// cannot be loaded. `imageOffset` (pixels) moves every glyph within the page image.
    static FontFNT* create(const std::string& fntFile, const Vec2& imageOffset = Vec2());
    /// Releases every cached description and forgets the cache; fonts still in use keep their
    /// own reference.
    static void purgeCachedData();
    ~FontFNT() override;

    /// A new atlas with the description's characters on page 0, or null when the description
    /// has no characters or no line height, or its page image does not load.
    FontAtlas* createFontAtlas() override;
    std::unique_ptr<int[]> getKerningTable(const std::u16string& text, int& count) const override;
    /// The kerning pair's amount in pixels, 0 when the description has no such pair.
    int getKerning(char16_t first, char16_t second) const;

private:
    /// Retains the configuration.
    FontFNT(BMFontConfiguration* configuration, const Vec2& imageOffset);

    BMFontConfiguration* configuration_;
    /// Points: the offset given at creation divided by the content scale factor.
    Vec2 imageOffset_;
};

} // namespace engine
