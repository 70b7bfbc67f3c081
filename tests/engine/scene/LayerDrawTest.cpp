// Coloured and gradient layers drawn by the director into the headless frame: the colours read
// back where the rectangle stands, blended with source alpha, and the gradient's ends and middle.

#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/SpriteFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::LayerColor;
using engine::LayerGradient;
using engine::Scene;
using engine::Vec2;
using spritetest::colourNear;
using spritetest::Rgba;

// The headless frame's size in pixels; probes use kWidth - 1 and kHeight - 1 for the far edges and
// kWidth / 2 or kHeight / 2 for the middle.
constexpr int kWidth = testsupport::kGLFrameWidth;
constexpr int kHeight = testsupport::kGLFrameHeight;

// Each test builds its layer and draws it once through drawAlone; after a change it passes
// layer->getScene() back to drawFrame, so the same scene is drawn again rather than a new one
// being made.
class LayerDrawTest : public spritetest::SpriteGLTest {
protected:
    /// A new scene holding only `layer`, drawn once.
    host::FramePixels drawAlone(engine::Node* layer) {
        Scene* scene = Scene::create();
        scene->addChild(layer);
        return drawFrame(scene);
    }
};

TEST_F(LayerDrawTest, FullScreenColourIsBlendedWithItsOpacityUntilMadeOpaque) {
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 128));
    ASSERT_NE(layer, nullptr);
    // Half-transparent red over the black clear colour, everywhere including the corners.
    host::FramePixels frame = drawAlone(layer);
    // Source-alpha blending over the black clear colour: red 255 at opacity 128 gives 255 × 128 /
    // 255 = 128, while the expected alpha stays 255.
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}, {128, 96}}) {
        EXPECT_TRUE(colourNear(pixelAt(frame, x, y), Rgba{128, 0, 0, 255})) << x << ", " << y;
    }

    layer->setOpacity(255);
    frame = drawFrame(layer->getScene());
    EXPECT_TRUE(colourNear(pixelAt(frame, 128, 96), Rgba{255, 0, 0, 255}));
    // Opacity is already 255 here, so the new colour shows unmixed.
    layer->setColor(Color3B(0, 255, 0));
    frame = drawFrame(layer->getScene());
    EXPECT_TRUE(colourNear(pixelAt(frame, 10, 10), Rgba{0, 255, 0, 255}));
}

TEST_F(LayerDrawTest, SizedLayerFillsItsRectangleFromItsPositionWhateverItsAnchor) {
    auto* layer = LayerColor::create(Color4B(0, 0, 255, 255));
    layer->setContentSize(engine::Size(100, 50));
    layer->setAnchorPoint(Vec2(1, 1));
    layer->setPosition(Vec2(20, 30));
    const host::FramePixels frame = drawAlone(layer);
    const Rgba blue{0, 0, 255, 255};
    const Rgba black{0, 0, 0, 255};
    // Anchor (1, 1) does not move the fill: the 100 × 50 rectangle covers x 20 to 119 and y 30 to
    // 79 from the position, and each black probe lies one pixel past its left, right or top edge.
    EXPECT_TRUE(colourNear(pixelAt(frame, 20, 30), blue));
    EXPECT_TRUE(colourNear(pixelAt(frame, 119, 79), blue));
    EXPECT_TRUE(colourNear(pixelAt(frame, 19, 30), black));
    EXPECT_TRUE(colourNear(pixelAt(frame, 120, 50), black));
    EXPECT_TRUE(colourNear(pixelAt(frame, 50, 80), black));
}

TEST_F(LayerDrawTest, GradientShowsItsStartAndEndUnmixedAtTheEndsAndTheirMixInTheMiddle) {
    const Rgba red{255, 0, 0, 255};
    const Rgba blue{0, 0, 255, 255};
    // Half of red plus half of blue rounds to 128 in each of the two channels.
    const Rgba purple{128, 0, 128, 255};
    struct Case {
        const char* name;
        Vec2 along;
        // Pixels near where the start colour, the mix and the end colour should be.
        int startX, startY, middleX, middleY, endX, endY;
    };
    // pixelAt counts y up from the bottom row, so a downward vector puts the start colour at
    // kHeight - 1; the (0, 7) case shows that only the vector's direction matters, not its length.
    const Case cases[] = {
        {"down, the default", Vec2(0, -1), 128, kHeight - 1, 128, kHeight / 2, 128, 0},
        {"right", Vec2(1, 0), 0, 96, kWidth / 2, 96, kWidth - 1, 96},
        {"up, not normalized", Vec2(0, 7), 128, 0, 128, kHeight / 2, 128, kHeight - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* gradient = LayerGradient::create();
        ASSERT_NE(gradient, nullptr);
        gradient->initWithColor(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255), c.along);
        const host::FramePixels frame = drawAlone(gradient);
        EXPECT_TRUE(colourNear(pixelAt(frame, c.startX, c.startY), red, 3));
        EXPECT_TRUE(colourNear(pixelAt(frame, c.middleX, c.middleY), purple, 3));
        EXPECT_TRUE(colourNear(pixelAt(frame, c.endX, c.endY), blue, 3));
    }
}

TEST_F(LayerDrawTest, GradientFollowsLaterColourChanges) {
    auto* gradient = LayerGradient::create();
    // No vector is given, so the default downward one applies: green at the top row, white at the
    // bottom.
    gradient->setStartColor(Color3B(0, 255, 0));
    gradient->setEndColor(Color3B(255, 255, 255));
    host::FramePixels frame = drawAlone(gradient);
    EXPECT_TRUE(colourNear(pixelAt(frame, 128, kHeight - 1), Rgba{0, 255, 0, 255}, 3));
    EXPECT_TRUE(colourNear(pixelAt(frame, 128, 0), Rgba{255, 255, 255, 255}, 3));

    // Turning the vector upward swaps which row shows each colour on the next draw.
    gradient->setVector(Vec2(0, 1));
    frame = drawFrame(gradient->getScene());
    EXPECT_TRUE(colourNear(pixelAt(frame, 128, kHeight - 1), Rgba{255, 255, 255, 255}, 3));
    EXPECT_TRUE(colourNear(pixelAt(frame, 128, 0), Rgba{0, 255, 0, 255}, 3));
}

TEST_F(LayerDrawTest, GradientWithoutDirectionIsTheStartColourAtTheLayersOpacity) {
    auto* gradient = LayerGradient::create();
    // The end opacities play no part; the layer's own opacity does.
    gradient->initWithColor(Color4B(255, 255, 0, 0), Color4B(0, 0, 255, 255), Vec2(0, 0));
    gradient->setOpacity(128);
    const host::FramePixels frame = drawAlone(gradient);
    for (auto [x, y] : {std::pair{0, 0}, {128, 96}, {kWidth - 1, kHeight - 1}}) {
        EXPECT_TRUE(colourNear(pixelAt(frame, x, y), Rgba{128, 128, 0, 255})) << x << ", " << y;
    }
}

TEST_F(LayerDrawTest, EndOpacitiesFadeEachEndOnItsOwn) {
    auto* gradient = LayerGradient::create();
    // Opaque white at the top fading to transparent at the bottom, over black.
    gradient->initWithColor(Color4B(255, 255, 255, 255), Color4B(255, 255, 255, 0));
    const host::FramePixels frame = drawAlone(gradient);
    EXPECT_TRUE(colourNear(pixelAt(frame, 128, kHeight - 1), Rgba{255, 255, 255, 255}, 3));
    // Half way down the alpha is about 128, so white over black reads as 128 grey; at row 0 it is
    // fully transparent and only the clear colour remains.
    EXPECT_TRUE(colourNear(pixelAt(frame, 128, kHeight / 2), Rgba{128, 128, 128, 255}, 3));
    EXPECT_TRUE(colourNear(pixelAt(frame, 128, 0), Rgba{0, 0, 0, 255}, 3));
}

TEST_F(LayerDrawTest, DescriptionsNameTheKindAndTag) {
    auto* color = LayerColor::create();
    auto* gradient = LayerGradient::create();
    color->setTag(2);
    gradient->setTag(3);
    // Descriptions follow "<Kind | Tag = n>", the same form as Layer's own.
    EXPECT_EQ(color->getDescription(), "<LayerColor | Tag = 2>");
    EXPECT_EQ(gradient->getDescription(), "<LayerGradient | Tag = 3>");
}

} // namespace
