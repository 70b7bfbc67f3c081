/*
 * Tests bitmap fonts read from the text and binary forms of a font description. SetUp writes an
 * all-white page image into a temporary folder, where the fixture's descriptions point, and
 * atlasOf turns a written description into an atlas held by the test's pool. The tests check
 * letter rectangles shifted by an image offset, kerning tables built from pairs, refusal of
 * damaged descriptions, and that configurations are cached by the exact path string. TearDown
 * purges the configuration cache and the texture cache so that no later test reuses this test's
 * files.
 */
#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/FontAtlas.h"
#include "engine/scene/FontFNT.h"
#include "host/gl/FrameCapture.h"
#include "tests/engine/scene/BitmapFontFixture.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::FontAtlas;
using engine::FontFNT;
using engine::LetterDefinition;
using fonttest::BinaryFont;

namespace {

/// Bitmap fonts need the texture cache, so the page image is uploaded into the shared context.
class FontFNTTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        // The base SetUp runs first; the page is then written as a square of kFixturePageSize
        // texels on each side, with all four RGBA bytes at 255.
        GLTest::SetUp();
        host::FramePixels page;
        page.width = page.height = fonttest::kFixturePageSize;
        page.rgba.assign(std::size_t(page.width) * page.height * 4, 255);
        ASSERT_TRUE(host::writeFramePNG(page, folder_.file(fonttest::kFixturePage)));
    }
    void TearDown() override {
        // Both caches are process-wide, so without these purges a configuration or page texture
        // loaded here would serve the next test.
        FontFNT::purgeCachedData();
        engine::Director::getInstance()->getTextureCache()->removeAllTextures();
    }

    std::string write(const std::string& name, const std::string& bytes) { return folder_.write(name, bytes); }

    /// The atlas of the description, held by the test's pool; null when refused.
    FontAtlas* atlasOf(const std::string& fntFile, const engine::Vec2& offset = engine::Vec2()) {
        // The offset defaults to zero, which leaves letter rectangles where the description puts
        // them.
        FontFNT* font = FontFNT::create(fntFile, offset);
        if (font == nullptr) return nullptr;
        FontAtlas* atlas = font->createFontAtlas();
        if (atlas != nullptr) atlas->autorelease();
        return atlas;
    }

    testsupport::TempDir folder_;
    engine::AutoreleasePool pool_{"FontFNTTest"};
};

TEST_F(FontFNTTest, AtlasHoldsEveryCharacterOnThePageImage) {
    // Each pass runs the same checks over the text form and then the binary form of one
    // description.
    for (const std::string& bytes : {fonttest::textFixture(), fonttest::binaryFixture()}) {
        FontAtlas* atlas = atlasOf(write("font.fnt", bytes), engine::Vec2(4, 6));
        // Both forms are written to the same font.fnt path and configurations are cached by path,
        // so without this purge the binary pass would get the text form's configuration.
        FontFNT::purgeCachedData();  // the next form is read afresh
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(atlas->getLineHeight(), float(fonttest::kFixtureLineHeight));
        engine::Texture2D* page = atlas->getTexture(0);
        ASSERT_NE(page, nullptr);
        // The page texture is the one cached under the page image's full path in folder_.
        EXPECT_EQ(page, engine::Director::getInstance()->getTextureCache()->getTextureForKey(
                            folder_.file(fonttest::kFixturePage)));
        EXPECT_EQ(page->getPixelsWide(), fonttest::kFixturePageSize);
        // The description has a single page, so asking for page 1 gives null.
        EXPECT_EQ(atlas->getTexture(1), nullptr);

        for (const engine::BMFontChar& c : fonttest::fixtureChars()) {
            LetterDefinition letter;
            ASSERT_TRUE(atlas->getLetterDefinition(char16_t(c.id), letter)) << c.id;
            EXPECT_EQ(letter.letter, char16_t(c.id));
            // The image offset moves the rectangle within the page image.
            EXPECT_EQ(letter.U, c.x + 4) << c.id;
            EXPECT_EQ(letter.V, c.y + 6) << c.id;
            EXPECT_EQ(letter.width, c.width) << c.id;
            EXPECT_EQ(letter.height, c.height) << c.id;
            EXPECT_EQ(letter.offsetX, c.xOffset) << c.id;
            EXPECT_EQ(letter.offsetY, c.yOffset) << c.id;
            EXPECT_EQ(letter.advance, c.xAdvance) << c.id;
            EXPECT_EQ(letter.page, 0);
            EXPECT_TRUE(letter.valid);
        }
        LetterDefinition unknown;
        // valid starts out true so the test shows that a failed lookup clears the flag instead of
        // leaving the output as it was.
        unknown.valid = true;
        EXPECT_FALSE(atlas->getLetterDefinition(u'Z', unknown));
        EXPECT_FALSE(unknown.valid);
    }
}

TEST_F(FontFNTTest, KerningTableAdjustsEachUnitAfterItsPredecessor) {
    FontFNT* font = FontFNT::create(write("font.fnt", fonttest::textFixture()));
    ASSERT_NE(font, nullptr);
    int count = 0;
    // Entry i holds the adjustment for unit i after unit i-1, so entry 0 is 0. The expected values
    // show A then V as -2, V then A as -1 and A then A as 3, while U+4E2D is in no pair and gets
    // 0.
    const auto table = font->getKerningTable(u"AVAA\x4E2D", count);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(count, 5);
    const std::vector<int> kernings(table.get(), table.get() + count);
    EXPECT_EQ(kernings, (std::vector<int>{0, -2, -1, 3, 0}));
    // Empty text gives null and sets count back to 0.
    EXPECT_EQ(font->getKerningTable(u"", count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(FontFNTTest, DamagedDescriptionsAreRefused) {
    const std::string text = fonttest::textFixture();
    // Rebuilds the text description without the lines that start with linePrefix; only lines
    // ending in a newline are kept, each with its newline.
    auto without = [&](const std::string& linePrefix) {
        std::string kept;
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = text.substr(start, end - start + 1);
            if (line.compare(0, linePrefix.size(), linePrefix) != 0) kept += line;
        }
        return kept;
    };
    // A binary description with a common block (type 2) holding the line height and a page block
    // (type 3) holding the NUL-terminated page name, but no chars block.
    const std::string goodHead = BinaryFont()
                                     .block(2, BinaryFont::commonBlock(fonttest::kFixtureLineHeight))
                                     .block(3, std::string(fonttest::kFixturePage) + '\0')
                                     .bytes();
    const std::string chars = fonttest::fixtureCharsBlock();
    struct Case {
        std::string bytes;
        const char* what;
    };
    const std::vector<Case> cases = {
        {without("page "), "no page line"},
        {without("char "), "no characters"},
        {without("common "), "no line height"},
        {"common lineHeight=0 base=0\n" + without("common "), "a line height of 0"},
        {"page id=0 file=\"absent.png\"\n" + without("page "), "a page image that is not there"},
        {goodHead + '\x04' + fonttest::le32(std::uint32_t(chars.size())) + chars.substr(0, 50),
         "a truncated binary chars block"},
        {BinaryFont().block(3, std::string(fonttest::kFixturePage) + '\0').block(4, chars).bytes(),
         "a binary file without a common block"},
        {std::string("BMF\x03", 4), "a binary header alone"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Each case gets its own file name, so the path-keyed configuration cache cannot hand back
        // an earlier case's result.
        const std::string path = write("damaged" + std::to_string(i) + ".fnt", cases[i].bytes);
        EXPECT_EQ(atlasOf(path), nullptr) << cases[i].what;
    }
    EXPECT_EQ(FontFNT::create(folder_.file("absent.fnt")), nullptr);
}

TEST_F(FontFNTTest, ConfigurationsAreCachedByThePathAsGiven) {
    const std::string path = write("font.fnt", fonttest::textFixture());
    engine::BMFontConfiguration* configuration = engine::loadBMFontConfiguration(path);
    ASSERT_NE(configuration, nullptr);
    // A second load of the identical path string returns the cached object instead of reading the
    // file again.
    EXPECT_EQ(engine::loadBMFontConfiguration(path), configuration);
    const std::string otherSpelling = folder_.path() + "/./font.fnt";
    // The same file spelled differently is a separate cache key, so it is read into a separate
    // configuration.
    EXPECT_NE(engine::loadBMFontConfiguration(otherSpelling), configuration);
    EXPECT_EQ(engine::loadBMFontConfiguration(folder_.file("absent.fnt")), nullptr);

    // A font keeps its configuration through a purge; the cache then reads the file again.
    FontFNT* font = FontFNT::create(path);
    ASSERT_NE(font, nullptr);
    // Before the purge the count includes one reference held by the cache and one held by the
    // font.
    const auto usersBefore = configuration->getReferenceCount();
    FontFNT::purgeCachedData();
    // The purge drops only the cache's reference; the font's hold keeps the configuration alive
    // for createFontAtlas below.
    EXPECT_EQ(configuration->getReferenceCount(), usersBefore - 1);
    FontAtlas* atlas = font->createFontAtlas();
    ASSERT_NE(atlas, nullptr);
    // This atlas is not autoreleased into the pool, so the test releases it directly.
    atlas->release();
    // The cache was emptied, so this load reads the file again and still gives a configuration.
    EXPECT_NE(engine::loadBMFontConfiguration(path), nullptr);
}

} // namespace
