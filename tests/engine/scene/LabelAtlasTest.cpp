// Label atlases: one cell of a character grid per byte, drawn as quads of one command.

#include "engine/rendering/TextureAtlas.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/SpriteFixture.h"

#include <gtest/gtest.h>

using engine::LabelAtlas;
using spritetest::Rgba;

namespace {

// A sheet of 4 x 2 cells, 8 pixels square, from '.': the digits 0 to 3 are cells 2 to 5 and
// each has its own colour; every other cell is empty.
constexpr int kCell = 8;
// 4 columns by 2 rows of 8-pixel cells make a 32 x 16 sheet.
constexpr int kColumns = 4;
constexpr int kRows = 2;
constexpr Rgba kClear{0, 0, 0, 0};
// Indexed by digit: '0' red, '1' green, '2' blue, '3' white.
constexpr Rgba kDigitColours[] = {spritetest::kRed, spritetest::kGreen, spritetest::kBlue, spritetest::kWhite};

spritetest::Pixels digitSheet() {
    spritetest::Pixels pixels;
    for (int y = 0; y < kRows * kCell; ++y) {
        for (int x = 0; x < kColumns * kCell; ++x) {
            // Cell index is row * 4 + column. For example, pixel (17, 3) lies in row 0, column 2,
            // which is cell 2 (red, '0'). Pixel (13, 9) lies in row 1, column 1, which is cell 5
            // (white, '3').
            const int cell = (y / kCell) * kColumns + x / kCell;
            // '0' comes two codes after '.' in ASCII, which is why digits occupy cells 2 to 5.
            const Rgba c = cell >= 2 && cell <= 5 ? kDigitColours[cell - 2] : kClear;
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return pixels;
}

class LabelAtlasTest : public spritetest::SpriteGLTest {
protected:
    LabelAtlas* makeLabel(const std::string& text, bool premultiplied = false) {
        engine::Texture2D* sheet =
            makeTexture(kColumns * kCell, kRows * kCell, digitSheet(), premultiplied);
        LabelAtlas* label = LabelAtlas::create();
        // Cells are 8 x 8 and the first cell maps to '.'.
        EXPECT_TRUE(label->initWithString(text, sheet, kCell, kCell, '.'));
        return label;
    }

    /// The colour at the middle of the label's cell `index`, for a label at (10, 10).
    static Rgba cellColour(const host::FramePixels& frame, int index) {
        // For example, index 3 is read at (38, 14). This assumes the label's cells start at its
        // position.
        return pixelAt(frame, 10 + index * kCell + kCell / 2, 10 + kCell / 2);
    }
};

TEST_F(LabelAtlasTest, EachByteShowsItsCellInItsPlace) {
    auto* scene = engine::Scene::create();
    LabelAtlas* label = makeLabel("0123");
    label->setPosition(10, 10);
    scene->addChild(label);
    // Four bytes of 8 points each give a width of 32, and one row of cells gives a height of 8.
    EXPECT_TRUE(label->getContentSize().equals(engine::Size(32, 8)));

    host::FramePixels frame = drawFrame(scene);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(spritetest::colourNear(cellColour(frame, i), kDigitColours[i])) << i;
    // x = 46 is just right of the fourth cell, and y = 22 is just above the row, so both must show
    // the black background.
    EXPECT_TRUE(spritetest::colourNear(pixelAt(frame, 10 + 4 * kCell + 4, 14), spritetest::kBlack)) << "past the text";
    EXPECT_TRUE(spritetest::colourNear(pixelAt(frame, 14, 10 + kCell + 4), spritetest::kBlack)) << "above the text";

    // A full stop is the empty first cell; the digits move with their bytes.
    label->setString("3.10");
    frame = drawFrame(scene);
    const Rgba expected[] = {spritetest::kWhite, spritetest::kBlack, spritetest::kGreen, spritetest::kRed};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(spritetest::colourNear(cellColour(frame, i), expected[i])) << i;
}

TEST_F(LabelAtlasTest, AShorterTextDrawsOnlyItsLengthAndTheAtlasKeepsItsQuads) {
    auto* scene = engine::Scene::create();
    LabelAtlas* label = makeLabel("0123");
    label->setPosition(10, 10);
    scene->addChild(label);
    label->setString("01");
    // Only two quads are drawn, but the atlas keeps all four built for the longer text.
    EXPECT_EQ(label->getQuadsToDraw(), 2);
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 4);
    EXPECT_TRUE(label->getContentSize().equals(engine::Size(16, 8)));

    const host::FramePixels frame = drawFrame(scene);
    EXPECT_TRUE(spritetest::colourNear(cellColour(frame, 1), spritetest::kGreen));
    EXPECT_TRUE(spritetest::colourNear(cellColour(frame, 2), spritetest::kBlack));
    EXPECT_TRUE(spritetest::colourNear(cellColour(frame, 3), spritetest::kBlack));

    // A longer text than ever grows the room for quads.
    label->setString("012301");
    // Six bytes exceed the four quads built so far, so the atlas gains room for at least six.
    EXPECT_GE(label->getTextureAtlas()->getCapacity(), 6);
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 6);
}

TEST_F(LabelAtlasTest, ATextureNarrowerThanACellBuildsNoQuads) {
    LabelAtlas* label = LabelAtlas::create();
    // A 4-pixel-wide texture cannot fit one 8-pixel cell across, so there are zero items per row
    // and no quads are built.
    ASSERT_TRUE(label->initWithString("00", makeTexture(4, 8, spritetest::filled(4, 8, spritetest::kWhite)), 8, 8,
                                      '0'));
    EXPECT_EQ(label->getItemsPerRow(), 0);
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 0);
    EXPECT_EQ(LabelAtlas::create()->getString(), "");
    // Initialisation fails when there is no texture.
    EXPECT_FALSE(LabelAtlas::create()->initWithString("0", nullptr, 8, 8, '0'));
}

TEST_F(LabelAtlasTest, OpacityScalesTheQuadsOfAPremultipliedSheetTwice) {
    LabelAtlas* label = makeLabel("01", true);
    EXPECT_TRUE(label->isOpacityModifyRGB());
    EXPECT_EQ(label->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    label->setOpacity(128);
    EXPECT_EQ(label->getColor(), engine::Color3B::WHITE) << "reports the colour as set";
    // With a premultiplied sheet, the displayed colour is scaled by the opacity: 255 * 128 / 255 =
    // 128.
    EXPECT_EQ(label->getDisplayedColor(), engine::Color3B(128, 128, 128));
    const engine::V3F_C4B_T2F_Quad* quads = label->getTextureAtlas()->getQuads();
    for (int i = 0; i < 2; ++i) {
        for (const engine::V3F_C4B_T2F* vertex : {&quads[i].tl, &quads[i].bl, &quads[i].tr, &quads[i].br}) {
            // The vertex colour scales the already scaled 128 by the opacity again: 128 * 128 /
            // 255 ≈ 64. The alpha stays at 128.
            EXPECT_EQ(vertex->colors, engine::Color4B(64, 64, 64, 128));
        }
    }

    LabelAtlas* straight = makeLabel("0");
    EXPECT_FALSE(straight->isOpacityModifyRGB());
    EXPECT_EQ(straight->getBlendFunc(), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    straight->setOpacity(128);
    // A straight sheet keeps its colour at 255 and carries the opacity only in alpha.
    EXPECT_EQ(straight->getTextureAtlas()->getQuads()[0].tl.colors, engine::Color4B(255, 255, 255, 128));
}

TEST_F(LabelAtlasTest, DescriptionNamesTagAndText) {
    LabelAtlas* label = makeLabel("01");
    label->setTag(7);
    EXPECT_EQ(label->getDescription(), "<LabelAtlas | Tag = 7, Label = '01'>");
}

} // namespace
