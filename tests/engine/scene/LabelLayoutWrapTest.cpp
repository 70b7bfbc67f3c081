// Wrapping: words move whole to the next line, CJK text breaks between any two characters,
// and the wrapped text is placed and aligned again.

#include "tests/engine/scene/LabelLayoutFixture.h"

namespace layouttest {
namespace {

using engine::Size;
using H = TextHAlignment;
using V = TextVAlignment;

// "ab" is 17 points of ink from its first letter's left; "ab a" is 33.
TEST_F(LabelLayoutTest, WrapsAtWordsAndBetweenCJKCharacters) {
    const LayoutCase cases[] = {
        {"a word that overflows moves whole, the space before it goes", "ab ab", H::LEFT, V::TOP, {}, 20, 1.0f,
         u"ab\nab", {{1, 34}, {9, 38}, {1, 14}, {9, 18}}, Size(18, 40)},
        {"a first word longer than the line stays on the first line", "abab ab", H::LEFT, V::TOP, {}, 20, 1.0f,
         u"abab\nab", {{1, 34}, {9, 38}, {20, 34}, {28, 38}, {1, 14}, {9, 18}}, Size(37, 40)},
        {"explicit newlines stay and wrapping adds more", "ab\nab ab", H::LEFT, V::TOP, {}, 20, 1.0f,
         u"ab\nab\nab", {{1, 54}, {9, 58}, {1, 34}, {9, 38}, {1, 14}, {9, 18}}, Size(18, 60)},
        {"a missing glyph leaves the wrapped text", "azb ab", H::LEFT, V::TOP, {}, 20, 1.0f, u"ab\nab",
         {{1, 34}, {9, 38}, {1, 14}, {9, 18}}, Size(18, 40)},
        // Chinese, Japanese and Korean units, 18 points apart: two fit in 40.
        {"CJK text breaks before the unit that overflows", "\u4E2D\u306E\uD55C\u4E2D\u306E", H::LEFT, V::TOP,
         {}, 40, 1.0f, u"\u4E2D\u306E\n\uD55C\u4E2D\n\u306E", {{1, 58}, {19, 58}, {1, 38}, {19, 38}, {1, 18}},
         Size(36, 60)},
        {"a Latin word after CJK starts its own word and moves whole", "\u4E2D\u306Eab", H::LEFT, V::TOP, {}, 40,
         1.0f, u"\u4E2D\u306E\nab", {{1, 38}, {19, 38}, {1, 14}, {9, 18}}, Size(36, 40)},
        {"a label scaled by 2 wraps at half the width", "ab ab", H::LEFT, V::TOP, {}, 40, 2.0f, u"ab\nab",
         {{1, 34}, {9, 38}, {1, 14}, {9, 18}}, Size(18, 40)},
        {"wrapped lines are aligned within the label width", "ab ab", H::CENTER, V::TOP, {20, 0}, 0, 1.0f,
         u"ab\nab", {{2.5f, 34}, {10.5f, 38}, {2.5f, 14}, {10.5f, 18}}, Size(20, 40)},
    };
    for (const LayoutCase& c : cases) expectLayout(c);
}

} // namespace
} // namespace layouttest
