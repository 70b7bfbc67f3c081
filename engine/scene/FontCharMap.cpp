/*
 * Builds a fixed-grid bitmap font. The three create overloads narrow the input step by step: a
 * property list becomes an image file, the image file becomes a cached texture, and the texture
 * becomes an autoreleased font that stores only the texture pointer, the cell size and the first
 * character code. createFontAtlas later walks the grid once and registers one letter definition
 * per cell, all sharing the texture as page 0. The kerning table is all zeros.
 */
#include "engine/scene/FontCharMap.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/FontAtlas.h"

#include <new>

namespace engine {

FontCharMap::FontCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
    : texture_(texture), startChar_(startCharMap), itemWidth_(itemWidth), itemHeight_(itemHeight) {}

FontCharMap* FontCharMap::create(const std::string& plistFile) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    // Keeps the trailing slash so the texture name can be appended directly; a path with no slash
    // gives npos + 1 = 0 and an empty folder, which leaves the name relative.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    ValueMap description = FileUtils::getInstance()->getValueMapFromFile(path);
    const std::string imageFile = folder + description["textureFilename"].asString();
    // The list gives pixels; cells are kept in points.
    const float scale = Director::getInstance()->getContentScaleFactor();
    // Example: 32 pixels at a scale factor of 2 gives 16 points; the cast truncates, so 33 pixels
    // also gives 16.
    const int itemWidth = static_cast<int>(description["itemWidth"].asInt() / scale);
    const int itemHeight = static_cast<int>(description["itemHeight"].asInt() / scale);
    return create(imageFile, itemWidth, itemHeight, description["firstChar"].asInt());
}

FontCharMap* FontCharMap::create(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap) {
    // A failed load returns null before any font is made.
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(charMapFile);
    if (texture == nullptr) {
        logError("FontCharMap: cannot load the image %s", charMapFile.c_str());
        return nullptr;
    }
    return create(texture, itemWidth, itemHeight, startCharMap);
}

FontCharMap* FontCharMap::create(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap) {
    // The font starts with one reference, which autorelease hands to the pool; a failed allocation
    // returns null without logging.
    auto* font = new (std::nothrow) FontCharMap(texture, itemWidth, itemHeight, startCharMap);
    if (font != nullptr) font->autorelease();
    return font;
}

FontAtlas* FontCharMap::createFontAtlas() {
    // Zero or negative cells would divide by zero when rows and columns are counted below.
    if (texture_ == nullptr || itemWidth_ <= 0 || itemHeight_ <= 0) {
        logError("FontCharMap: no grid of %d x %d cells in texture %p", itemWidth_, itemHeight_,
                 static_cast<void*>(texture_));
        return nullptr;
    }
    auto* atlas = new (std::nothrow) FontAtlas(*this);
    if (atlas == nullptr) return nullptr;

    const Size size = texture_->getContentSize();
    // Truncation drops partial cells at the right and bottom edges: a 160 x 96 point texture with
    // 16 x 24 cells gives 4 rows and 10 columns.
    const int rows = static_cast<int>(size.height / itemHeight_);
    const int columns = static_cast<int>(size.width / itemWidth_);
    atlas->setLineHeight(static_cast<float>(itemHeight_));

    LetterDefinition definition;
    definition.valid = true;
    definition.width = static_cast<float>(itemWidth_);
    definition.height = static_cast<float>(itemHeight_);
    definition.advance = static_cast<int>(Director::getInstance()->getContentScaleFactor() * itemWidth_);
    // Codes run on across rows: with startChar_ 32 and 10 columns, row 1 column 3 is code 45 at U
    // 48, V 24.
    int code = startChar_;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Codes past 0xFFFF wrap when cast to a UTF-16 unit.
            definition.letter = static_cast<char16_t>(code + column);
            definition.U = static_cast<float>(itemWidth_ * column);
            definition.V = static_cast<float>(itemHeight_ * row);
            atlas->addLetterDefinition(definition);
        }
        code += columns;
    }
    atlas->addTexture(texture_, 0);
    return atlas;
}

std::unique_ptr<int[]> FontCharMap::getKerningTable(const std::u16string& text, int& count) const {
    count = static_cast<int>(text.size());
    if (count == 0) return nullptr;
    // make_unique for an array value-initialises, so every entry is 0.
    return std::make_unique<int[]>(static_cast<std::size_t>(count));
}

} // namespace engine
