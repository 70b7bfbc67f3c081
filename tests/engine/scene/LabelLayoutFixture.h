#pragma once
// Helpers of the label layout tests: a small bitmap font with round metrics (advances, offsets,
// kerning pairs, a line height of 20 pixels, Latin, Chinese, Japanese and Korean glyphs), labels
// on it with any alignment, and a check of where every letter of the laid-out text went.

#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vec2.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/FontFNT.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/SpriteFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace layouttest {

using engine::TextHAlignment;
using engine::TextVAlignment;

constexpr int kLineHeight = 20;
constexpr int kPageSide = 64;

/// One glyph, pixels: size, offsets from the pen and the line top (y down), advance.
struct Glyph {
    char16_t unit;
    int width, height, xOffset, yOffset, advance;
};

// 'W' reaches beyond its advance; 'z' is missing, so it has no glyph.
inline const std::vector<Glyph>& glyphs() {
    static const std::vector<Glyph> table = {
        {u'a', 8, 10, 1, 6, 10},      {u'b', 8, 14, 1, 2, 10},      {u'c', 7, 10, 0, 6, 8},
        {u'W', 14, 14, -1, 2, 12},    {u' ', 0, 0, 0, 0, 5},        {u'\u4E2D', 16, 16, 1, 2, 18},  // 中
        {u'\u306E', 16, 16, 1, 2, 18},  // の
        {u'\uD55C', 16, 16, 1, 2, 18},  // 한
    };
    return table;
}

/// Kerning pairs, pixels: a then b moves b 2 left, b then a moves a 1 right.
inline std::string kerningLines() {
    return "kernings count=2\n"
           "kerning first=97 second=98 amount=-2\n"
           "kerning first=98 second=97 amount=1\n";
}

/// The font as a text description. Glyphs sit in a grid of 16-pixel cells of the page image.
inline std::string fontDescription(const std::string& pageFile) {
    std::string text = "info face=\"Layout\" size=16 bold=0 italic=0 unicode=1 padding=0,0,0,0 spacing=1,1\n";
    text += "common lineHeight=" + std::to_string(kLineHeight) + " base=16 scaleW=64 scaleH=64 pages=1\n";
    text += "page id=0 file=\"" + pageFile + "\"\n";
    text += "chars count=" + std::to_string(glyphs().size()) + "\n";
    int cell = 0;
    for (const Glyph& g : glyphs()) {
        text += "char id=" + std::to_string(int(g.unit)) + " x=" + std::to_string(cell % 4 * 16) +
                " y=" + std::to_string(cell / 4 * 16) + " width=" + std::to_string(g.width) +
                " height=" + std::to_string(g.height) + " xoffset=" + std::to_string(g.xOffset) +
                " yoffset=" + std::to_string(g.yOffset) + " xadvance=" + std::to_string(g.advance) +
                " page=0 chnl=15\n";
        ++cell;
    }
    return text + kerningLines();
}

/// A label with both alignments of the caller's choosing (the creation functions fix the
/// vertical one to TOP for bitmap fonts).
class AlignedLabel : public engine::Label {
public:
    AlignedLabel(TextHAlignment h, TextVAlignment v) : Label(nullptr, h, v) {}
};

/// One layout to check. Positions are the top-left corners of the letters (points, label space,
/// y up) of every unit of `laidOut` except its newlines, in order.
struct LayoutCase {
    const char* name;
    const char* text;  // UTF-8
    TextHAlignment h = TextHAlignment::LEFT;
    TextVAlignment v = TextVAlignment::TOP;
    engine::Size dimensions;  // setDimensions, points; (0, 0) leaves the label unconstrained
    int maxLineWidth = 0;     // through createWithBMFont (TOP only); 0 never wraps
    float scale = 1.0f;
    std::u16string laidOut;
    std::vector<engine::Vec2> positions;
    engine::Size contentSize;
};

/// A fresh director drawing at one point per pixel, the layout font written to a temporary
/// folder, and a pool that holds the test's labels until the director goes.
class LabelLayoutTest : public spritetest::SpriteGLTest {
protected:
    void SetUp() override {
        SpriteGLTest::SetUp();
        spritetest::writePng(folder_, "layout.png", kPageSide, kPageSide,
                             spritetest::filled(kPageSide, kPageSide, spritetest::kWhite));
        fontFile_ = folder_.write("layout.fnt", fontDescription("layout.png"));
    }
    void TearDown() override {
        pool_.clear();
        engine::FontFNT::purgeCachedData();
        SpriteGLTest::TearDown();
    }

    /// An autoreleased label of the case's text, alignments, size and scale, not yet laid out.
    engine::Label* makeLabel(const LayoutCase& c) {
        engine::Label* label = nullptr;
        if (c.maxLineWidth > 0) {
            EXPECT_EQ(c.v, TextVAlignment::TOP) << c.name;
            label = engine::Label::createWithBMFont(fontFile_, c.text, c.h, c.maxLineWidth);
        } else {
            label = new AlignedLabel(c.h, c.v);
            label->autorelease();
            EXPECT_TRUE(label->setBMFontFilePath(fontFile_)) << c.name;
            label->setString(c.text);
        }
        if (label == nullptr) return nullptr;
        if (c.dimensions.width > 0 || c.dimensions.height > 0) {
            label->setDimensions(c.dimensions.width, c.dimensions.height);
        }
        if (c.scale != 1.0f) label->setScale(c.scale);
        return label;
    }

    /// Lays the case's label out and checks the laid-out text (through which letters are
    /// drawable), every letter's top-left corner and the content size.
    void expectLayout(const LayoutCase& c) {
        SCOPED_TRACE(c.name);
        engine::Label* label = makeLabel(c);
        ASSERT_NE(label, nullptr);
        const engine::Size content = label->getContentSize();
        EXPECT_NEAR(content.width, c.contentSize.width, kTolerance);
        EXPECT_NEAR(content.height, c.contentSize.height, kTolerance);

        ASSERT_EQ(label->getStringLength(), int(c.laidOut.size()));
        std::size_t letter = 0;
        for (std::size_t i = 0; i < c.laidOut.size(); ++i) {
            engine::Sprite* sprite = label->getLetter(int(i));
            if (c.laidOut[i] == u'\n') {
                EXPECT_EQ(sprite, nullptr) << "a newline at " << i;
                continue;
            }
            ASSERT_LT(letter, c.positions.size()) << "more letters than positions";
            const engine::Vec2 expected = c.positions[letter++];
            if (std::isnan(expected.x)) {
                EXPECT_EQ(sprite, nullptr) << "no letter at " << i;
                continue;
            }
            ASSERT_NE(sprite, nullptr) << "a letter at " << i;
            // A letter sprite sits at the centre of its quad.
            const engine::Size& size = sprite->getContentSize();
            EXPECT_NEAR(sprite->getPositionX() - size.width / 2, expected.x, kTolerance) << "x of unit " << i;
            EXPECT_NEAR(sprite->getPositionY() + size.height / 2, expected.y, kTolerance) << "y of unit " << i;
        }
        EXPECT_EQ(letter, c.positions.size()) << "fewer letters than positions";
        EXPECT_EQ(label->getLetter(int(c.laidOut.size())), nullptr) << "a letter past the end";
    }

    /// Marks a unit that has no letter (missing glyph, or a line cut off by the label height).
    static engine::Vec2 none() { return engine::Vec2(NAN, NAN); }

    static constexpr float kTolerance = 1e-4f;
    engine::AutoreleasePool pool_{"LabelLayoutTest"};
    testsupport::TempDir folder_;
    std::string fontFile_;
};

} // namespace layouttest
