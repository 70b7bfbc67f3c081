// Sprites drawn by the director into the headless frame: pixels where the sprite stands, flips,
// tint and fade, the textureless white sprite, and how many draw calls many sprites take.

#include "bench/SpriteScene.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "tests/engine/scene/SpriteFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Color3B;
using engine::Rect;
using engine::Scene;
using engine::Sprite;
using spritetest::colourNear;
using spritetest::Rgba;

// Draws sprites through the director into the headless frame and checks the read-back pixels. The
// SpriteGLTest fixture makes one point one pixel from the bottom left and clears to black. One
// case table writes the quadrant PNG once and, for each case, draws a fresh scene. It then
// compares each quadrant's centre with what the shown helper predicts from the flips, tint and
// opacity. The other tests check that textureless sprites share the cached white texture, and that
// a hundred moving sprites of one texture take one draw call, both loose and in a batch node.
class SpriteDrawTest : public spritetest::SpriteGLTest {};

/// The colour a texel shows through a sprite with premultiplied alpha over black: the texel
/// times the tint, times the opacity.
Rgba shown(Rgba texel, Color3B tint, int opacity) {
    // Tint and opacity each scale a channel by x / 255, so the product is divided by 65025 = 255 *
    // 255, truncating. For example, texel 255 with tint 128 at opacity 255 gives 255 * 128 * 255 /
    // 65025 = 128. Alpha is set to 255 because colourNear never compares it.
    const auto channel = [opacity](int value, int tint) { return static_cast<std::uint8_t>(value * tint * opacity / 65025); };
    return Rgba{channel(texel.r, tint.r), channel(texel.g, tint.g), channel(texel.b, tint.b), 255};
}

TEST_F(SpriteDrawTest, PngSpriteShowsItsPixelsWhereItStandsFlippedTintedAndFaded) {
    testsupport::TempDir folder;
    const std::string path =
        spritetest::writePng(folder, "quadrants.png", spritetest::kQuadrantSide, spritetest::kQuadrantSide,
                             spritetest::quadrants());
    struct Case {
        const char* name;
        bool flippedX;
        bool flippedY;
        Color3B tint;
        std::uint8_t opacity;
    };
    const Case cases[] = {
        {"plain", false, false, Color3B::WHITE, 255},
        {"flipped x", true, false, Color3B::WHITE, 255},
        {"flipped y", false, true, Color3B::WHITE, 255},
        {"flipped both", true, true, Color3B::WHITE, 255},
        {"tinted", false, false, Color3B(255, 128, 0), 255},
        {"faded", false, false, Color3B::WHITE, 128},
        {"tinted, faded and flipped", true, false, Color3B(0, 255, 255), 64},
    };
    // The sprite's centre, and the centres of its four 16-pixel quadrants around it.
    const int cx = 64;
    const int cy = 80;
    // q = 32 / 4 = 8 is half a 16-pixel quadrant, so (cx ± 8, cy ± 8) falls in the middle of each
    // quadrant, away from the borders between colours.
    const int q = spritetest::kQuadrantSide / 4;
    // Each case builds its own scene; drawFrame replaces the running scene whenever it is handed a
    // different one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::create(path);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(cx, cy);
        sprite->setFlippedX(c.flippedX);
        sprite->setFlippedY(c.flippedY);
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        scene->addChild(sprite);
        const host::FramePixels frame = drawFrame(scene);

        // The picture's corners as the flips place them on screen.
        Rgba topLeft = spritetest::kRed, topRight = spritetest::kGreen;
        Rgba bottomLeft = spritetest::kBlue, bottomRight = spritetest::kWhite;
        // The flips are applied in turn: x swaps left with right, then y swaps top with bottom. So
        // "flipped both" puts white top left and red bottom right.
        if (c.flippedX) {
            std::swap(topLeft, topRight);
            std::swap(bottomLeft, bottomRight);
        }
        if (c.flippedY) {
            std::swap(topLeft, bottomLeft);
            std::swap(topRight, bottomRight);
        }
        // Top is cy + q, not cy - q, because pixelAt counts y upward from the bottom, as points
        // are.
        EXPECT_TRUE(colourNear(pixelAt(frame, cx - q, cy + q), shown(topLeft, c.tint, c.opacity))) << "top left";
        EXPECT_TRUE(colourNear(pixelAt(frame, cx + q, cy + q), shown(topRight, c.tint, c.opacity))) << "top right";
        EXPECT_TRUE(colourNear(pixelAt(frame, cx - q, cy - q), shown(bottomLeft, c.tint, c.opacity))) << "bottom left";
        EXPECT_TRUE(colourNear(pixelAt(frame, cx + q, cy - q), shown(bottomRight, c.tint, c.opacity)))
            << "bottom right";
        // Just outside the 32 x 32 picture on every side.
        const int outside = spritetest::kQuadrantSide / 2 + 2;
        // outside = 32 / 2 + 2 = 18. The picture spans cx ± 16 and cy ± 16, so x 46 and 82 and y
        // 62 and 98 lie two pixels beyond each edge and must show the black clear colour.
        for (const auto& [x, y] : {std::pair{cx - outside, cy}, {cx + outside, cy}, {cx, cy - outside}, {cx, cy + outside}}) {
            EXPECT_TRUE(colourNear(pixelAt(frame, x, y), spritetest::kBlack)) << "outside at " << x << ", " << y;
        }
    }
}

TEST_F(SpriteDrawTest, TexturelessSpriteDrawsAWhiteRectangleOfItsRectTintedByItsColour) {
    Scene* scene = Scene::create();
    Sprite* white = Sprite::create();
    ASSERT_NE(white, nullptr);
    // With no texture the sprite has no size; setTextureRect gives it the 20 x 10 region that is
    // drawn.
    EXPECT_EQ(white->getContentSize().width, 0.0f);
    white->setTextureRect(Rect(0, 0, 20, 10));
    white->setPosition(150, 100);  // covers x 140..160, y 95..105
    scene->addChild(white);

    Sprite* blue = Sprite::create();
    blue->setTextureRect(Rect(0, 0, 10, 10));
    blue->setColor(Color3B(0, 0, 255));
    blue->setPosition(40, 40);
    scene->addChild(blue);
    // Every textureless sprite shares the one cached white texture.
    EXPECT_EQ(white->getTexture(), blue->getTexture());
    // The shared texture is the one the director's texture cache holds under
    // Sprite::kWhiteTextureKey.
    EXPECT_EQ(white->getTexture(), director->getTextureCache()->getTextureForKey(Sprite::kWhiteTextureKey));

    const host::FramePixels frame = drawFrame(scene);
    // The centre and points one pixel in from two opposite corners of the 140..160 by 95..105
    // area.
    for (const auto& [x, y] : {std::pair{150, 100}, {141, 96}, {159, 104}}) {
        EXPECT_TRUE(colourNear(pixelAt(frame, x, y), spritetest::kWhite)) << x << ", " << y;
    }
    // Two pixels beyond each edge of that area.
    for (const auto& [x, y] : {std::pair{138, 100}, {162, 100}, {150, 93}, {150, 107}}) {
        EXPECT_TRUE(colourNear(pixelAt(frame, x, y), spritetest::kBlack)) << x << ", " << y;
    }
    // The white texture times the tint (0, 0, 255) shows pure blue at the centre of the blue
    // sprite.
    EXPECT_TRUE(colourNear(pixelAt(frame, 40, 40), spritetest::kBlue));
}

TEST_F(SpriteDrawTest, HundredMovingSpritesOfOneTextureTakeOneDrawCallLooseOrBatched) {
    const int count = 100;
    // One 4 x 4 green texture is shared by every sprite in both modes.
    engine::Texture2D* texture = makeTexture(4, 4, spritetest::filled(4, 4, spritetest::kGreen));
    for (const auto batching : {spritebench::Batching::Loose, spritebench::Batching::BatchNode}) {
        SCOPED_TRACE(batching == spritebench::Batching::Loose ? "loose" : "batch node");
        Scene* scene = Scene::create();
        engine::Node* holder = spritebench::addMovingSprites(
            scene, texture, count, batching,
            engine::Size(testsupport::kGLFrameWidth - 2 * spritebench::kMoveDistance, testsupport::kGLFrameHeight));
        std::vector<Sprite*> sprites;
        // Only Sprite children are collected, and exactly count of them must be found.
        for (engine::Node* child : holder->getChildren()) {
            if (auto* sprite = dynamic_cast<Sprite*>(child)) {
                sprites.push_back(sprite);
            }
        }
        ASSERT_EQ(sprites.size(), static_cast<std::size_t>(count));
        Sprite* first = sprites.front();

        drawFrame(scene);  // switches the scene in; the actions start
        const float startX = first->getPositionX();
        host::FramePixels frame;
        // Every frame must submit all hundred sprites as one batch, with six vertices per sprite
        // (600 in all).
        for (int i = 0; i < 10; ++i) {
            frame = drawFrame(scene);
            EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 1u) << "frame " << i;
            EXPECT_EQ(director->getRenderer()->getDrawnVertices(), 6u * count) << "frame " << i;
        }
        EXPECT_GT(first->getPositionX(), startX);
        // The first sprite is drawn where it has moved to.
        const int x = static_cast<int>(first->getPositionX());
        const int y = static_cast<int>(first->getPositionY());
        EXPECT_TRUE(colourNear(pixelAt(frame, x, y), spritetest::kGreen));
    }
}

} // namespace
