// Nine-slice pictures drawn by the director into the headless frame: corners kept pixel for
// pixel at any size, an atlas frame (trimmed, turned) drawing what the plain picture draws, and
// a colour that survives a change of picture.

#include "engine/rendering/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Scale9Sprite.h"
#include "tests/engine/ui/FrameFolder.h"
#include "tests/engine/ui/NineSliceFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ui::Scale9Sprite;
using ninetest::kPictureSide;
using spritetest::colourNear;
using spritetest::Rgba;

// Draws scenes through the sprite fixture's director into the headless frame and reads pixels back
// with pixelAt, so each test builds a scene, draws one frame and inspects it.
class Scale9SpriteDrawTest : public spritetest::SpriteGLTest {
protected:
    void SetUp() override {
        // The base fixture's set-up runs first; only then is the projection on its director
        // changed.
        SpriteGLTest::SetUp();
        // Texel centres on pixel centres: the perspective projection's eye distance is rounded
        // and shifts a 1:1 picture by a fraction of a pixel at the frame's edges.
        director->setProjection(engine::Director::Projection::PROJECTION_2D);
    }

    /// A nine-slice node of the whole texture at `size`, its lower-left corner at `origin`, in
    /// a new scene.
    engine::Scene* sceneWith(Scale9Sprite* node, const Size& size, const Vec2& origin) {
        // A zero anchor makes the position the node's lower-left corner, so the tests can place
        // pixels as origin plus an offset in the content size.
        node->setAnchorPoint(Vec2::ZERO);
        node->setPosition(origin);
        node->setContentSize(size);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        return scene;
    }

    // Cap insets of Rect::ZERO; the corner test below expects this to cut the picture at kNinth
    // and 2 * kNinth on each axis.
    Scale9Sprite* wholePicture(engine::Texture2D* texture) {
        Scale9Sprite* node = Scale9Sprite::create();
        node->setSpriteFrame(engine::SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())),
                             Rect::ZERO);
        return node;
    }
};

TEST_F(Scale9SpriteDrawTest, StretchedPictureKeepsItsCornersPixelForPixel) {
    engine::Texture2D* texture = makeTexture(kPictureSide, kPictureSide, ninetest::picture());
    const Vec2 origin(12, 9);
    // Two sizes with different aspect ratios, so the stretch differs along each axis.
    for (const Size size : {Size(120, 90), Size(211, 47)}) {
        SCOPED_TRACE(std::to_string(int(size.width)) + " x " + std::to_string(int(size.height)));
        const host::FramePixels frame = drawFrame(sceneWith(wholePicture(texture), size, origin));
        // The frame is written out for inspection; a failed write is reported but the pixel checks
        // still run.
        EXPECT_TRUE(host::writeFramePNG(frame, uitest::framePath("nine-slice-" + std::to_string(int(size.width)) + ".png")));
        const int width = static_cast<int>(size.width);
        const int height = static_cast<int>(size.height);
        // Each corner third of the picture, where it lands (points from the bottom left).
        for (int y = 0; y < kPictureSide; ++y) {
            for (int x = 0; x < kPictureSide; ++x) {
                // Skips every pixel in the middle band of either axis, leaving only the four
                // corner blocks, which must not be stretched.
                if ((x >= ninetest::kNinth && x < 2 * ninetest::kNinth) ||
                    (y >= ninetest::kNinth && y < 2 * ninetest::kNinth)) {
                    continue;
                }
                // Left corners start at the origin and right corners end on the node's right edge:
                // x = kPictureSide - 1 lands at origin.x + width - 1, the last column inside the
                // node.
                const int drawnX = int(origin.x) + (x < ninetest::kNinth ? x : width - (kPictureSide - x));
                // Picture rows count from the top and frame rows from the bottom: y = 0 lands on
                // the node's top row (origin.y + height - 1), and y = kPictureSide - 1 on its
                // bottom row (origin.y).
                const int drawnY = int(origin.y) + (y < ninetest::kNinth ? height - 1 - y : kPictureSide - 1 - y);
                const Rgba expected = ninetest::picturePixel(x, y);
                // A tolerance of 0 demands exact colours, and ASSERT stops at the first mismatch
                // instead of reporting every pixel.
                ASSERT_TRUE(colourNear(pixelAt(frame, drawnX, drawnY), expected, 0)) << "picture " << x << ", " << y;
            }
        }
        // The centre ninth fills the middle; nothing is drawn outside the node.
        EXPECT_TRUE(colourNear(pixelAt(frame, int(origin.x) + width / 2, int(origin.y) + height / 2),
                               ninetest::ninthColour(1, 1)));
        // One column beyond the first column outside the node must still be the black background.
        EXPECT_TRUE(colourNear(pixelAt(frame, int(origin.x) + width + 1, int(origin.y) + height / 2), spritetest::kBlack));
    }
}

// Each case draws the untrimmed picture from its own texture and the same picture packed into an
// atlas as a trimmed, possibly rotated frame, and compares the two frames pixel by pixel.
TEST_F(Scale9SpriteDrawTest, TrimmedAndRotatedAtlasFramesDrawWhatThePlainPictureDraws) {
    struct Case {
        const char* name;
        ninetest::Margins margins;
        bool rotated;
    };
    const Case cases[] = {
        {"trimmed", {4, 3, 2, 3}, false},
        {"trimmed and rotated", {4, 3, 2, 3}, true},
        {"trimmed unevenly top and bottom", {3, 2, 3, 6}, false},
        {"trimmed unevenly top and bottom, rotated", {3, 2, 3, 6}, true},
    };
    const Size size(150, 110);
    const Vec2 origin(20, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ninetest::Margins& m = c.margins;
        engine::Texture2D* plainTexture =
            makeTexture(m.untrimmedWidth(), m.untrimmedHeight(), ninetest::untrimmedPicture(m));
        const host::FramePixels plain = drawFrame(sceneWith(wholePicture(plainTexture), size, origin));

        engine::Texture2D* atlas = makeTexture(ninetest::kAtlasSide, ninetest::kAtlasSide, ninetest::atlas(c.rotated));
        // The atlas holds only the kPictureSide square; the offset and original size from the
        // margins tell the frame where that square sits in the untrimmed picture.
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
            atlas, Rect(ninetest::kAtlasX, ninetest::kAtlasY, kPictureSide, kPictureSide), c.rotated, m.offset(),
            Size(m.untrimmedWidth(), m.untrimmedHeight()));
        Scale9Sprite* packed = Scale9Sprite::create();
        // initWithSpriteFrame takes the frame's trim and rotation as they are; if it fails,
        // drawing the node would prove nothing.
        ASSERT_TRUE(packed->initWithSpriteFrame(frame));
        const host::FramePixels drawn = drawFrame(sceneWith(packed, size, origin));
        // &c - cases is the case's index (0 to 3), which keeps the file names apart.
        const std::string name = std::string("nine-slice-atlas-") + std::to_string(&c - cases);
        EXPECT_TRUE(host::writeFramePNG(plain, uitest::framePath(name + "-plain.png")));
        EXPECT_TRUE(host::writeFramePNG(drawn, uitest::framePath(name + "-packed.png")));

        // A pixel counts as differing when any colour channel is off by more than 2; alpha is not
        // compared, and break counts each pixel once.
        int differing = 0;
        for (int y = 0; y < plain.height; ++y) {
            for (int x = 0; x < plain.width; ++x) {
                const std::uint8_t* a = plain.at(x, y);
                const std::uint8_t* b = drawn.at(x, y);
                for (int channel = 0; channel < 3; ++channel) {
                    if (std::abs(a[channel] - b[channel]) > 2) {
                        ++differing;
                        break;
                    }
                }
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(Scale9SpriteDrawTest, ColourSetBeforeAPictureChangeStaysOnTheNewSlices) {
    engine::Texture2D* first = makeTexture(kPictureSide, kPictureSide, ninetest::picture());
    engine::Texture2D* second = makeTexture(kPictureSide, kPictureSide, spritetest::filled(kPictureSide, kPictureSide, spritetest::kWhite));
    Scale9Sprite* node = wholePicture(first);
    // The tint is set while the first picture is shown, before the frame is replaced.
    node->setColor(engine::Color3B(255, 0, 0));
    node->setSpriteFrame(engine::SpriteFrame::createWithTexture(second, Rect(0, 0, kPictureSide, kPictureSide)),
                         Rect::ZERO);
    const host::FramePixels frame = drawFrame(sceneWith(node, Size(90, 60), Vec2(10, 10)));
    EXPECT_EQ(node->getColor(), engine::Color3B(255, 0, 0));
    // A white picture tinted red, in a corner and in the centre.
    EXPECT_TRUE(colourNear(pixelAt(frame, 12, 12), Rgba{255, 0, 0, 255}));
    // A white picture times a red tint gives pure red, both 2 points inside the lower-left corner
    // and at the centre (10 + 90 / 2, 10 + 60 / 2) = (55, 40).
    EXPECT_TRUE(colourNear(pixelAt(frame, 55, 40), Rgba{255, 0, 0, 255}));
}

TEST_F(Scale9SpriteDrawTest, StretchingOffDrawsThePictureWholeWhereTheAnchorPlacesIt) {
    engine::Texture2D* texture = makeTexture(kPictureSide, kPictureSide, ninetest::picture());
    // Each anchor has equal components, so tracing x alone identifies the case.
    for (const Vec2 anchor : {Vec2(0, 0), Vec2(0.5f, 0.5f), Vec2(1, 1)}) {
        SCOPED_TRACE(std::to_string(anchor.x));
        Scale9Sprite* node = wholePicture(texture);
        node->setScale9Enabled(false);
        // The node's lower-left corner at (40, 30) whatever the anchor.
        const Size size(100, 80);
        // sceneWith sets a zero anchor and a zero position, and both are overridden on the next
        // two lines.
        engine::Scene* scene = sceneWith(node, size, Vec2::ZERO);
        node->setAnchorPoint(anchor);
        // Adding the anchor's share of the size keeps the node's lower-left corner at (40, 30):
        // anchor (1, 1) gives a position of (140, 110).
        node->setPosition(Vec2(40 + anchor.x * size.width, 30 + anchor.y * size.height));
        const host::FramePixels frame = drawFrame(scene);
        // The picture's lower-left corner lands at the anchor's share of the spare room.
        const int left = 40 + int(anchor.x * (size.width - kPictureSide));
        const int bottom = 30 + int(anchor.y * (size.height - kPictureSide));
        // Points 5 and 25 in from the picture's lower-left corner must show the picture's own
        // colours there, so the picture is drawn unscaled.
        EXPECT_TRUE(colourNear(pixelAt(frame, left + 5, bottom + 5), ninetest::ninthColour(0, 2)));
        EXPECT_TRUE(colourNear(pixelAt(frame, left + 25, bottom + 25), ninetest::ninthColour(2, 0)));
        // One point left of the picture and one point just past its right edge must stay black.
        EXPECT_TRUE(colourNear(pixelAt(frame, left - 1, bottom + 15), spritetest::kBlack));
        EXPECT_TRUE(colourNear(pixelAt(frame, left + kPictureSide, bottom + 15), spritetest::kBlack));
    }
}

} // namespace
