// Character-map fonts: one letter per cell of a texture grid, from a texture, an image file or
// a property list.

#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/FontAtlas.h"
#include "engine/scene/FontCharMap.h"
#include "tests/support/GLTest.h"
#include "tests/support/WhitePNG.h"

#include <gtest/gtest.h>

#include <string>

using engine::FontAtlas;
using engine::FontCharMap;
using engine::LetterDefinition;

namespace {

// Each test writes its images into folder_, a temporary directory removed with the fixture, and
// pool_ holds every atlas that atlasOf autoreleases until the test ends.
class FontCharMapTest : public testsupport::GLTest {
protected:
    // Textures added with addImage stay in the director's process-wide cache, so the cache is
    // emptied after each test to keep one test's textures from reaching the next.
    void TearDown() override { engine::Director::getInstance()->getTextureCache()->removeAllTextures(); }

    // Writes an all-white PNG of the given size into the test folder and returns its full path,
    // which callers pass on to addImage or to FontCharMap::create.
    std::string writeImage(const std::string& name, int width, int height) {
        return testsupport::writeWhitePNG(folder_, name, width, height);
    }

    /// The font's atlas, released with the test's pool.
    FontAtlas* atlasOf(FontCharMap* font) {
        // A failed create gives a null font, which passes straight through as a null atlas instead
        // of being called through.
        if (font == nullptr) return nullptr;
        FontAtlas* atlas = font->createFontAtlas();
        if (atlas != nullptr) atlas->autorelease();
        return atlas;
    }

    testsupport::TempDir folder_;
    engine::AutoreleasePool pool_{"FontCharMapTest"};
};

/// A 100 x 40 grid of 10 x 20 cells: ten columns, two rows, from the digit zero.
void expectDigitGrid(FontAtlas* atlas) {
    ASSERT_NE(atlas, nullptr);
    // The line height comes from the cell height, 20 here, not from the image height.
    EXPECT_EQ(atlas->getLineHeight(), 20.0f);
    EXPECT_EQ(atlas->getPageCount(), 1);
    struct Case {
        char16_t unit;
        float u, v;
    };
    // Cells are numbered row by row from '0' (48): index = unit - 48, U = (index mod 10) * 10 and
    // V = (index / 10) * 20. For ':' (58) the index is 10, giving (0, 20); for 'C' (67) it is 19,
    // giving (90, 20).
    const Case cases[] = {
        {u'0', 0, 0}, {u'1', 10, 0}, {u'9', 90, 0},
        {u':', 0, 20},  // 58: the first cell of the second row
        {u'C', 90, 20}, // 67: the last cell
    };
    for (const Case& c : cases) {
        LetterDefinition letter;
        ASSERT_TRUE(atlas->getLetterDefinition(c.unit, letter)) << char(c.unit);
        EXPECT_EQ(letter.letter, c.unit);
        EXPECT_EQ(letter.U, c.u) << char(c.unit);
        EXPECT_EQ(letter.V, c.v) << char(c.unit);
        EXPECT_EQ(letter.width, 10.0f);
        EXPECT_EQ(letter.height, 20.0f);
        EXPECT_EQ(letter.offsetX, 0.0f);
        EXPECT_EQ(letter.offsetY, 0.0f);
        EXPECT_EQ(letter.advance, 10);
        EXPECT_EQ(letter.page, 0);
        EXPECT_TRUE(letter.valid);
    }
    // The 10 x 2 grid holds 20 cells, so only units 48 to 67 are letters: '/' (47) is one below
    // the range and 'D' (68) one past it.
    LetterDefinition outside;
    EXPECT_FALSE(atlas->getLetterDefinition(u'/', outside)) << "before the start character";
    EXPECT_FALSE(atlas->getLetterDefinition(u'D', outside)) << "past the last cell";
}

TEST_F(FontCharMapTest, CellsBecomeLettersRowByRowFromTheStartCharacter) {
    engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->addImage(
        writeImage("digits.png", 100, 40));
    ASSERT_NE(texture, nullptr);
    FontAtlas* atlas = atlasOf(FontCharMap::create(texture, 10, 20, '0'));
    expectDigitGrid(atlas);
    ASSERT_NE(atlas, nullptr);
    // The atlas's only page is the texture that was passed in, the same pointer, not a new
    // texture.
    EXPECT_EQ(atlas->getTexture(0), texture);
    // Every letter is defined as soon as the atlas exists, so a request to prepare more letters
    // adds nothing and returns false.
    EXPECT_FALSE(atlas->prepareLetterDefinitions(u"01")) << "nothing to render on demand";

    // count starts at -1 so the next check shows that getKerningTable wrote it.
    int count = -1;
    // A character-map font has no kerning: the table holds one zero for each UTF-16 unit, and
    // empty text gives null.
    const auto kernings = atlas->getFont()->getKerningTable(u"0123", count);
    ASSERT_NE(kernings, nullptr);
    EXPECT_EQ(count, 4);
    for (int i = 0; i < count; ++i) EXPECT_EQ(kernings[i], 0);
    EXPECT_EQ(atlas->getFont()->getKerningTable(u"", count), nullptr);
}

TEST_F(FontCharMapTest, ImageFilesAndPropertyListsGiveTheSameGrid) {
    // The path overload loads the PNG itself and must give the same grid as the texture overload.
    writeImage("digits.png", 100, 40);
    expectDigitGrid(atlasOf(FontCharMap::create(folder_.file("digits.png"), 10, 20, '0')));

    // The image is named relative to the list's own folder; the cell size is in pixels.
    const std::string plist = folder_.write("digits.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>textureFilename</key><string>digits.png</string>
    <key>itemWidth</key><integer>10</integer>
    <key>itemHeight</key><integer>20</integer>
    <key>firstChar</key><integer>48</integer>
</dict>
</plist>
)");
    // The list's firstChar of 48 is '0' and its items are 10 x 20, so it gives the same digit
    // grid.
    expectDigitGrid(atlasOf(FontCharMap::create(plist)));
}

TEST_F(FontCharMapTest, MissingImagesGiveNoFont) {
    EXPECT_EQ(FontCharMap::create(folder_.file("absent.png"), 10, 20, '0'), nullptr);
    // The list names an image that does not exist, so, like the direct path above, it must give
    // null instead of a font.
    const std::string plist = folder_.write("lost.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>textureFilename</key><string>absent.png</string></dict></plist>
)");
    EXPECT_EQ(FontCharMap::create(plist), nullptr);
}

} // namespace
