#pragma once
// TrueType fonts that Debian ships, pinned by the tests, and ownership of the fonts they make.

#include "engine/scene/FontFreeType.h"

#include <memory>
#include <string>

namespace fonttest {

// Latin, with a kerning table (fonts-dejavu-core).
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Japanese, without a kerning table (fonts-ipafont-gothic).
constexpr const char* kIPAGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

/// Holds the creation reference a test owns.
struct FontReleaser {
    void operator()(engine::FontFreeType* font) const { font->release(); }
};
using OwnedFont = std::unique_ptr<engine::FontFreeType, FontReleaser>;

struct FontOptions {
    bool distanceField = false;
    int outline = 0;
    engine::GlyphCollection glyphs = engine::GlyphCollection::DYNAMIC;
};

inline OwnedFont makeFont(const std::string& path, int size, const FontOptions& options = FontOptions()) {
    return OwnedFont(engine::FontFreeType::create(path, size, options.glyphs, nullptr, options.distanceField,
                                                  options.outline));
}

} // namespace fonttest
