#pragma once
// FontCharMap: a font whose glyphs are the equally sized cells of one texture.

#include "engine/scene/Font.h"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

/// Cells are addressed by character code minus the start character, left to right, then row
/// by row from the top of the texture. Every glyph has the same size and advance, and there is
/// no kerning.
class FontCharMap : public Font {
public:
    // Each returns an autoreleased font, or null when the image cannot be loaded.

    /// From a property list with "textureFilename" (relative to the list's folder),
    /// "itemWidth" and "itemHeight" (pixels) and "firstChar".
    static FontCharMap* create(const std::string& plistFile);
    /// Cells of `itemWidth` x `itemHeight` points in the image, loaded through the texture cache.
    static FontCharMap* create(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
    /// Cells of `itemWidth` x `itemHeight` points in `texture`, which the caller keeps alive
    /// until the atlas is made (the atlas retains it).
    static FontCharMap* create(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);

    /// A new atlas with one reference for the caller: the texture as page 0 and one letter per
    /// cell. Null when there is no texture.
    FontAtlas* createFontAtlas() override;
    /// All zeros: cells never kern. Null for an empty text.
    std::unique_ptr<int[]> getKerningTable(const std::u16string& text, int& count) const override;

private:
    FontCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);

    Texture2D* texture_;  // not retained: the texture cache or the caller keeps it
    int startChar_;
    // Points.
    int itemWidth_;
    int itemHeight_;
};

} // namespace engine
