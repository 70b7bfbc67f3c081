// Placing letters: positions from advances, offsets and kerning, line breaks, the content size,
// and the horizontal and vertical alignments.

#include "tests/engine/scene/LabelLayoutFixture.h"

namespace layouttest {
namespace {

using engine::Size;
using engine::Vec2;
using H = TextHAlignment;
using V = TextVAlignment;

// Line tops are 20 pixels apart; a letter's top is its line top less its y offset, its left
// the pen plus its x offset and the kerning with the unit before it.
TEST_F(LabelLayoutTest, PlacesLettersFromAdvancesOffsetsAndKerning) {
    const LayoutCase cases[] = {
        {"kerning pairs pull b left after a", "abc", H::LEFT, V::TOP, {}, 0, 1.0f, u"abc",
         {{1, 14}, {9, 18}, {18, 14}}, Size(26, 20)},
        {"a space advances the pen and draws at the line top", "a b", H::LEFT, V::TOP, {}, 0, 1.0f, u"a b",
         {{1, 14}, {10, 20}, {16, 18}}, Size(25, 20)},
        {"a last glyph reaching past its advance widens the box", "aW", H::LEFT, V::TOP, {}, 0, 1.0f, u"aW",
         {{1, 14}, {9, 18}}, Size(24, 20)},
        {"a newline starts the next line at the left", "ab\nc", H::LEFT, V::TOP, {}, 0, 1.0f, u"ab\nc",
         {{1, 34}, {9, 38}, {0, 14}}, Size(18, 40)},
        {"a trailing newline adds no line and no width", "ab\n", H::LEFT, V::TOP, {}, 0, 1.0f, u"ab\n",
         {{1, 14}, {9, 18}}, Size(18, 20)},
        {"a missing glyph draws nothing and moves nothing", "azb", H::LEFT, V::TOP, {}, 0, 1.0f, u"azb",
         {{1, 14}, LabelLayoutTest::none(), {11, 18}}, Size(20, 20)},
        {"one line without a width is never shifted", "abc", H::CENTER, V::TOP, {}, 0, 1.0f, u"abc",
         {{1, 14}, {9, 18}, {18, 14}}, Size(26, 20)},
        {"an empty text has no letters and no size", "", H::LEFT, V::TOP, {}, 0, 1.0f, u"", {}, Size(0, 0)},
    };
    for (const LayoutCase& c : cases) expectLayout(c);
}

// Lines 1 and 3 of "ab", "", "c" are 17 and 7 points wide.
TEST_F(LabelLayoutTest, AlignsEachLineWithinTheWidth) {
    const LayoutCase cases[] = {
        {"left in a width of 40", "ab\n\nc", H::LEFT, V::TOP, {40, 0}, 0, 1.0f, u"ab\n\nc",
         {{1, 54}, {9, 58}, {0, 14}}, Size(40, 60)},
        {"centre in a width of 40", "ab\n\nc", H::CENTER, V::TOP, {40, 0}, 0, 1.0f, u"ab\n\nc",
         {{12.5f, 54}, {20.5f, 58}, {16.5f, 14}}, Size(40, 60)},
        {"right in a width of 40", "ab\n\nc", H::RIGHT, V::TOP, {40, 0}, 0, 1.0f, u"ab\n\nc",
         {{24, 54}, {32, 58}, {33, 14}}, Size(40, 60)},
        // Without a width the lines align within the longest one (18 points of pen).
        {"centre within the longest line", "ab\nc", H::CENTER, V::TOP, {}, 0, 1.0f, u"ab\nc",
         {{1.5f, 34}, {9.5f, 38}, {5.5f, 14}}, Size(18, 40)},
        {"right within the longest line", "ab\nc", H::RIGHT, V::TOP, {}, 0, 1.0f, u"ab\nc",
         {{2, 34}, {10, 38}, {11, 14}}, Size(18, 40)},
    };
    for (const LayoutCase& c : cases) expectLayout(c);
}

// With a label height the block of lines sits at its top, centre or bottom, and only whole
// lines that fit are placed: at height 50, two of four 20-point lines.
TEST_F(LabelLayoutTest, PlacesTheBlockOfLinesWithinTheHeight) {
    const LayoutCase cases[] = {
        {"top of 100", "a\nb", H::LEFT, V::TOP, {0, 100}, 0, 1.0f, u"a\nb", {{1, 94}, {1, 78}}, Size(10, 100)},
        {"centre of 100", "a\nb", H::LEFT, V::CENTER, {0, 100}, 0, 1.0f, u"a\nb", {{1, 64}, {1, 48}},
         Size(10, 100)},
        {"bottom of 100", "a\nb", H::LEFT, V::BOTTOM, {0, 100}, 0, 1.0f, u"a\nb", {{1, 34}, {1, 18}},
         Size(10, 100)},
        {"top of 50 cuts the third line", "a\nb\nc\na", H::LEFT, V::TOP, {0, 50}, 0, 1.0f, u"a\nb\nc\na",
         {{1, 44}, {1, 28}, LabelLayoutTest::none(), LabelLayoutTest::none()}, Size(10, 50)},
        {"centre of 50 cuts the third line", "a\nb\nc\na", H::LEFT, V::CENTER, {0, 50}, 0, 1.0f, u"a\nb\nc\na",
         {{1, 39}, {1, 23}, LabelLayoutTest::none(), LabelLayoutTest::none()}, Size(10, 50)},
        {"bottom of 50 cuts the third line", "a\nb\nc\na", H::LEFT, V::BOTTOM, {0, 50}, 0, 1.0f, u"a\nb\nc\na",
         {{1, 34}, {1, 18}, LabelLayoutTest::none(), LabelLayoutTest::none()}, Size(10, 50)},
        {"no height: as tall as its lines", "a\nb\nc", H::LEFT, V::TOP, {}, 0, 1.0f, u"a\nb\nc",
         {{1, 54}, {1, 38}, {0, 14}}, Size(10, 60)},
    };
    for (const LayoutCase& c : cases) expectLayout(c);
}

} // namespace
} // namespace layouttest
