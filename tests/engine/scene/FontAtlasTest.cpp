/*
 * Checks a TrueType atlas built from the DejaVu Sans fixture: its first page's format and size,
 * where prepared glyphs are packed and with what metrics, how outlines and distance fields enlarge
 * them, that a glyph collection is rendered when the atlas is made, how pages fill and overflow,
 * and that purging posts purge then reset. Each test makes its atlas with makeAtlas, which returns
 * the single reference. The test gives that reference back either itself or from a purge listener.
 */
#include "engine/foundation/Director.h"
#include "engine/foundation/EventCustom.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerCustom.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/FontAtlas.h"
#include "engine/scene/FontFreeType.h"
#include "tests/engine/scene/FreeTypeFixture.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::FontAtlas;
using engine::LetterDefinition;
using engine::PixelFormat;

namespace {

// Width and height of every atlas page.
constexpr int kPage = FontAtlas::kPageSize;

class FontAtlasTest : public testsupport::GLTest {
protected:
    /// A TrueType atlas with the test's one reference, or null.
    FontAtlas* makeAtlas(int size, const fonttest::FontOptions& options = fonttest::FontOptions()) {
        // release() takes the font out of its owning pointer. A font that cannot be made yields
        // null, and so does this helper.
        engine::FontFreeType* font = fonttest::makeFont(fonttest::kDejaVuSans, size, options).release();
        if (font == nullptr) return nullptr;
        return font->createFontAtlas();  // takes over the font's creation reference
    }

    // Records a test failure without stopping the test if the unit has no definition; a
    // default-constructed definition is returned then.
    static LetterDefinition letterOf(const FontAtlas& atlas, char16_t unit) {
        LetterDefinition letter;
        EXPECT_TRUE(atlas.getLetterDefinition(unit, letter)) << int(unit);
        return letter;
    }
};

TEST_F(FontAtlasTest, DynamicAtlasStartsWithOneEmptyAlphaPage) {
    FontAtlas* atlas = makeAtlas(30);
    ASSERT_NE(atlas, nullptr);
    // At size 30 the font's line height is 35. The outline test adds to it.
    EXPECT_EQ(atlas->getLineHeight(), 35.0f);
    engine::Texture2D* page = atlas->getTexture(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPixelFormat(), PixelFormat::A8);
    EXPECT_EQ(page->getPixelsWide(), kPage);
    EXPECT_EQ(page->getPixelsHigh(), kPage);
    // No second page exists until the first fills.
    EXPECT_EQ(atlas->getTexture(1), nullptr);
    LetterDefinition letter;
    // A dynamic atlas renders nothing until glyphs are prepared.
    EXPECT_FALSE(atlas->getLetterDefinition(u'A', letter));
    atlas->release();
}

TEST_F(FontAtlasTest, PreparedGlyphsArePackedLeftToRightWithOneColumnBetween) {
    FontAtlas* atlas = makeAtlas(30);
    ASSERT_NE(atlas, nullptr);
    // Preparing succeeds as a whole even though U+0378 ends up with an invalid definition.
    EXPECT_TRUE(atlas->prepareLetterDefinitions(u"AV g\x0378"));

    const LetterDefinition a = letterOf(*atlas, u'A');
    EXPECT_TRUE(a.valid);
    EXPECT_EQ(a.U, 0.0f);
    EXPECT_EQ(a.V, 0.0f);
    EXPECT_EQ(a.width, 21.0f);
    EXPECT_EQ(a.height, 22.0f);
    EXPECT_EQ(a.offsetX, 0.0f);
    EXPECT_EQ(a.offsetY, 28.0f - 22.0f);  // ascender minus bearing y
    EXPECT_EQ(a.advance, 21);
    EXPECT_EQ(a.page, 0);

    // V starts at 22: A's width of 21 plus the one-column gap.
    EXPECT_EQ(letterOf(*atlas, u'V').U, 22.0f);
    const LetterDefinition space = letterOf(*atlas, u' ');
    EXPECT_TRUE(space.valid);
    EXPECT_EQ(space.width, 0.0f);
    EXPECT_GT(space.advance, 0);
    // The space moved the pen by one texel.
    EXPECT_EQ(letterOf(*atlas, u'g').U, 22.0f + 22.0f + 1.0f);
    EXPECT_EQ(letterOf(*atlas, u'g').offsetY, 28.0f - 16.0f);
    // The unit still gets a definition, marked invalid.
    EXPECT_FALSE(letterOf(*atlas, u'\x0378').valid);
    // An empty string prepares nothing and still reports success.
    EXPECT_TRUE(atlas->prepareLetterDefinitions(u""));
    atlas->release();
}

TEST_F(FontAtlasTest, OutlineAtlasUsesTwoChannelsAndTallerLines) {
    // The second option is an outline of 2; every size below grows by twice that, 4.
    FontAtlas* atlas = makeAtlas(30, {false, 2});
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getTexture(0)->getPixelFormat(), PixelFormat::AI88);
    EXPECT_EQ(atlas->getLineHeight(), 35.0f + 4.0f);
    atlas->prepareLetterDefinitions(u"A");
    // The width grows by at least 4, while the advance grows by exactly 4.
    EXPECT_GE(letterOf(*atlas, u'A').width, 21.0f + 4.0f);
    EXPECT_EQ(letterOf(*atlas, u'A').advance, 21 + 4);
    atlas->release();
}

TEST_F(FontAtlasTest, DistanceFieldGlyphsArePaddedBySixTexels) {
    // Distance-field glyphs are rendered unhinted, so their metrics come from such a font.
    auto probe = fonttest::makeFont(fonttest::kDejaVuSans, 30, {true, 0});
    ASSERT_NE(probe, nullptr);
    long width = 0, height = 0;
    engine::Rect rect;
    int advance = 0;
    // Fills rect with the unhinted bitmap's bounds, the base the atlas's padding is added to.
    ASSERT_NE(probe->getGlyphBitmap(u'A', width, height, rect, advance), nullptr);

    FontAtlas* atlas = makeAtlas(30, {true, 0});
    ASSERT_NE(atlas, nullptr);
    atlas->prepareLetterDefinitions(u"AV");
    const LetterDefinition a = letterOf(*atlas, u'A');
    // Three texels of padding on each side add 6 to each dimension.
    EXPECT_EQ(a.width, rect.size.width + 6.0f);
    EXPECT_EQ(a.height, rect.size.height + 6.0f);
    EXPECT_EQ(a.offsetX, 3.0f + rect.origin.x);
    // The padding shifts the glyph's origin by 3 on each axis: right in offsetX, and up against
    // the ascender of 28 in offsetY.
    EXPECT_EQ(a.offsetY, 28.0f + rect.origin.y - 3.0f);
    // V follows A's padded width plus the one-column gap.
    EXPECT_EQ(letterOf(*atlas, u'V').U, a.width + 1.0f);
    atlas->release();
}

TEST_F(FontAtlasTest, GlyphCollectionIsRenderedWhenTheAtlasIsMade) {
    FontAtlas* atlas = makeAtlas(20, {false, 0, engine::GlyphCollection::ASCII});
    ASSERT_NE(atlas, nullptr);
    LetterDefinition letter;
    // The ASCII collection was rendered at creation, so these units have valid definitions without
    // any prepare call.
    for (const char16_t unit : {u'"', u'!', u'#', u'~', u'\x00A1', u'\x00FE', u' '}) {
        EXPECT_TRUE(atlas->getLetterDefinition(unit, letter)) << int(unit);
        EXPECT_TRUE(letter.valid) << int(unit);
    }
    // U+00FF and U+00A0 were not rendered, so they have no definition at all.
    EXPECT_FALSE(atlas->getLetterDefinition(u'\x00FF', letter));
    EXPECT_FALSE(atlas->getLetterDefinition(u'\x00A0', letter));
    atlas->release();
}

TEST_F(FontAtlasTest, FullPageStartsASecondPage) {
    FontAtlas* atlas = makeAtlas(100);
    ASSERT_NE(atlas, nullptr);
    const std::u16string text = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    atlas->prepareLetterDefinitions(text);
    int lastPage = 0;
    for (const char16_t unit : text) {
        const LetterDefinition letter = letterOf(*atlas, unit);
        // Pages fill in order, so a later glyph never lands on an earlier page.
        EXPECT_GE(letter.page, lastPage) << char(unit);  // pages fill in order
        EXPECT_LE(letter.U + letter.width, float(kPage)) << char(unit);
        // The glyph's whole line, not just its own height, must fit strictly inside the page.
        EXPECT_LT(letter.V + atlas->getLineHeight(), float(kPage)) << char(unit);
        lastPage = letter.page;
    }
    EXPECT_GE(lastPage, 1);
    engine::Texture2D* second = atlas->getTexture(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getPixelFormat(), PixelFormat::A8);
    // The second page has the same single-channel format and width as the first.
    EXPECT_EQ(second->getPixelsWide(), kPage);
    atlas->release();
}

TEST_F(FontAtlasTest, GlyphWiderThanAPageIsNeverPlaced) {
    FontAtlas* atlas = makeAtlas(700);
    ASSERT_NE(atlas, nullptr);
    atlas->prepareLetterDefinitions(u"Wi");
    const LetterDefinition wide = letterOf(*atlas, u'W');
    // At size 700 W is wider than a page, so it gets a definition marked invalid.
    EXPECT_FALSE(wide.valid);
    // A narrow glyph taller than the page is placed, its rows cut at the page's bottom.
    const LetterDefinition tall = letterOf(*atlas, u'i');
    EXPECT_TRUE(tall.valid);
    EXPECT_GT(tall.height, float(kPage));
    EXPECT_EQ(tall.U, 0.0f);
    EXPECT_EQ(tall.page, 0);
    atlas->release();
}

TEST_F(FontAtlasTest, PurgePostsPurgeThenResetAndTheAtlasOutlivesItsLastHolder) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Saved so the dispatcher's former state can be put back at the end.
    const bool wasEnabled = dispatcher->isEnabled();
    dispatcher->setEnabled(true);
    std::vector<std::string> posted;
    FontAtlas* atlas = nullptr;
    unsigned countDuringReset = 0;
    auto* purge = dispatcher->addCustomEventListener(FontAtlas::CMD_PURGE_FONTATLAS, [&](engine::EventCustom* event) {
        posted.push_back("purge");
        EXPECT_EQ(event->getUserData(), atlas);
        // This releases the test's only reference to the atlas.
        atlas->release();  // the only holder hands it back
    });
    auto* reset = dispatcher->addCustomEventListener(FontAtlas::CMD_RESET_FONTATLAS, [&](engine::EventCustom* event) {
        posted.push_back("reset");
        EXPECT_EQ(event->getUserData(), atlas);
        // Recorded to show the atlas is still alive and held during reset, after the purge
        // listener gave up the test's reference.
        countDuringReset = atlas->getReferenceCount();
    });

    // One page: nothing to purge.
    atlas = makeAtlas(30);
    ASSERT_NE(atlas, nullptr);
    atlas->prepareLetterDefinitions(u"AV");
    atlas->purgePages();
    // A single-page atlas has nothing to purge, so no event is posted.
    EXPECT_TRUE(posted.empty());
    atlas->release();

    atlas = makeAtlas(100);
    ASSERT_NE(atlas, nullptr);
    atlas->prepareLetterDefinitions(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    ASSERT_NE(atlas->getTexture(1), nullptr);
    // Two pages, so both events follow. The atlas is released by the purge listener rather than by
    // the test.
    atlas->purgePages();
    EXPECT_EQ(posted, (std::vector<std::string>{"purge", "reset"}));
    // Still 1 after the listener's release, so some reference other than the test's keeps the
    // atlas alive while reset is posted.
    EXPECT_EQ(countDuringReset, 1u);

    // Removed before their captured locals go out of scope.
    dispatcher->removeEventListener(purge);
    dispatcher->removeEventListener(reset);
    dispatcher->setEnabled(wasEnabled);
}

} // namespace
