// The director's statistics overlay: three label atlases on the built-in glyph sheet, drawn
// over the scene in the bottom-left corner.

#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/SpriteFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Glyph ink sits in the middle of its 32-pixel cell: from about 8 pixels above the cell's
// bottom (the baseline) to about 24. The labels stand 22 points apart.
constexpr int kSpacing = 22;
constexpr int kInkBottom = 9;
constexpr int kInkTop = 22;
constexpr int kCellHeight = 32;

class StatsOverlayTest : public spritetest::SpriteGLTest {
protected:
    /// Lit pixels in rows bottom..top (inclusive, from the bottom of the frame).
    static int inkBetween(const host::FramePixels& frame, int bottom, int top) {
        int lit = 0;
        for (int y = bottom; y <= top; ++y) {
            for (int x = 0; x < frame.width; ++x) lit += pixelAt(frame, x, y).r > 128 ? 1 : 0;
        }
        return lit;
    }
};

TEST_F(StatsOverlayTest, LabelsAreLabelAtlasesOnTheGlyphSheet) {
    engine::LabelAtlas* labels[] = {director->getFpsLabel(), director->getDrawCallsLabel(),
                                    director->getDrawVerticesLabel()};
    for (engine::LabelAtlas* label : labels) {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getPositionX(), 0.0f);
        EXPECT_EQ(label->getItemsPerRow(), 83) << "999 pixels of 12-pixel cells";
        EXPECT_EQ(label->getItemsPerColumn(), 1);
    }
    EXPECT_EQ(labels[0]->getString(), "00.0");
    EXPECT_EQ(labels[1]->getString(), "000");
    EXPECT_EQ(labels[2]->getString(), "00000");
    EXPECT_EQ(labels[2]->getPositionY(), 2.0f * kSpacing);
    engine::Texture2D* sheet = director->getTextureCache()->getTextureForKey("/en_fps_images");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(labels[0]->getTexture(), sheet);
    EXPECT_EQ(sheet->getPixelFormat(), engine::PixelFormat::RGBA4444);
    EXPECT_EQ(sheet->getPixelsWide(), 999);
    EXPECT_EQ(sheet->getPixelsHigh(), 54);
    EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), engine::PixelFormat::RGBA8888) << "restored";

    // Rebuilding keeps the texts and makes the sheet again.
    labels[1]->setString("GL calls:     7");
    director->createStatsLabel();
    ASSERT_NE(director->getDrawCallsLabel(), nullptr);
    EXPECT_EQ(director->getDrawCallsLabel()->getString(), "GL calls:     7");
}

TEST_F(StatsOverlayTest, ThreeLinesAreDrawnInTheBottomLeftCornerOverTheScene) {
    auto* scene = engine::Scene::create();
    host::FramePixels frame = drawFrame(scene);
    EXPECT_EQ(inkBetween(frame, 0, frame.height - 1), 0) << "nothing while the overlay is off";

    director->setDisplayStats(true);
    director->getDrawCallsLabel()->setString("GL calls:     1");
    director->getDrawVerticesLabel()->setString("GL verts:     4");
    frame = drawFrame(scene);
    for (int line = 0; line < 3; ++line) {
        const int bottom = line * kSpacing;
        EXPECT_GT(inkBetween(frame, bottom + kInkBottom, bottom + kInkTop), 20) << "line " << line;
    }
    // Everything above the top line and below the bottom line's ink stays dark.
    EXPECT_EQ(inkBetween(frame, 2 * kSpacing + kCellHeight, frame.height - 1), 0);
    EXPECT_EQ(inkBetween(frame, 0, 4), 0);

    // The calls and vertices lines are as wide as their texts: 15 cells of 12 pixels.
    const auto widestInk = [&](int bottom) {
        int right = -1;
        for (int y = bottom + kInkBottom; y <= bottom + kInkTop; ++y) {
            for (int x = 0; x < frame.width; ++x) right = pixelAt(frame, x, y).r > 128 ? std::max(right, x) : right;
        }
        return right;
    };
    EXPECT_GT(widestInk(2 * kSpacing), 14 * 12);
    EXPECT_LT(widestInk(2 * kSpacing), 15 * 12);
}

} // namespace
