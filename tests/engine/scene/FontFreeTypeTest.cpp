#include "engine/scene/FontAtlas.h"
#include "engine/scene/FontFreeType.h"
#include "tests/engine/scene/FreeTypeFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

using engine::FontFreeType;
using engine::Rect;
using fonttest::makeFont;

namespace {

constexpr int kPage = engine::FontAtlas::kPageSize;

struct Glyph {
    const unsigned char* bitmap = nullptr;
    long width = 0;
    long height = 0;
    Rect rect;
    int advance = 0;
    /// The bitmap's bytes, copied before the next glyph replaces them.
    std::vector<unsigned char> bytes;
};

Glyph glyphOf(FontFreeType& font, char16_t unit, int bytesPerTexel = 1) {
    Glyph glyph;
    glyph.bitmap = font.getGlyphBitmap(unit, glyph.width, glyph.height, glyph.rect, glyph.advance);
    if (glyph.bitmap != nullptr) {
        glyph.bytes.assign(glyph.bitmap, glyph.bitmap + glyph.width * glyph.height * bytesPerTexel);
    }
    return glyph;
}

/// The sum of every `stride`-th byte from `first`: the ink of one coverage channel.
long inkOf(const std::vector<unsigned char>& bytes, int first, int stride) {
    long ink = 0;
    for (std::size_t i = first; i < bytes.size(); i += stride) ink += bytes[i];
    return ink;
}

TEST(FontFreeTypeTest, DejaVuSansAtSize30HasTheExpectedMetrics) {
    auto font = makeFont(fonttest::kDejaVuSans, 30);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getFontMaxHeight(), 35);
    EXPECT_EQ(font->getFontAscender(), 28);

    struct Case {
        char16_t unit;
        long width, height;
        float bearingX, minusBearingY;
        int advance;
    };
    // Bearings in pixels from the pen on the baseline; y grows downwards, so a glyph that rises
    // above the baseline has a negative rect y, and 'g' reaches below it.
    const Case cases[] = {
        {u'A', 21, 22, 0, -22, 21},
        {u'g', 16, 22, 1, -16, 19},
        {u'i', 4, 23, 2, -23, 8},
        {u'x', 17, 16, 0, -16, 18},
    };
    for (const Case& c : cases) {
        const Glyph glyph = glyphOf(*font, c.unit);
        ASSERT_NE(glyph.bitmap, nullptr) << char(c.unit);
        EXPECT_EQ(glyph.width, c.width) << char(c.unit);
        EXPECT_EQ(glyph.height, c.height) << char(c.unit);
        EXPECT_EQ(glyph.rect.origin.x, c.bearingX) << char(c.unit);
        EXPECT_EQ(glyph.rect.origin.y, c.minusBearingY) << char(c.unit);
        EXPECT_EQ(glyph.rect.size.width, float(c.width)) << char(c.unit);
        EXPECT_EQ(glyph.rect.size.height, float(c.height)) << char(c.unit);
        EXPECT_EQ(glyph.advance, c.advance) << char(c.unit);
        EXPECT_GT(inkOf(glyph.bytes, 0, 1), 0) << char(c.unit);
    }
}

TEST(FontFreeTypeTest, SpaceHasAnAdvanceButNoBitmapAndAMissingGlyphHasNeither) {
    auto font = makeFont(fonttest::kDejaVuSans, 30);
    ASSERT_NE(font, nullptr);
    const Glyph space = glyphOf(*font, u' ');
    EXPECT_EQ(space.bitmap, nullptr);
    EXPECT_GT(space.advance, 0);

    const Glyph missing = glyphOf(*font, u'\x0378');  // unassigned
    EXPECT_EQ(missing.bitmap, nullptr);
    EXPECT_EQ(missing.advance, 0);
    EXPECT_EQ(missing.width, 0);
    EXPECT_EQ(missing.rect.size.width, 0.0f);
    EXPECT_EQ(missing.rect.size.height, 0.0f);
}

// Labels can outlive the director's reset, which shuts FreeType down: their faces and strokers
// must keep working until the last font goes, and the library must end then.
TEST(FontFreeTypeTest, ShutdownWaitsForTheLastFontAndTheNextFontStartsFreeTypeAgain) {
    auto outlined = makeFont(fonttest::kDejaVuSans, 30, {false, 2});
    ASSERT_NE(outlined, nullptr);
    const Glyph before = glyphOf(*outlined, u'A', 2);
    FontFreeType::shutdownFreeType();
    const Glyph after = glyphOf(*outlined, u'A', 2);
    ASSERT_NE(after.bitmap, nullptr);
    EXPECT_EQ(after.bytes, before.bytes);
    outlined.reset();

    auto next = makeFont(fonttest::kDejaVuSans, 30);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(glyphOf(*next, u'A').bitmap, nullptr);
}

TEST(FontFreeTypeTest, KerningPairsOfDejaVuSansPullLettersTogether) {
    auto font = makeFont(fonttest::kDejaVuSans, 30);
    ASSERT_NE(font, nullptr);
    EXPECT_LT(font->getKerning(u'A', u'V'), 0);
    EXPECT_LT(font->getKerning(u'V', u'A'), 0);
    EXPECT_EQ(font->getKerning(u'A', u'\x0378'), 0);

    int count = -1;
    const auto table = font->getKerningTable(u"AVAx", count);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[1], font->getKerning(u'A', u'V'));
    EXPECT_EQ(table[2], font->getKerning(u'V', u'A'));
    EXPECT_EQ(table[3], font->getKerning(u'A', u'x'));

    EXPECT_EQ(font->getKerningTable(u"", count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST(FontFreeTypeTest, FontWithoutKerningGivesAnAllZeroTableOfTheTextsLength) {
    auto font = makeFont(fonttest::kIPAGothic, 30);
    ASSERT_NE(font, nullptr);
    int count = 0;
    const auto table = font->getKerningTable(u"AV日本", count);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(count, 4);
    for (int i = 0; i < count; ++i) EXPECT_EQ(table[i], 0) << i;
}

std::string dejaVuBytes() {
    std::ifstream file(fonttest::kDejaVuSans, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(FontFreeTypeTest, UnreadableFontFilesAreRefused) {
    testsupport::TempDir folder;
    EXPECT_EQ(makeFont(folder.file("absent.ttf"), 30), nullptr);
    EXPECT_EQ(makeFont(folder.write("empty.ttf", ""), 30), nullptr);
    EXPECT_EQ(makeFont(folder.write("text.ttf", "not a font at all"), 30), nullptr);
    // A refused file leaves nothing cached: the same path works once it holds a font.
    const std::string late = folder.write("late.ttf", "junk");
    EXPECT_EQ(makeFont(late, 30), nullptr);
    folder.write("late.ttf", dejaVuBytes());
    EXPECT_NE(makeFont(late, 30), nullptr);
}

TEST(FontFreeTypeTest, FontsOnOneFileReadItOnceAndTheLastOneFreesItsBytes) {
    testsupport::TempDir folder;
    const std::string path = folder.write("font.ttf", dejaVuBytes());
    auto first = makeFont(path, 30);
    ASSERT_NE(first, nullptr);
    folder.write("font.ttf", "junk");
    // The second font reads the bytes the first one loaded, not the file.
    auto second = makeFont(path, 12);
    ASSERT_NE(second, nullptr);
    first.reset();
    const Glyph small = glyphOf(*second, u'A');
    EXPECT_NE(small.bitmap, nullptr);
    EXPECT_LT(small.width, 21);
    second.reset();
    // With both gone the bytes are freed, so the file is read again.
    EXPECT_EQ(makeFont(path, 30), nullptr);
}

TEST(FontFreeTypeTest, OutlineWidensTheGlyphBoxAndAdvanceAndKeepsTheGlyphInItsOwnChannel) {
    auto plain = makeFont(fonttest::kDejaVuSans, 30);
    auto outlined = makeFont(fonttest::kDejaVuSans, 30, {false, 2});
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(outlined, nullptr);
    EXPECT_EQ(outlined->getOutlineSize(), 2.0f);
    for (const char16_t unit : {u'A', u'g', u'i'}) {
        const Glyph glyph = glyphOf(*plain, unit);
        const Glyph outline = glyphOf(*outlined, unit, 2);
        ASSERT_NE(outline.bitmap, nullptr);
        // The stroke adds the outline size on every side (the grid fit may add one texel).
        EXPECT_GE(outline.width, glyph.width + 4) << char(unit);
        EXPECT_LE(outline.width, glyph.width + 5) << char(unit);
        EXPECT_GE(outline.height, glyph.height + 4) << char(unit);
        EXPECT_LE(outline.height, glyph.height + 5) << char(unit);
        EXPECT_EQ(outline.rect.size.width, float(outline.width));
        EXPECT_EQ(outline.rect.origin, glyph.rect.origin);
        EXPECT_EQ(outline.advance, glyph.advance + 4) << char(unit);
        // Byte 1 of each texel holds the glyph unchanged; byte 0 the wider stroke.
        EXPECT_EQ(inkOf(outline.bytes, 1, 2), inkOf(glyph.bytes, 0, 1)) << char(unit);
        EXPECT_GT(inkOf(outline.bytes, 0, 2), inkOf(glyph.bytes, 0, 1)) << char(unit);
    }
    const Glyph space = glyphOf(*outlined, u' ');
    EXPECT_EQ(space.bitmap, nullptr);
    EXPECT_EQ(space.advance, glyphOf(*plain, u' ').advance);
}

TEST(FontFreeTypeTest, DistanceMapRisesInsideFallsOutsideAndCrossesTheEdgeAt128) {
    // A 20 x 20 bitmap with a filled 10 x 10 square, its right column half covered.
    constexpr long kSize = 20;
    std::vector<unsigned char> bitmap(kSize * kSize, 0);
    for (long y = 5; y < 15; ++y) {
        for (long x = 5; x < 15; ++x) bitmap[y * kSize + x] = x == 14 ? 128 : 255;
    }
    const std::vector<unsigned char> map = FontFreeType::makeDistanceMap(bitmap.data(), kSize, kSize);
    constexpr long kMapWidth = kSize + 6;
    ASSERT_EQ(map.size(), std::size_t(kMapWidth * (kSize + 6)));
    // The glyph sits three columns in and at the top of the map.
    auto at = [&](long glyphX, long glyphY) { return map[glyphY * kMapWidth + glyphX + 3]; };
    EXPECT_GT(at(9, 9), 128 + 16 * 3);   // four pixels deep
    EXPECT_GT(at(6, 6), 128);            // one pixel deep
    EXPECT_NEAR(at(14, 9), 128, 2);      // the half-covered edge column
    EXPECT_LT(at(16, 9), 128 - 16);      // two pixels out
    EXPECT_EQ(at(-3, 25), 0);            // the map's bottom-left corner, far outside
    EXPECT_EQ(map[kMapWidth * (kSize + 6) - 1], 0);
}

TEST(FontFreeTypeTest, DistanceFieldFontWritesPaddedDistanceMapsIntoThePage) {
    auto font = makeFont(fonttest::kDejaVuSans, 30, {true, 0});
    ASSERT_NE(font, nullptr);
    const Glyph glyph = glyphOf(*font, u'A');
    ASSERT_NE(glyph.bitmap, nullptr);
    std::vector<unsigned char> page(kPage * kPage, 0);
    font->copyGlyphToPage(page.data(), 100, 200, glyph.bitmap, glyph.width, glyph.height);

    long minX = kPage, minY = kPage, maxX = -1, maxY = -1;
    int peak = 0;
    for (long y = 0; y < kPage; ++y) {
        for (long x = 0; x < kPage; ++x) {
            const int value = page[y * kPage + x];
            if (value == 0) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
            peak = std::max(peak, value);
        }
    }
    // Inside the (width + 6) x (height + 6) box at (100, 200), with the glyph's body above 128.
    EXPECT_GE(minX, 100);
    EXPECT_LT(maxX, 100 + glyph.width + 6);
    EXPECT_EQ(minY, 200);
    EXPECT_LT(maxY, 200 + glyph.height + 6);
    EXPECT_GT(peak, 128);
}

TEST(FontFreeTypeTest, GlyphCopiesAreClippedToThePagesColumnsAndRows) {
    struct Case {
        fonttest::FontOptions options;
        int bytesPerTexel;
    };
    for (const Case& c : {Case{{false, 0}, 1}, Case{{false, 2}, 2}, Case{{true, 0}, 1}}) {
        auto font = makeFont(fonttest::kDejaVuSans, 30, c.options);
        ASSERT_NE(font, nullptr);
        const Glyph glyph = glyphOf(*font, u'W', c.bytesPerTexel);
        ASSERT_NE(glyph.bitmap, nullptr);
        // Exactly one page: anything written past its end is a heap overflow.
        std::vector<unsigned char> page(std::size_t(kPage) * kPage * c.bytesPerTexel, 0);
        const int row = kPage - 40;
        font->copyGlyphToPage(page.data(), kPage - 10, row, glyph.bitmap, glyph.width, glyph.height);
        font->copyGlyphToPage(page.data(), 200, kPage - 5, glyph.bitmap, glyph.width, glyph.height);
        // Columns past the right edge must not wrap into the start of the next rows.
        for (int y = row; y < row + glyph.height; ++y) {
            for (int x = 0; x < 30 * c.bytesPerTexel; ++x) {
                ASSERT_EQ(page[(std::size_t(y) * kPage) * c.bytesPerTexel + x], 0) << "row " << y << " byte " << x;
            }
        }
        // Something was written in both places.
        EXPECT_GT(std::accumulate(page.begin() + std::ptrdiff_t(row) * kPage * c.bytesPerTexel,
                                  page.begin() + std::ptrdiff_t(row + 20) * kPage * c.bytesPerTexel, 0L),
                  0);
        EXPECT_GT(std::accumulate(page.end() - std::ptrdiff_t(5) * kPage * c.bytesPerTexel, page.end(), 0L), 0);
    }
}

TEST(FontFreeTypeTest, BitmapStrikeGlyphsBecomeEightBitCoverage) {
    // A one-glyph font of one-bit texels: 'A' is an 8 x 4 frame.
    const std::string bdf = "STARTFONT 2.1\n"
                            "FONT -fixture-strike-medium-r-normal--8-80-72-72-c-80-iso10646-1\n"
                            "SIZE 8 72 72\n"
                            "FONTBOUNDINGBOX 8 8 0 0\n"
                            "STARTPROPERTIES 5\n"
                            "CHARSET_REGISTRY \"ISO10646\"\n"
                            "CHARSET_ENCODING \"1\"\n"
                            "PIXEL_SIZE 8\n"
                            "FONT_ASCENT 8\n"
                            "FONT_DESCENT 0\n"
                            "ENDPROPERTIES\n"
                            "CHARS 1\n"
                            "STARTCHAR A\nENCODING 65\nSWIDTH 1000 0\nDWIDTH 9 0\nBBX 8 4 0 0\n"
                            "BITMAP\nFF\n81\n81\nFF\nENDCHAR\n"
                            "ENDFONT\n";
    testsupport::TempDir folder;
    auto font = makeFont(folder.write("strike.bdf", bdf), 8);
    ASSERT_NE(font, nullptr);
    const Glyph glyph = glyphOf(*font, u'A');
    ASSERT_NE(glyph.bitmap, nullptr);
    ASSERT_EQ(glyph.width, 8);
    ASSERT_EQ(glyph.height, 4);
    const std::vector<unsigned char> expected = {
        255, 255, 255, 255, 255, 255, 255, 255,
        255, 0,   0,   0,   0,   0,   0,   255,
        255, 0,   0,   0,   0,   0,   0,   255,
        255, 255, 255, 255, 255, 255, 255, 255,
    };
    EXPECT_EQ(glyph.bytes, expected);
}

} // namespace
