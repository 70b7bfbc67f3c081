// A sprite's quad (positions, texture coordinates, colours), its blend function, its frames and
// its culling, read from the sprite and the renderer's counters.

#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/engine/scene/SpriteFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color3B;
using engine::Mat4;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Tex2F;
using engine::Vec2;
using engine::Vec3;

// Checks the geometry and state of sprites mostly without drawing to the frame. The culling test
// is the exception: it renders through the renderer and reads its batch counter. texNear and
// positionNear compare quad texture coordinates and vertex positions with small tolerances, and a
// position must also have z of exactly zero. The cases cover texture coordinates for whole,
// partial, flipped and rotated regions, and trimmed frames placed by their offset. They also cover
// changing frames by frame, by name and by animation index, and blend function and vertex colours
// for premultiplied and straight textures. Visibility is re-tested only when the transform is
// flagged dirty.
class SpriteTest : public spritetest::SpriteGLTest {};

::testing::AssertionResult texNear(const Tex2F& actual, Tex2F expected) {
    // Texture coordinates must match within 1e-6 on both axes.
    if (std::abs(actual.u - expected.u) < 1e-6f && std::abs(actual.v - expected.v) < 1e-6f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.u << ", " << actual.v << "), expected (" << expected.u
                                         << ", " << expected.v << ")";
}

::testing::AssertionResult positionNear(const Vec3& actual, Vec2 expected) {
    // x and y may differ by up to 1e-4, but z must be exactly zero since the quad lies in the
    // sprite's own plane.
    if (std::abs(actual.x - expected.x) < 1e-4f && std::abs(actual.y - expected.y) < 1e-4f && actual.z == 0.0f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
                                         << expected.x << ", " << expected.y << ", 0)";
}

TEST_F(SpriteTest, TextureCoordinatesFollowTheRegionTheFlipsAndTheRotation) {
    engine::Texture2D* texture = makeTexture(64, 32, spritetest::filled(64, 32, spritetest::kWhite));
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        bool flippedX;
        bool flippedY;
        Size contentSize;
        // The expected texture coordinates of the quad's four corners, named by where they sit on
        // screen.
        Tex2F bl, br, tl, tr;
    };
    // v grows downwards: the bottom edge of a region has the larger v.
    const Case cases[] = {
        {"whole", Rect(0, 0, 64, 32), false, false, false, Size(64, 32), {0, 1}, {1, 1}, {0, 0}, {1, 0}},
        {"whole, flipped x", Rect(0, 0, 64, 32), false, true, false, Size(64, 32), {1, 1}, {0, 1}, {1, 0}, {0, 0}},
        {"whole, flipped y", Rect(0, 0, 64, 32), false, false, true, Size(64, 32), {0, 0}, {1, 0}, {0, 1}, {1, 1}},
        {"region", Rect(16, 8, 32, 16), false, false, false, Size(32, 16), {0.25f, 0.75f}, {0.75f, 0.75f},
         {0.25f, 0.25f}, {0.75f, 0.25f}},
        // Stored turned: the 16-wide region runs down the texture, 8 across.
        {"rotated", Rect(8, 4, 16, 8), true, false, false, Size(16, 8), {0.125f, 0.125f}, {0.125f, 0.625f},
         {0.25f, 0.125f}, {0.25f, 0.625f}},
        {"rotated, flipped x", Rect(8, 4, 16, 8), true, true, false, Size(16, 8), {0.125f, 0.625f},
         {0.125f, 0.125f}, {0.25f, 0.625f}, {0.25f, 0.125f}},
        {"rotated, flipped y", Rect(8, 4, 16, 8), true, false, true, Size(16, 8), {0.25f, 0.125f},
         {0.25f, 0.625f}, {0.125f, 0.125f}, {0.125f, 0.625f}},
    };
    // In the 64 x 32 texture, the region (16, 8, 32, 16) spans u 16/64..48/64 = 0.25..0.75 and v
    // 8/32..24/32 = 0.25..0.75. The rotated region (8, 4, 16, 8) occupies 8 texels across (u
    // 0.125..0.25) and 16 down (v 0.125..0.625), so the sprite's bottom edge runs down the
    // texture's left column.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithTexture(texture, c.rect, c.rotated);
        ASSERT_NE(sprite, nullptr);
        sprite->setFlippedX(c.flippedX);
        sprite->setFlippedY(c.flippedY);
        // The content size is the region's size as given, even when it is stored rotated.
        EXPECT_TRUE(sprite->getContentSize().equals(c.contentSize));
        const engine::V3F_C4B_T2F_Quad& quad = sprite->getQuad();
        EXPECT_TRUE(texNear(quad.bl.texCoords, c.bl)) << "bottom left";
        EXPECT_TRUE(texNear(quad.br.texCoords, c.br)) << "bottom right";
        EXPECT_TRUE(texNear(quad.tl.texCoords, c.tl)) << "top left";
        EXPECT_TRUE(texNear(quad.tr.texCoords, c.tr)) << "top right";
        // Untrimmed: the quad covers the content rectangle in the sprite's own space.
        EXPECT_TRUE(positionNear(quad.bl.vertices, Vec2(0, 0)));
        EXPECT_TRUE(positionNear(quad.tr.vertices, Vec2(c.contentSize.width, c.contentSize.height)));
    }
    // The single-argument form takes the whole texture.
    EXPECT_TRUE(Sprite::createWithTexture(texture)->getTextureRect().equals(Rect(0, 0, 64, 32)));
}

TEST_F(SpriteTest, TrimmedFramePlacesItsRegionByTheOffsetAndTheFlipMirrorsIt) {
    engine::Texture2D* texture = makeTexture(64, 64, spritetest::filled(64, 64, spritetest::kWhite));
    // A 20 x 30 region of a 40 x 40 picture whose centre lies 5 points right of the picture's.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(2, 4, 20, 30), false, Vec2(5, 0), Size(40, 40));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getContentSize().equals(Size(40, 40)));
    // The 40 x 40 picture has its centre at (20, 20). The 20 x 30 region is centred 5 to the
    // right, at (25, 20), so its corners are (25 - 10, 20 - 15) = (15, 5) and (35, 35).
    EXPECT_TRUE(positionNear(sprite->getQuad().bl.vertices, Vec2(15, 5)));
    EXPECT_TRUE(positionNear(sprite->getQuad().tr.vertices, Vec2(35, 35)));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));

    sprite->setFlippedX(true);
    // Flipping x mirrors the offset to -5. The region's centre moves to (15, 20), giving corners
    // (5, 5) and (25, 35).
    EXPECT_TRUE(positionNear(sprite->getQuad().bl.vertices, Vec2(5, 5)));
    EXPECT_TRUE(positionNear(sprite->getQuad().tr.vertices, Vec2(25, 35)));

    // What the sprite reports as its frame describes what it shows, and shows the same again.
    SpriteFrame* shown = sprite->getSpriteFrame();
    // getSpriteFrame builds a new frame from the sprite's current state rather than returning the
    // one it was given.
    ASSERT_NE(shown, frame);
    EXPECT_TRUE(shown->getRect().equals(Rect(2, 4, 20, 30)));
    EXPECT_TRUE(shown->getOffset().equals(Vec2(5, 0)));
    EXPECT_TRUE(shown->getOriginalSize().equals(Size(40, 40)));
    EXPECT_EQ(shown->getTexture(), texture);
    EXPECT_TRUE(sprite->isFrameDisplayed(shown));
    SpriteFrame* other = SpriteFrame::createWithTexture(texture, Rect(2, 4, 20, 30));
    EXPECT_FALSE(sprite->isFrameDisplayed(other));  // the offset differs

    // Frames by name: an unknown name changes nothing.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(other, "plain");
    sprite->setSpriteFrame("no such frame");
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    sprite->setSpriteFrame("plain");
    EXPECT_TRUE(sprite->isFrameDisplayed(other));
    // "plain" is untrimmed, so the content size shrinks to its own 20 x 30.
    EXPECT_TRUE(sprite->getContentSize().equals(Size(20, 30)));

    // Frames of a cached animation, by index; an index or a name that does not exist changes nothing.
    engine::Animation* walk = engine::Animation::create();
    walk->addSpriteFrame(frame);
    engine::AnimationCache::getInstance()->addAnimation(walk, "walk");
    // The animation has a single frame, so index 1 is out of range, and "run" is not cached. Both
    // calls leave "plain" showing.
    sprite->setDisplayFrameWithAnimationName("walk", 1);
    sprite->setDisplayFrameWithAnimationName("run", 0);
    EXPECT_TRUE(sprite->isFrameDisplayed(other));
    sprite->setDisplayFrameWithAnimationName("walk", 0);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));

    // A null frame and a missing picture file both make creation return null.
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
}

TEST_F(SpriteTest, BlendAndVertexColoursFollowThePremultipliedFlag) {
    struct Case {
        const char* name;
        bool premultiplied;
        engine::BlendFunc blend;
        engine::Color4B faded;  // white at opacity 128
    };
    // At opacity 128, a premultiplied sprite scales its colour too: 255 * 128 / 255 = 128 on every
    // channel. A straight one keeps 255 and changes only alpha.
    const Case cases[] = {
        {"premultiplied", true, engine::BlendFunc::ALPHA_PREMULTIPLIED, engine::Color4B(128, 128, 128, 128)},
        {"straight", false, engine::BlendFunc::ALPHA_NON_PREMULTIPLIED, engine::Color4B(255, 255, 255, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithTexture(makeTexture(2, 2, spritetest::filled(2, 2, spritetest::kWhite),
                                                               c.premultiplied));
        EXPECT_EQ(sprite->getBlendFunc(), c.blend);
        // isOpacityModifyRGB follows the texture's premultiplied flag.
        EXPECT_EQ(sprite->isOpacityModifyRGB(), c.premultiplied);
        sprite->setOpacity(128);
        const engine::Color4B colour = sprite->getQuad().tl.colors;
        EXPECT_EQ(colour, c.faded);
        EXPECT_EQ(sprite->getQuad().br.colors, c.faded);
    }
    // The white texture is not premultiplied.
    Sprite* white = Sprite::create();
    EXPECT_EQ(white->getBlendFunc(), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    white->setColor(Color3B(10, 20, 30));
    // At full opacity the tint reaches the vertex colour unchanged.
    EXPECT_EQ(white->getQuad().bl.colors, engine::Color4B(10, 20, 30, 255));

    white->setTag(4);
    EXPECT_EQ(white->getDescription(),
              "<Sprite | Tag = 4, TextureID = " + std::to_string(white->getTexture()->getName()) + ">");
}

TEST_F(SpriteTest, VisibilityIsTestedAgainOnlyWhenTheTransformChanged) {
    engine::Renderer* renderer = director->getRenderer();
    Sprite* sprite = Sprite::createWithTexture(makeTexture(2, 2, spritetest::filled(2, 2, spritetest::kWhite)));
    // Gives the sprite an explicit 2 x 2 region before it is drawn by hand.
    sprite->setTextureRect(Rect(0, 0, 2, 2));
    Mat4 offScreen;
    // A translation of -500 places the 2 x 2 sprite well off the frame's left edge.
    Mat4::createTranslation(-500, 0, 0, &offScreen);
    Mat4 onScreen;
    Mat4::createTranslation(20, 20, 0, &onScreen);
    const std::uint32_t dirty = engine::Node::FLAGS_TRANSFORM_DIRTY;
    struct Step {
        const char* name;
        const Mat4* transform;
        std::uint32_t flags;
        std::uint64_t drawCalls;
    };
    // Without a dirty flag the last answer stands, even for a transform that would be on screen.
    const Step steps[] = {
        {"on screen", &onScreen, dirty, 1},
        {"moved off", &offScreen, dirty, 0},
        {"unchanged off", &onScreen, 0, 0},
        {"moved back", &onScreen, dirty, 1},
        {"unchanged on", &offScreen, 0, 1},
    };
    // Each step clears the renderer's counters, then calls draw directly with the step's transform
    // and flags and renders. So only this sprite's draw decides the batch count.
    for (const Step& step : steps) {
        renderer->clearDrawStats();
        sprite->draw(renderer, *step.transform, step.flags);
        renderer->render();
        EXPECT_EQ(renderer->getDrawnBatches(), step.drawCalls) << step.name;
    }
}

} // namespace
