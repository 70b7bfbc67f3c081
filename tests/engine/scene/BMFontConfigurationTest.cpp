/*
 * Checks how BMFontConfiguration parses bitmap-font descriptions, in both the text form and the
 * binary block form. Each test writes bytes into a temporary folder and parses that file through
 * the fixture, and the configurations are autoreleased into the fixture's own pool. The shared
 * fixture description, in either form, must fill the same character, kerning, padding, line-height
 * and page tables. Other tests feed hand-made or damaged input and show what is dropped, replaced,
 * skipped or refused.
 */
#include "engine/foundation/AutoreleasePool.h"
#include "engine/scene/BMFontConfiguration.h"
#include "tests/engine/scene/BitmapFontFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::BMFontChar;
using engine::BMFontConfiguration;
using fonttest::BinaryFont;

namespace {

class BMFontConfigurationTest : public ::testing::Test {
protected:
    /// Parses `bytes` written as a description file; null when the parse refuses it. The
    /// configuration lives until the test's pool is cleared.
    BMFontConfiguration* parse(const std::string& bytes, const std::string& name = "font.fnt") {
        // folder_.write stores the bytes under the name, creating subfolders as the name needs,
        // and returns the full path that is parsed.
        return BMFontConfiguration::create(folder_.write(name, bytes));
    }

    void expectFixtureTables(const BMFontConfiguration& configuration) {
        ASSERT_NE(configuration.getCharacterSet(), nullptr);
        // The character set holds exactly the ids of the fixture's characters, one per character.
        EXPECT_EQ(*configuration.getCharacterSet(), (BMFontConfiguration::CharacterSet{32, 65, 86, 0x4E2D}));
        for (const BMFontChar& expected : fonttest::fixtureChars()) {
            const BMFontChar* found = configuration.findCharacter(expected.id);
            ASSERT_NE(found, nullptr) << expected.id;
            EXPECT_EQ(found->id, expected.id);
            EXPECT_EQ(found->x, expected.x) << expected.id;
            EXPECT_EQ(found->y, expected.y) << expected.id;
            EXPECT_EQ(found->width, expected.width) << expected.id;
            EXPECT_EQ(found->height, expected.height) << expected.id;
            EXPECT_EQ(found->xOffset, expected.xOffset) << expected.id;
            EXPECT_EQ(found->yOffset, expected.yOffset) << expected.id;
            EXPECT_EQ(found->xAdvance, expected.xAdvance) << expected.id;
        }
        for (const fonttest::KerningPair& pair : fonttest::fixtureKernings()) {
            // A kerning key packs the first id above 16 bits and the second below, so 65 then 86
            // gives 65 << 16 | 86 = 0x410056.
            EXPECT_EQ(configuration.getKerningAmount(pair.first << 16 | pair.second), pair.amount)
                << pair.first << "," << pair.second;
        }
        // A pair missing from the kerning table reads as 0, not as a failure.
        EXPECT_EQ(configuration.getKerningAmount(86u << 16 | 86u), 0);
        EXPECT_EQ(configuration.getCommonHeight(), fonttest::kFixtureLineHeight);
        EXPECT_EQ(configuration.getPadding().top, 1);
        EXPECT_EQ(configuration.getPadding().right, 2);
        EXPECT_EQ(configuration.getPadding().bottom, 3);
        EXPECT_EQ(configuration.getPadding().left, 4);
        // The page name is resolved in the folder the description was read from.
        EXPECT_EQ(configuration.getAtlasName(), folder_.file(fonttest::kFixturePage));
    }

    testsupport::TempDir folder_;
    // Declared after folder_, so it is destroyed first and the configurations are released before
    // the folder goes away.
    engine::AutoreleasePool pool_{"BMFontConfigurationTest"};
};

TEST_F(BMFontConfigurationTest, TextDescriptionFillsCharacterKerningAndPageTables) {
    BMFontConfiguration* configuration = parse(fonttest::textFixture());
    ASSERT_NE(configuration, nullptr);
    expectFixtureTables(*configuration);
}

TEST_F(BMFontConfigurationTest, BinaryDescriptionFillsTheSameTables) {
    BMFontConfiguration* configuration = parse(fonttest::binaryFixture());
    ASSERT_NE(configuration, nullptr);
    expectFixtureTables(*configuration);
}

TEST_F(BMFontConfigurationTest, PageImageIsResolvedNextToTheDescription) {
    BMFontConfiguration* configuration = parse(fonttest::textFixture(), "nested/deeper/font.fnt");
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->getAtlasName(), folder_.file("nested/deeper/fixture.png"));
}

TEST_F(BMFontConfigurationTest, TextLastLineWithoutNewlineIsDropped) {
    std::string text = fonttest::textFixture();
    // With the final newline gone, the last kerning line is not read, while the earlier pair 86
    // then 65 keeps its -1.
    text.pop_back();  // the last kerning line loses its newline
    BMFontConfiguration* configuration = parse(text);
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->getKerningAmount(65u << 16 | 65u), 0);
    EXPECT_EQ(configuration->getKerningAmount(86u << 16 | 65u), -1);
}

TEST_F(BMFontConfigurationTest, TextLastPageLineWins) {
    const std::string text = "page id=0 file=\"first.png\"\npage id=1 file=\"second.png\"\n";
    BMFontConfiguration* configuration = parse(text);
    ASSERT_NE(configuration, nullptr);
    // Both lines are read, and the second page's file is the one kept.
    EXPECT_EQ(configuration->getAtlasName(), folder_.file("second.png"));
}

TEST_F(BMFontConfigurationTest, TextLinesLackingAKeyAreIgnored) {
    struct Case {
        const char* line;
        const char* what;
    };
    // Each line is missing something one key needs, or has a key out of its expected place, so the
    // whole line is ignored.
    const std::vector<Case> cases = {
        {"char id=70 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 page=0\n", "char without xadvance"},
        {"char id=71 xadvance=3 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0\n", "keys out of order"},
        {"char id=abc x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=3\n", "id not a number"},
        {"info face=\"x\" padding=9,9\n", "padding with two values"},
        {"common lineHeight\n", "line height without value"},
        {"page id=0 file=\"unterminated.png\n", "page name without closing quote"},
        {"kerning first=65 second=86\n", "kerning without amount"},
    };
    for (const Case& c : cases) {
        BMFontConfiguration* configuration = parse(c.line);
        ASSERT_NE(configuration, nullptr) << c.what;
        // With no character read the set exists but is empty, while the table pointer stays null.
        EXPECT_TRUE(configuration->getCharacterSet()->empty()) << c.what;
        EXPECT_EQ(configuration->getCharacterTable(), nullptr) << c.what;
        EXPECT_FALSE(configuration->hasKerning()) << c.what;
        EXPECT_EQ(configuration->getPadding().top, 0) << c.what;
        EXPECT_EQ(configuration->getCommonHeight(), 0) << c.what;
        EXPECT_EQ(configuration->getAtlasName(), "") << c.what;
    }
}

TEST_F(BMFontConfigurationTest, TextLinesAreReadUpTo511Bytes) {
    // The first line's xadvance lies beyond byte 511, the second's just inside.
    const std::string filler(480, ' ');
    const std::string text = "char id=70 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0" + filler + "xadvance=3\n" +
                             "char id=71 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0" + filler.substr(40) +
                             "xadvance=3\n";
    BMFontConfiguration* configuration = parse(text);
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->findCharacter(70), nullptr);
    ASSERT_NE(configuration->findCharacter(71), nullptr);
    EXPECT_EQ(configuration->findCharacter(71)->xAdvance, 3);
}

TEST_F(BMFontConfigurationTest, LaterCharacterWithTheSameIdReplacesTheEarlier) {
    const std::string text = "char id=65 x=1 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                             "char id=65 x=7 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=9\n";
    BMFontConfiguration* configuration = parse(text);
    ASSERT_NE(configuration, nullptr);
    // The second id=65 line overwrites x and xadvance, and the table still holds one entry.
    EXPECT_EQ(configuration->findCharacter(65)->x, 7.0f);
    EXPECT_EQ(configuration->findCharacter(65)->xAdvance, 9);
    // HASH_COUNT is the uthash entry count; the macro needs a non-const pointer, hence the cast.
    EXPECT_EQ(HASH_COUNT(const_cast<engine::BMFontCharEntry*>(configuration->getCharacterTable())), 1u);
}

TEST_F(BMFontConfigurationTest, MissingOrEmptyTextFileIsRefused) {
    EXPECT_EQ(BMFontConfiguration::create(folder_.file("absent.fnt")), nullptr);
    EXPECT_EQ(parse(""), nullptr);
    // A file starting with a NUL byte is refused even though a char line follows it.
    EXPECT_EQ(parse(std::string("\0char id=65\n", 12)), nullptr);
}

TEST_F(BMFontConfigurationTest, BinaryHeaderAloneGivesAnEmptyCharacterSet) {
    // Both the four-byte header and the three-byte signature alone are accepted, each with no
    // records at all.
    for (const std::string& bytes : {std::string("BMF\x03", 4), std::string("BMF")}) {
        BMFontConfiguration* configuration = parse(bytes);
        ASSERT_NE(configuration, nullptr);
        EXPECT_TRUE(configuration->getCharacterSet()->empty());
        EXPECT_EQ(configuration->getCommonHeight(), 0);
    }
}

TEST_F(BMFontConfigurationTest, BinaryRecordsAreWholeAndKerningUsesTheLowHalfOfSecond) {
    const engine::BMFontChar a = fonttest::fixtureChars()[0];
    // 25 bytes hold one character record; the 5 extra bytes are not a record.
    const std::string chars = BinaryFont::charRecord(a) + std::string(5, '\x7F');
    // The three trailing bytes are too few for a second kerning record and are ignored.
    const std::string kerning = BinaryFont::kerningRecord({65, 0x10056, -4}) + "xyz";
    const std::string bytes = BinaryFont().block(4, chars).block(5, kerning).bytes();
    BMFontConfiguration* configuration = parse(bytes);
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(*configuration->getCharacterSet(), BMFontConfiguration::CharacterSet{65});
    // The second id 0x10056 keeps only its low 16 bits, 0x56, in the key.
    EXPECT_EQ(configuration->getKerningAmount(65u << 16 | 0x56u), -4);
}

TEST_F(BMFontConfigurationTest, BinaryUnknownBlocksAreSkippedBySize) {
    // The block of type 9 is not one the parser reads; its 7 bytes are stepped over by the
    // declared size, and the common and chars blocks after it are still read.
    const std::string bytes = BinaryFont()
                                  .block(9, std::string(7, '\x04'))
                                  .block(2, BinaryFont::commonBlock(33))
                                  .block(4, fonttest::fixtureCharsBlock())
                                  .bytes();
    BMFontConfiguration* configuration = parse(bytes);
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->getCommonHeight(), 33);
    EXPECT_EQ(configuration->getCharacterSet()->size(), fonttest::fixtureChars().size());
}

TEST_F(BMFontConfigurationTest, BinaryBlockRunningPastTheEndStopsTheParse) {
    const std::string head = BinaryFont()
                                 .block(1, BinaryFont::infoBlock(1, 2, 3, 4))
                                 .block(2, BinaryFont::commonBlock(fonttest::kFixtureLineHeight))
                                 .block(3, std::string(fonttest::kFixturePage) + '\0')
                                 .bytes();
    const std::string chars = fonttest::fixtureCharsBlock();
    struct Case {
        std::string tail;  // appended after the head's three good blocks
        bool keepsCharacters;
        const char* what;
    };
    // The first three cases damage the chars block or its header, and no characters are kept. The
    // last two follow a whole chars block (substr(4) drops the builder's leading four bytes) with
    // a damaged kerning block, and the characters survive.
    const std::vector<Case> cases = {
        {std::string(1, '\x04') + fonttest::le32(std::uint32_t(chars.size())) + chars.substr(0, 30), false,
         "chars block cut short"},
        {std::string(1, '\x04') + fonttest::le32(0xFFFFFFFFu) + chars, false, "chars block of size 2^32 - 1"},
        {std::string(1, '\x04') + "\x50\x00", false, "block header cut short"},
        {BinaryFont().block(4, chars).bytes().substr(4) + '\x05' + fonttest::le32(30) + "short", true,
         "kerning block cut short"},
        {BinaryFont().block(4, chars).bytes().substr(4) + '\x05', true, "a lone block type byte"},
    };
    for (const Case& c : cases) {
        BMFontConfiguration* configuration = parse(head + c.tail);
        ASSERT_NE(configuration, nullptr) << c.what;
        // What came before the damaged block is kept.
        EXPECT_EQ(configuration->getCommonHeight(), fonttest::kFixtureLineHeight) << c.what;
        EXPECT_EQ(configuration->getPadding().left, 4) << c.what;
        EXPECT_EQ(configuration->getAtlasName(), folder_.file(fonttest::kFixturePage)) << c.what;
        // Binary character records are 20 bytes each, so a complete chars block gives chars.size()
        // / 20 characters.
        EXPECT_EQ(configuration->getCharacterSet()->size(), c.keepsCharacters ? chars.size() / 20 : 0u) << c.what;
        EXPECT_FALSE(configuration->hasKerning()) << c.what;
    }
}

} // namespace
