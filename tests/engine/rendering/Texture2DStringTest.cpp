// Textures of system-font text: the device draws the bitmap, the texture uploads it.

#include "engine/foundation/Data.h"
#include "engine/foundation/Director.h"
#include "engine/platform/Device.h"
#include "engine/rendering/FontDefinition.h"
#include "engine/rendering/Texture2D.h"
#include "tests/engine/rendering/TextureFixtures.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::FontDefinition;
using engine::PixelFormat;
using engine::Texture2D;
using engine::TextHAlignment;
using engine::TextVAlignment;
using programtest::Owned;
using texturetest::Bytes;

// Fixes the default alpha format at RGBA8888 for each test and restores the saved value
// afterwards.
class Texture2DStringTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // Made first: a new director sets the default format from its configuration.
        engine::Director::getInstance();
        // Saved after the director exists, so TearDown restores the director's format and not the
        // one before it was made.
        savedFormat_ = Texture2D::getDefaultAlphaPixelFormat();
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    }
    void TearDown() override { Texture2D::setDefaultAlphaPixelFormat(savedFormat_); }

    // A box of zero size, the default, leaves the bitmap's size to the text.
    static FontDefinition definition(TextHAlignment horizontal, TextVAlignment vertical, engine::Size box = {}) {
        FontDefinition result;
        result.fontName = "DejaVu Sans";
        result.fontSize = 20;
        result.alignment = horizontal;
        result.vertAlignment = vertical;
        result.dimensions = box;
        return result;
    }

    /// What the device draws for the text with that alignment code.
    static Bytes deviceBitmap(const char* text, const FontDefinition& textDefinition, int alignCode, int& width,
                              int& height) {
        // Out-parameter filled by the device; these tests require it to report premultiplied
        // alpha.
        bool premultiplied = false;
        const engine::Data data =
            engine::Device::getTextureDataForText(text, textDefinition, alignCode, width, height, premultiplied);
        EXPECT_TRUE(premultiplied);
        return Bytes(data.getBytes(), data.getBytes() + data.getSize());
    }

    PixelFormat savedFormat_ = PixelFormat::AUTO;
};

// Alignment codes hold the horizontal choice in the low nibble (LEFT 1, RIGHT 2, CENTER 3) and the
// vertical one in the high nibble (TOP 1, BOTTOM 2, CENTER 3): LEFT and CENTER give 0x31. The
// texture must upload exactly the bitmap the device draws for that code.
TEST_F(Texture2DStringTest, TheDevicesBitmapIsUploadedWithTheAlignmentsCode) {
    struct Case {
        TextHAlignment horizontal;
        TextVAlignment vertical;
        int code;
    };
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0x11},
        {TextHAlignment::LEFT, TextVAlignment::CENTER, 0x31},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 0x22},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 0x33},
    };
    // Starts empty, so the first case differs from it whenever its bitmap has any bytes.
    Bytes previous;
    for (const Case& c : cases) {
        // The 200 x 100 box leaves room for the text to move, so each alignment gives a different
        // bitmap.
        const FontDefinition textDefinition = definition(c.horizontal, c.vertical, engine::Size(200, 100));
        Owned<Texture2D> texture(new Texture2D());
        ASSERT_TRUE(texture->initWithString("GOAL", textDefinition)) << c.code;
        EXPECT_EQ(texture->getPixelFormat(), PixelFormat::RGBA8888);
        EXPECT_TRUE(texture->hasPremultipliedAlpha());

        int width = 0;
        int height = 0;
        const Bytes expected = deviceBitmap("GOAL", textDefinition, c.code, width, height);
        EXPECT_EQ(texture->getPixelsWide(), width);
        EXPECT_EQ(texture->getPixelsHigh(), height);
        const Bytes uploaded = texturetest::readTexturePixels(*texture);
        EXPECT_TRUE(uploaded == expected) << "alignment code " << c.code;
        EXPECT_TRUE(uploaded != previous) << "each alignment places the text elsewhere";
        // At least one nonzero byte shows that the text was drawn into the texture.
        EXPECT_TRUE(std::any_of(uploaded.begin(), uploaded.end(), [](unsigned char b) { return b != 0; }));
        previous = uploaded;
    }
}

// Without a box, the width still has to exceed the 20-point font size, since the four letters are
// wider than one.
TEST_F(Texture2DStringTest, TheDefaultAlphaFormatDecidesTheUploadedFormat) {
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    Owned<Texture2D> texture(new Texture2D());
    ASSERT_TRUE(texture->initWithString("GOAL", definition(TextHAlignment::LEFT, TextVAlignment::TOP)));
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::RGBA4444);
    EXPECT_GT(texture->getPixelsWide(), 20);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
}

// Empty text, a vertical alignment with no code and a zero font size are all refused, and no GL
// texture name is made.
TEST_F(Texture2DStringTest, TextThatCannotBeDrawnMakesNoTexture) {
    Owned<Texture2D> texture(new Texture2D());
    EXPECT_FALSE(texture->initWithString("", definition(TextHAlignment::LEFT, TextVAlignment::TOP)));
    EXPECT_FALSE(texture->initWithString("GOAL", definition(TextHAlignment::LEFT, static_cast<TextVAlignment>(7))));
    FontDefinition noSize = definition(TextHAlignment::LEFT, TextVAlignment::TOP);
    noSize.fontSize = 0;
    EXPECT_FALSE(texture->initWithString("GOAL", noSize));
    EXPECT_EQ(texture->getName(), 0u);
}

} // namespace
