// The atlas cache: keys, sharing, reference counts, and the purge that swaps holders onto a
// fresh atlas.

#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/EventCustom.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerCustom.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/FontAtlas.h"
#include "engine/scene/FontAtlasCache.h"
#include "engine/scene/FontFNT.h"
#include "tests/engine/scene/BitmapFontFixture.h"
#include "tests/engine/scene/FreeTypeFixture.h"
#include "tests/support/GLTest.h"
#include "tests/support/WhitePNG.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::FontAtlas;
using engine::FontAtlasCache;
using engine::GlyphCollection;
using engine::TTFConfig;

namespace {

// Fifty-two letters. At size 100 they need more than one page, which the purge test asserts before
// it relies on it.
const std::u16string kAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Turns the director's event dispatcher on for the purge and reset listeners, and undoes
// everything a test leaves behind: listeners, the dispatcher's former state, cached bitmap-font
// data and loaded textures.
class FontAtlasCacheTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        dispatcher_ = engine::Director::getInstance()->getEventDispatcher();
        // Saved before forcing it on, so that TearDown can put back whatever state the dispatcher
        // had before this test.
        wasEnabled_ = dispatcher_->isEnabled();
        dispatcher_->setEnabled(true);
    }
    void TearDown() override {
        // Listeners go first: their callbacks capture the finished test body's locals by
        // reference, so any later event reaching them would touch dead variables.
        for (engine::EventListenerCustom* listener : listeners_) dispatcher_->removeEventListener(listener);
        dispatcher_->setEnabled(wasEnabled_);
        // Clears cached bitmap-font data and every texture, so a later test loads fixture files
        // again instead of reusing pages from this folder.
        engine::FontFNT::purgeCachedData();
        engine::Director::getInstance()->getTextureCache()->removeAllTextures();
    }

    std::string writeImage(const std::string& name, int width, int height) {
        // Writes a white PNG of the given size into the test's temporary folder. The returned
        // string is what the tests pass as the image's path.
        return testsupport::writeWhitePNG(folder_, name, width, height);
    }

    void listen(const char* eventName, const std::function<void(engine::EventCustom*)>& callback) {
        // Keeps the listener so TearDown can remove it.
        listeners_.push_back(dispatcher_->addCustomEventListener(eventName, callback));
    }

    // Temporary folder holding every file a test writes.
    testsupport::TempDir folder_;
    engine::AutoreleasePool pool_{"FontAtlasCacheTest"};
    engine::EventDispatcher* dispatcher_ = nullptr;
    // The dispatcher's enabled state before SetUp.
    bool wasEnabled_ = false;
    std::vector<engine::EventListenerCustom*> listeners_;
};

// The key is the file, the collection name and the size, joined by underscores. With a distance
// field, "df" goes in front of the size: ASCII at 25 gives "fonts/a.ttf_ASCII_df25". A size of 0
// stays "0".
TEST(FontAtlasCacheKeyTest, KeyIsFileCollectionDistanceFieldAndSize) {
    struct Case {
        GlyphCollection collection;
        bool distanceField;
        int size;
        const char* key;
    };
    const Case cases[] = {
        {GlyphCollection::DYNAMIC, false, 30, "fonts/a.ttf_DYNAMIC_30"},
        {GlyphCollection::NEHE, false, 12, "fonts/a.ttf_NEHE_12"},
        {GlyphCollection::ASCII, true, 25, "fonts/a.ttf_ASCII_df25"},
        {GlyphCollection::CUSTOM, false, 0, "fonts/a.ttf_CUSTOM_0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontAtlasCache::makeAtlasKey("fonts/a.ttf", c.size, c.collection, c.distanceField), c.key);
    }
}

TEST_F(FontAtlasCacheTest, TrueTypeRequestsShareOneAtlasPerSizeOutlineAndDistanceField) {
    FontAtlas* plain = FontAtlasCache::getFontAtlasTTF(TTFConfig(fonttest::kDejaVuSans, 30));
    ASSERT_NE(plain, nullptr);
    // The collection is not part of the key: every TrueType atlas renders on demand.
    FontAtlas* again = FontAtlasCache::getFontAtlasTTF(TTFConfig(fonttest::kDejaVuSans, 30, GlyphCollection::ASCII));
    EXPECT_EQ(again, plain);
    // Each successful request adds one reference, so two requests for the same atlas give a count
    // of 2.
    EXPECT_EQ(plain->getReferenceCount(), 2u);

    FontAtlas* outlined = FontAtlasCache::getFontAtlasTTF(TTFConfig(fonttest::kDejaVuSans, 30, GlyphCollection::DYNAMIC,
                                                                     nullptr, false, 2));
    ASSERT_NE(outlined, nullptr);
    EXPECT_NE(outlined, plain);
    // Outlined atlases use two-channel AI88 pages rather than the single-channel pages of a plain
    // atlas.
    EXPECT_EQ(outlined->getTexture(0)->getPixelFormat(), engine::PixelFormat::AI88);
    // An outline switches the distance field off, so this is the same outlined atlas.
    TTFConfig outlinedField(fonttest::kDejaVuSans, 30, GlyphCollection::DYNAMIC, nullptr, true, 2);
    outlinedField.distanceFieldEnabled = true;
    EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(outlinedField), outlined);

    // Distance-field atlases are all rendered at one size and scaled by their labels.
    FontAtlas* field20 = FontAtlasCache::getFontAtlasTTF(TTFConfig(fonttest::kDejaVuSans, 20, GlyphCollection::DYNAMIC,
                                                                   nullptr, true));
    FontAtlas* field40 = FontAtlasCache::getFontAtlasTTF(TTFConfig(fonttest::kDejaVuSans, 40, GlyphCollection::DYNAMIC,
                                                                   nullptr, true));
    ASSERT_NE(field20, nullptr);
    EXPECT_EQ(field40, field20);
    EXPECT_NE(field20, plain);

    // Every successful get is matched by one release. Only three atlases exist, each fetched
    // twice, which is why outlined appears twice and the same-atlas pairs each appear once per
    // fetch.
    for (FontAtlas* atlas : {plain, again, outlined, outlined, field20, field40}) {
        EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(atlas));
    }
}

TEST_F(FontAtlasCacheTest, TheLastHandBackForgetsAndDestroysTheAtlas) {
    FontAtlas* first = FontAtlasCache::getFontAtlasTTF(TTFConfig(fonttest::kDejaVuSans, 30));
    ASSERT_NE(first, nullptr);
    FontAtlas* second = FontAtlasCache::getFontAtlasTTF(TTFConfig(fonttest::kDejaVuSans, 30));
    ASSERT_EQ(second, first);
    engine::Font* font = first->getFont();
    font->retain();  // outlives the atlas, so its count shows when the atlas lets go of it
    // Read after the extra retain, so the drop below can only come from the atlas letting go of
    // the font.
    const unsigned fontHeld = font->getReferenceCount();

    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(first));
    // The first release takes the count from 2 to 1 and leaves the atlas in the cache.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    FontAtlas* third = FontAtlasCache::getFontAtlasTTF(TTFConfig(fonttest::kDejaVuSans, 30));
    EXPECT_EQ(third, first) << "still cached while a holder remains";
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(third));
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(first));
    // Destroying the atlas gives up its reference to the font, so the count falls by exactly one.
    EXPECT_EQ(font->getReferenceCount(), fontHeld - 1) << "the atlas was destroyed";
    EXPECT_FALSE(FontAtlasCache::releaseFontAtlas(first)) << "no longer cached";
    font->release();

    // An atlas that did not come from the cache is left alone.
    FontAtlas* foreign = fonttest::makeFont(fonttest::kDejaVuSans, 30).release()->createFontAtlas();
    ASSERT_NE(foreign, nullptr);
    EXPECT_FALSE(FontAtlasCache::releaseFontAtlas(foreign));
    EXPECT_EQ(foreign->getReferenceCount(), 1u);
    foreign->release();
    // A null atlas is refused as well.
    EXPECT_FALSE(FontAtlasCache::releaseFontAtlas(nullptr));
}

TEST_F(FontAtlasCacheTest, FontsThatCannotBeMadeCacheNothing) {
    // Each way of asking fails on a missing source: an absent TrueType file, bitmap font,
    // character-map image or plist, or a null texture. None of these requests leaves an atlas
    // behind.
    EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(TTFConfig(folder_.file("absent.ttf"), 30)), nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasFNT(folder_.file("absent.fnt")), nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasCharMap(folder_.file("absent.png"), 8, 8, 48), nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasCharMap(folder_.file("absent.plist")), nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasCharMap(nullptr, 8, 8, 48), nullptr);
}

TEST_F(FontAtlasCacheTest, BitmapFontsAndCharacterMapsAreSharedByName) {
    // The description names fixture.png as its page. The page is written beside the .fnt so it
    // loads.
    writeImage(fonttest::kFixturePage, fonttest::kFixturePageSize, fonttest::kFixturePageSize);
    const std::string fnt = folder_.write("font.fnt", fonttest::textFixture());
    FontAtlas* bitmap = FontAtlasCache::getFontAtlasFNT(fnt);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasFNT(fnt, engine::Vec2(4, 4)), bitmap) << "the offset is not in the key";

    const std::string image = writeImage("digits.png", 80, 16);
    // An 80 by 16 image with 8 by 16 cells. The start character is part of the key, so starting at
    // '1' instead of '0' yields a separate atlas.
    FontAtlas* digits = FontAtlasCache::getFontAtlasCharMap(image, 8, 16, '0');
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasCharMap(image, 8, 16, '0'), digits);
    FontAtlas* shifted = FontAtlasCache::getFontAtlasCharMap(image, 8, 16, '1');
    EXPECT_NE(shifted, digits);

    engine::Texture2D* texture = digits->getTexture(0);
    FontAtlas* byTexture = FontAtlasCache::getFontAtlasCharMap(texture, 8, 16, '0');
    ASSERT_NE(byTexture, nullptr);
    EXPECT_NE(byTexture, digits) << "keyed by the texture's name, not the file's";
    EXPECT_EQ(FontAtlasCache::getFontAtlasCharMap(texture, 8, 16, '0'), byTexture);
    // Two requests by texture give two references.
    EXPECT_EQ(byTexture->getReferenceCount(), 2u);

    // One release per successful request: bitmap, digits and byTexture were each fetched twice,
    // shifted once.
    for (FontAtlas* atlas : {bitmap, bitmap, digits, digits, shifted, byTexture, byTexture}) {
        EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(atlas));
    }
}

TEST_F(FontAtlasCacheTest, CharacterMapKeysKeepLongNamesWhole) {
    // Full paths far past 250 characters that differ only in their last characters.
    const std::string stem(240, 'd');
    const std::string first = writeImage(stem + "1.png", 16, 16);
    const std::string second = writeImage(stem + "2.png", 32, 16);
    // Asserted so the test really exercises keys of more than 260 characters.
    ASSERT_GT(first.size(), 260u);
    FontAtlas* one = FontAtlasCache::getFontAtlasCharMap(first, 16, 16, '0');
    FontAtlas* two = FontAtlasCache::getFontAtlasCharMap(second, 16, 16, '0');
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_NE(one, two);
    // A width of 32 shows the second atlas was loaded from the second file rather than found under
    // the first file's key.
    EXPECT_EQ(two->getTexture(0)->getPixelsWide(), 32);

    // Texture keys too: these agree in their first 29 characters.
    engine::Texture2D* texture = one->getTexture(0);
    FontAtlas* big = FontAtlasCache::getFontAtlasCharMap(texture, 1000000000, 1000000000, '0');
    // Only the start character differs from the previous request, so two distinct atlases show the
    // whole key is compared.
    FontAtlas* bigShifted = FontAtlasCache::getFontAtlasCharMap(texture, 1000000000, 1000000000, '1');
    ASSERT_NE(big, nullptr);
    EXPECT_NE(big, bigShifted);

    for (FontAtlas* atlas : {one, two, big, bigShifted}) EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(atlas));
}

TEST_F(FontAtlasCacheTest, PurgeSwapsHoldersOntoAFreshAtlasWhileThePurgedOneStaysAlive) {
    FontAtlas* multiPage = FontAtlasCache::getFontAtlasTTF(TTFConfig(fonttest::kDejaVuSans, 100));
    ASSERT_NE(multiPage, nullptr);
    // Preparing all 52 letters at size 100 fills at least two pages, the condition under which
    // purging posts its events.
    multiPage->prepareLetterDefinitions(kAlphabet);
    ASSERT_GE(multiPage->getPageCount(), 2);
    // A second cached atlas, released from inside the purge listener while the purge is under way.
    FontAtlas* singlePage = FontAtlasCache::getFontAtlasTTF(TTFConfig(fonttest::kDejaVuSans, 30));
    ASSERT_NE(singlePage, nullptr);

    std::vector<std::string> posted;
    // Tracks which atlas the single holder has. The reset listener moves it to the fresh atlas.
    FontAtlas* held = multiPage;  // what the one holder points at
    FontAtlas* fresh = nullptr;
    // Runs first: it hands back the multi-page atlas and also releases singlePage once.
    listen(FontAtlas::CMD_PURGE_FONTATLAS, [&](engine::EventCustom* event) {
        posted.push_back("purge");
        EXPECT_EQ(event->getUserData(), multiPage);
        EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(held));  // the last holder hands it back
        // Entries going away during the walk do not disturb it.
        if (singlePage != nullptr) {
            EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(singlePage));
        }
        // Cleared so a second purge event could not release singlePage twice.
        singlePage = nullptr;
    });
    // Runs after purge. The old atlas must still answer for its glyphs, and the new request gets a
    // fresh atlas because the cache no longer holds the old one under that key.
    listen(FontAtlas::CMD_RESET_FONTATLAS, [&](engine::EventCustom* event) {
        posted.push_back("reset");
        ASSERT_EQ(event->getUserData(), multiPage);
        // Handed back yet alive, with every glyph it had.
        EXPECT_EQ(multiPage->getPageCount(), 2);
        engine::LetterDefinition letter;
        EXPECT_TRUE(multiPage->getLetterDefinition(u'z', letter));
        fresh = FontAtlasCache::getFontAtlasTTF(TTFConfig(fonttest::kDejaVuSans, 100));
        held = fresh;
    });

    // Posts purge and then reset for the multi-page atlas. The handlers do the releasing and
    // re-requesting.
    FontAtlasCache::purgeCachedData();
    EXPECT_EQ(posted, (std::vector<std::string>{"purge", "reset"}));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getPageCount(), 1) << "a new single-page atlas";
    // Only the request made in the reset listener holds it.
    EXPECT_EQ(fresh->getReferenceCount(), 1u);
    engine::LetterDefinition letter;
    // The fresh atlas starts empty: nothing has been prepared on it yet.
    EXPECT_FALSE(fresh->getLetterDefinition(u'z', letter));
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(fresh));
}

} // namespace
