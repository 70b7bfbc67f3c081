// Text layout: line breaking after spaces, anywhere in CJK text and inside over-long words;
// line feeds; line heights. The text is marked as the engine marks it.

#include "host/text/TextLayout.h"

#include "engine/platform/SystemText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Each test opens DejaVu Sans at size 20 and stops at once if that face cannot be opened.
class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        font = host::SystemFont::open("DejaVu Sans", 20, nullptr);
        ASSERT_TRUE(font.has_value());
    }

    // Marks the text as the engine does before laying it out. The default width of 1e9 means no
    // wrapping.
    host::TextLayout layout(const std::string& text, float maxWidth = 1e9f) {
        std::vector<host::TextCharacter> characters;
        EXPECT_TRUE(engine::systemTextCharacters(text, characters)) << text;
        return host::layoutText(characters, *font, maxWidth);
    }

    // The unwrapped width, used as the measure for a case's maximum width.
    float widthOf(const std::string& text) { return layout(text).width; }

    std::vector<std::size_t> glyphsPerLine(const host::TextLayout& laidOut) {
        std::vector<std::size_t> counts;
        for (const host::TextLine& line : laidOut.lines) {
            counts.push_back(line.glyphs.size());
        }
        return counts;
    }

    // Empty until SetUp opens the font, since the open may fail.
    std::optional<host::SystemFont> font;
};

} // namespace

TEST_F(TextLayoutTest, LinesBreakWhereTheRulesAllow) {
    struct Case {
        const char* what;
        const char* text;
        const char* fits;  // the widest text a line may hold
        std::vector<std::size_t> glyphs;
    };
    const Case cases[] = {
        {"after spaces, words whole", "alpha beta gamma", "alpha beta", {9, 5}},
        {"space hangs at the edge", "alpha beta", "alpha", {5, 4}},
        {"CJK anywhere", "棄権すれば敗北", "棄権す", {3, 3, 1}},
        {"Hangul anywhere", "기권시패배처리", "기권시", {3, 3, 1}},
        {"no line starts with a space", "가가 나나", "가가", {2, 2}},
        {"a word too long breaks inside", "xxxxxxxxxx", "xxxx", {4, 4, 2}},
        {"no-break space holds", "kick\u00A0off now", "kick off", {8, 3}},  // the no-break space is a glyph
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 0.5 margin lets text exactly as wide as `fits` stay on one line despite float
        // rounding. Ordinary spaces give no glyph, so "alpha beta" counts 9 glyphs, while the
        // no-break space in "kick off" is one of its 8.
        const float maxWidth = widthOf(c.fits) + 0.5f;
        const host::TextLayout laidOut = layout(c.text, maxWidth);
        EXPECT_EQ(glyphsPerLine(laidOut), c.glyphs);
        for (const host::TextLine& line : laidOut.lines) {
            // Every line keeps within the width and starts at x 0, so no wrapped line begins with
            // a space's offset.
            EXPECT_LE(line.width, maxWidth);
            ASSERT_FALSE(line.glyphs.empty());
            EXPECT_FLOAT_EQ(line.glyphs.front().x, 0.0f);
        }
    }
}

TEST_F(TextLayoutTest, WhiteSpaceAtAWrapDoesNotWidenTheLine) {
    // The three spaces at the wrap neither move to the second line nor add to the first line's
    // width.
    const host::TextLayout wrapped = layout("alpha   beta", widthOf("alpha") + 0.5f);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_FLOAT_EQ(wrapped.lines[0].width, widthOf("alpha"));
    // Unwrapped, trailing white space is part of the line.
    EXPECT_GT(widthOf("alpha  "), widthOf("alpha"));
}

TEST_F(TextLayoutTest, LineFeedsMakeLinesEvenWhenEmpty) {
    const host::TextLayout one = layout("Goal");
    // The empty middle line still counts, and the trailing \r adds no fourth line, so the height
    // is exactly three single lines.
    const host::TextLayout three = layout("Goal\n\nGoal\r");
    ASSERT_EQ(three.lines.size(), 3u);
    EXPECT_TRUE(three.lines[1].glyphs.empty());
    EXPECT_FLOAT_EQ(three.height, 3 * one.height);
    EXPECT_FLOAT_EQ(three.width, one.width);
}

TEST_F(TextLayoutTest, ALineIsAsTallAsTheTallestFontOnIt) {
    const host::TextLayout latin = layout("Goal");
    // The Hangul syllable is drawn from a fallback face, which may be taller than the primary one.
    const host::TextLayout mixed = layout("Goal 골");
    ASSERT_EQ(mixed.lines.size(), 1u);
    EXPECT_GE(mixed.height, latin.height);
    // The last glyph must come from a face other than the primary one, which confirms the fallback
    // was used.
    EXPECT_NE(mixed.lines[0].glyphs.back().glyph.face, font->primaryFace());
}

