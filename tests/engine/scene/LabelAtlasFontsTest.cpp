// Bitmap-font and character-map labels drawn from their pages, the letter sprites bound to their
// quads, and the label's answers to bad text and failed font selections.

#include "engine/scene/Sprite.h"
#include "tests/engine/scene/BitmapFontFixture.h"
#include "tests/engine/scene/LabelFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace labeltest {
namespace {

using engine::Label;
using engine::LabelType;
using engine::Sprite;
using spritetest::Pixels;

// Fixture that writes a bitmap font into its own temporary folder before each test: a page image,
// then the text description from fonttest::textFixture, at fontFile. The tests load that file with
// createWithBMFont or setBMFontFilePath.
class LabelAtlasFontsTest : public LabelGLTest {
protected:
    void SetUp() override {
        LabelGLTest::SetUp();
        // The fixture font's page: 'A' red, 'V' green, the rest clear.
        const int side = fonttest::kFixturePageSize;
        // The page starts fully clear, so the two painted rectangles are the only pixels that can
        // count as ink.
        Pixels page = spritetest::filled(side, side, Rgba{0, 0, 0, 0});
        // Copies the colour's four channels, starting at r, into the pixel at byte (y * side + x)
        // * 4. For example, pixel (3, 2) on a 64-wide page starts at byte 524. Rgba must therefore
        // hold r, g, b and a next to each other in that order.
        const auto paint = [&](int left, int top, int width, int height, Rgba colour) {
            for (int y = top; y < top + height; ++y) {
                for (int x = left; x < left + width; ++x) {
                    std::copy_n(&colour.r, 4, &page[static_cast<std::size_t>((y * side + x) * 4)]);
                }
            }
        };
        // Two 10 x 12 rectangles side by side: red at x 0 to 9 and green at x 10 to 19. These
        // sizes are the 10 * 12 ink counts the tests expect.
        paint(0, 0, 10, 12, spritetest::kRed);
        paint(10, 0, 10, 12, spritetest::kGreen);
        spritetest::writePng(folder, fonttest::kFixturePage, side, side, page);
        fontFile = folder.file("fixture.fnt");
        // The stream is a temporary, so it is closed, and the description fully written, before
        // any test opens the file.
        std::ofstream(fontFile) << fonttest::textFixture();
    }

    /// Two cells of 8 x 8 points side by side: '0' red, '1' blue.
    engine::Texture2D* digitsTexture() {
        // Each column is uniform, so the order of the rows does not matter: columns 0 to 7 are red
        // and columns 8 to 15 are blue.
        Pixels pixels;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                const Rgba c = x < 8 ? spritetest::kRed : spritetest::kBlue;
                pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
            }
        }
        return makeTexture(16, 8, pixels);
    }

    // Owns the temporary folder that holds both the page and fontFile.
    testsupport::TempDir folder;
    std::string fontFile;
};

TEST_F(LabelAtlasFontsTest, BitmapFontLabelDrawsItsGlyphsFromThePage) {
    Label* label = show(Label::createWithBMFont(fontFile, "A V"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), LabelType::BMFONT);
    const host::FramePixels pixels = frame();

    const PixelBox box = boxOf(label);
    const Ink red = inkIn(pixels, redInk, &box);
    const Ink green = inkIn(pixels, greenInk, &box);
    // Exactly 10 * 12 pixels for each glyph shows that its cell is drawn one point per pixel,
    // without scaling.
    EXPECT_EQ(red.count, 10 * 12);
    EXPECT_EQ(green.count, 10 * 12);
    // Red ends left of where green begins, so 'A' is laid out before 'V'.
    EXPECT_LT(red.maxX, green.minX);
    EXPECT_TRUE(inkOnlyInBox(pixels, label));
}

TEST_F(LabelAtlasFontsTest, CharacterMapLabelsDrawTheirCells) {
    // The same red/blue pixels as digitsTexture, written to a file so that the image-path form of
    // setCharMap can be checked against the texture form.
    const std::string imageFile = spritetest::writePng(folder, "digits.png", 16, 8, [] {
        Pixels pixels;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                const Rgba c = x < 8 ? spritetest::kRed : spritetest::kBlue;
                pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
            }
        }
        return pixels;
    }());
    struct Case {
        const char* name;
        std::function<bool(Label*)> select;
    };
    // Both cases use 8 x 8 cells starting at '0', so '0' takes the red cell and '1' the blue one.
    const Case cases[] = {
        {"texture", [this](Label* label) { return label->setCharMap(digitsTexture(), 8, 8, '0'); }},
        {"image file", [&](Label* label) { return label->setCharMap(imageFile, 8, 8, '0'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's label, so its ink cannot fall into this case's frame.
        scene->removeAllChildren();
        Label* label = Label::create();
        ASSERT_TRUE(c.select(label));
        label->setString("0110");
        show(label);
        const host::FramePixels pixels = frame();

        EXPECT_EQ(label->getLabelType(), LabelType::CHARMAP);
        // Four characters of 8 points each give 32.
        EXPECT_EQ(label->getContentSize().width, 32.0f);
        const PixelBox box = boxOf(label);
        const int middleY = (box.minY + box.maxY) / 2;
        const Rgba expected[] = {spritetest::kRed, spritetest::kBlue, spritetest::kBlue, spritetest::kRed};
        for (int cell = 0; cell < 4; ++cell) {
            // Samples the middle of each cell, at minX + cell * 8 + 4. For example, cell 2 is read
            // at minX + 20 and must be blue, because the third character is '1'.
            EXPECT_TRUE(spritetest::colourNear(pixelAt(pixels, box.minX + cell * 8 + 4, middleY), expected[cell]))
                << "cell " << cell;
        }
        EXPECT_TRUE(inkOnlyInBox(pixels, label));
    }
}

TEST_F(LabelAtlasFontsTest, LetterSpriteMovesItsLetter) {
    Label* label = show(Label::createWithBMFont(fontFile, "A V"));
    ASSERT_NE(label, nullptr);
    Sprite* letter = label->getLetter(0);
    ASSERT_NE(letter, nullptr);
    // A second call returns the same sprite rather than a new one.
    EXPECT_EQ(label->getLetter(0), letter);
    // "A V" has units 0 to 2, so index 3 is past the end.
    EXPECT_EQ(label->getLetter(3), nullptr);
    const Ink before = inkIn(frame(), redInk);

    // The red ink moves up exactly 20 pixels and keeps its size. This shows that the letter's quad
    // follows its sprite.
    letter->setPosition(letter->getPosition() + engine::Vec2(0, 20));
    const Ink after = inkIn(frame(), redInk);
    EXPECT_EQ(after.count, before.count);
    EXPECT_EQ(after.minY, before.minY + 20);
    EXPECT_EQ(after.minX, before.minX);
}

TEST_F(LabelAtlasFontsTest, LetterSpritesLeaveTheBatchWhenTheirLettersGo) {
    Label* label = show(Label::createWithBMFont(fontFile, "A V"));
    ASSERT_NE(label, nullptr);
    Sprite* first = label->getLetter(0);
    Sprite* last = label->getLetter(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    // The extra references keep both sprites alive after the label drops them, so their parents
    // can still be checked.
    first->retain();
    last->retain();
    // Draws once, with all three letters in the batch, before the text shrinks.
    frame();

    // A shorter text drops the letter beyond it, from the children and the batch's list alike.
    label->setString("A");
    const host::FramePixels pixels = frame();
    EXPECT_EQ(last->getParent(), nullptr);
    EXPECT_EQ(first->getParent(), label);
    const auto& listed = label->getDescendants();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), last), 0);
    EXPECT_EQ(inkIn(pixels, greenInk).count, 0);
    // The 'A' that remains still draws its full red cell.
    EXPECT_EQ(inkIn(pixels, redInk).count, 10 * 12);

    // A failed font selection resets the label: no letter sprite stays listed anywhere.
    EXPECT_FALSE(label->setBMFontFilePath(folder.file("missing.fnt")));
    EXPECT_EQ(label->getLabelType(), LabelType::SYSTEM_FONT);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_TRUE(label->getDescendants().empty());
    EXPECT_EQ(label->getChildrenCount(), 0);
    // Balances the retains taken above.
    first->release();
    last->release();
}

TEST_F(LabelAtlasFontsTest, TextThatIsNotUtf8KeepsThePreviousText) {
    Label* label = show(Label::createWithBMFont(fontFile, "A V"));
    ASSERT_NE(label, nullptr);
    const host::FramePixels before = frame();

    // These bytes are not valid UTF-8, so setString rejects them.
    label->setString("A\xFF\xFEV");
    EXPECT_EQ(label->getString(), "A V");
    const host::FramePixels after = frame();
    // The frame is identical byte for byte, so nothing was relaid out from the rejected text.
    EXPECT_EQ(after.rgba, before.rgba);
}

TEST_F(LabelAtlasFontsTest, EmptyTextDrawsNothingAndHasNoLetters) {
    Label* label = show(Label::createWithBMFont(fontFile, ""));
    ASSERT_NE(label, nullptr);
    // An empty string leaves no ink, zero width and no letter at index 0.
    EXPECT_EQ(inkIn(frame(), anyInk).count, 0);
    EXPECT_EQ(label->getContentSize().width, 0.0f);
    EXPECT_EQ(label->getLetter(0), nullptr);
}

TEST_F(LabelAtlasFontsTest, ChildrenComeOnlyThroughTheLabelsOwnForms) {
    Label* label = show(Label::createWithBMFont(fontFile, "A"));
    ASSERT_NE(label, nullptr);
    Sprite* tagged = Sprite::create();
    label->addChild(tagged, 0, 7);
    // The label refuses an added child, so the sprite gets no parent.
    EXPECT_EQ(tagged->getParent(), nullptr);

    // A label without an atlas page has nowhere to put a sprite.
    Label* plain = Label::create();
    Sprite* named = Sprite::create();
    plain->addChild(named, 0, "named");
    EXPECT_EQ(named->getParent(), nullptr);
    // Tag -1 shows that the refused call with tag 7 did not change the label's own tag.
    EXPECT_EQ(label->getDescription(), "<Label | Tag = -1, Label = 'A'>");
}

} // namespace
} // namespace labeltest
