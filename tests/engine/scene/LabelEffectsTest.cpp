// Label effects drawn into the frame: the outline around the glyphs, the shadow as a second pass
// at its offset, the programs each effect selects, and colours sent only where the program has
// them.

#include "engine/rendering/GLProgram.h"
#include "engine/rendering/ProgramKeys.h"
#include "engine/rendering/GLProgramCache.h"
#include "engine/rendering/TextureAtlas.h"
#include "engine/scene/FontAtlas.h"
#include "tests/engine/scene/LabelFixture.h"
#include "tests/support/GLCallLog.h"

#include <gtest/gtest.h>

namespace labeltest {
namespace {

using engine::Color4B;
using engine::Label;
using engine::LabelEffect;
using engine::LabelType;
using engine::Size;

class LabelEffectsTest : public LabelGLTest {
protected:
    static engine::GLProgram* program(const char* key) {
        return engine::GLProgramCache::getInstance()->getGLProgram(key);
    }
};

TEST_F(LabelEffectsTest, OutlineRingsTheWhiteGlyphsInItsColour) {
    Label* label = show(Label::createWithTTF("IO", kDejaVuSans, 48));
    ASSERT_NE(label, nullptr);
    label->enableOutline(Color4B(255, 0, 0, 255), 3);
    const host::FramePixels pixels = frame();

    EXPECT_EQ(label->getGLProgram(), program(engine::program_keys::kLabelOutline));
    const PixelBox box = boxOf(label);
    const Ink red = inkIn(pixels, redInk, &box);
    const Ink white = inkIn(pixels, whiteInk, &box);
    EXPECT_GT(white.count, 50);
    EXPECT_GT(red.count, 50);
    // The ring reaches beyond the glyphs on every side.
    EXPECT_LT(red.minX, white.minX);
    EXPECT_GT(red.maxX, white.maxX);
    EXPECT_LT(red.minY, white.minY);
    EXPECT_GT(red.maxY, white.maxY);
    EXPECT_EQ(inkOutside(pixels, box), 0);
}

TEST_F(LabelEffectsTest, DisableEffectReturnsToThePlainAtlasAndProgram) {
    // A second holder keeps the plain atlas in the cache while the label uses the outline one.
    Label* keeper = Label::createWithTTF("IO", kDejaVuSans, 48);
    ASSERT_NE(keeper, nullptr);
    keeper->retain();
    Label* label = show(Label::createWithTTF("IO", kDejaVuSans, 48));
    ASSERT_NE(label, nullptr);
    frame();
    engine::FontAtlas* plain = keeper->getFontAtlas();
    ASSERT_EQ(label->getFontAtlas(), plain);
    label->enableOutline(Color4B(255, 0, 0, 255), 2);
    EXPECT_NE(label->getFontAtlas(), plain);
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::OUTLINE);

    label->disableEffect();
    const host::FramePixels pixels = frame();
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::NORMAL);
    EXPECT_EQ(label->getFontAtlas(), plain);
    EXPECT_EQ(label->getTTFConfig().outlineSize, 0);
    EXPECT_EQ(label->getGLProgram(), program(engine::program_keys::kLabelNormal));
    EXPECT_EQ(inkIn(pixels, redInk).count, 0);
    EXPECT_TRUE(inkOnlyInBox(pixels, label));
    keeper->release();
}

TEST_F(LabelEffectsTest, DisableEffectReappliesTheStoredTrueTypeFontWhateverTheType) {
    // A character-map label never had a TrueType font: it falls back to the system font.
    Label* charMap = Label::create();
    ASSERT_TRUE(charMap->setCharMap(makeTexture(8, 8, spritetest::filled(8, 8, spritetest::kWhite)), 8, 8, '0'));
    charMap->setString("00");
    charMap->setTextColor(Color4B(0, 255, 0, 255));
    charMap->enableOutline(Color4B(255, 0, 0, 255), 2);
    charMap->disableEffect();
    EXPECT_EQ(charMap->getLabelType(), LabelType::SYSTEM_FONT);
    EXPECT_EQ(charMap->getSystemFontName(), "Helvetica");
    EXPECT_EQ(charMap->getSystemFontSize(), 12.0f);
    EXPECT_EQ(charMap->getTextColor(), Color4B::WHITE);

    // A TrueType label moved to the system font keeps its configuration and returns to it.
    Label* label = show(Label::createWithTTF("IO", kDejaVuSans, 30));
    ASSERT_NE(label, nullptr);
    label->setSystemFontSize(30);
    frame();
    ASSERT_EQ(label->getLabelType(), LabelType::SYSTEM_FONT);
    label->enableOutline(Color4B(255, 0, 0, 255), 2);
    EXPECT_GT(inkIn(frame(), redInk).count, 20);
    label->disableEffect();
    EXPECT_EQ(label->getLabelType(), LabelType::TTF);
    const host::FramePixels pixels = frame();
    EXPECT_EQ(inkIn(pixels, redInk).count, 0);
    EXPECT_TRUE(inkOnlyInBox(pixels, label));
}

TEST_F(LabelEffectsTest, ShadowIsDrawnFirstAtItsOffset) {
    Label* label = show(Label::createWithTTF("IO", kDejaVuSans, 48));
    ASSERT_NE(label, nullptr);
    label->enableShadow(Color4B(0, 255, 0, 255), Size(6, -4), 5);
    const host::FramePixels pixels = frame();

    const Ink white = inkIn(pixels, whiteInk);
    // The same coverage threshold as the white text's, so that both edges are found alike.
    const Ink green = inkIn(pixels, [](const Rgba& c) { return c.g > 160 && c.r < 80 && c.b < 80; });
    ASSERT_GT(white.count, 50);
    ASSERT_GT(green.count, 20);
    // The shadow's right and bottom edges show beside the text's: a sharp copy, moved.
    EXPECT_EQ(green.maxX - white.maxX, 6);
    EXPECT_EQ(green.minY - white.minY, -4);
    // The text is drawn over its shadow.
    EXPECT_EQ(white.minX, inkIn(pixels, anyInk).minX);
}

TEST_F(LabelEffectsTest, SystemFontShadowSpriteSitsAtTheOffset) {
    Label* label = Label::create();
    label->setSystemFontSize(40);
    label->setString("IO");
    label->enableShadow(Color4B(0, 0, 255, 255), Size(5, -3));
    show(label);
    const host::FramePixels pixels = frame();

    const Ink white = inkIn(pixels, whiteInk);
    const Ink blue = inkIn(pixels, [](const Rgba& c) { return c.b > 160 && c.r < 80 && c.g < 80; });
    ASSERT_GT(white.count, 50);
    ASSERT_GT(blue.count, 20);
    EXPECT_EQ(blue.maxX - white.maxX, 5);
    EXPECT_EQ(blue.minY - white.minY, -3);

    label->disableEffect();
    EXPECT_EQ(inkIn(frame(), blueInk).count, 0);
}

TEST_F(LabelEffectsTest, GlowSwitchesToTheDistanceFieldAtlasAndKeepsTheCallersScale) {
    Label* label = show(Label::createWithTTF("IO", kDejaVuSans, 25));
    ASSERT_NE(label, nullptr);
    label->enableGlow(Color4B(255, 255, 0, 255));
    const host::FramePixels pixels = frame();

    EXPECT_TRUE(label->getTTFConfig().distanceFieldEnabled);
    EXPECT_EQ(label->getGLProgram(), program(engine::program_keys::kLabelDistanceFieldGlow));
    EXPECT_FLOAT_EQ(label->getScaleX(), 1.0f);
    // The atlas is rendered at 50 points and drawn at half that.
    EXPECT_FLOAT_EQ(label->Node::getScaleX(), 0.5f);
    EXPECT_GT(inkIn(pixels, anyInk).count, 20);
}

TEST_F(LabelEffectsTest, EffectColourGoesOnlyToProgramsThatHaveIt) {
    // A bitmap-font style label (plain textured program) told to outline: its program has no
    // effect colour, so the colour must not land on some other uniform.
    spritetest::Pixels page = spritetest::filled(8, 8, spritetest::kWhite);
    Label* label = Label::create();
    ASSERT_TRUE(label->setCharMap(makeTexture(8, 8, page), 4, 4, '0'));
    label->setString("0000");
    label->enableOutline(Color4B(51, 102, 153, 204), 2);
    show(label);
    EXPECT_EQ(label->getLabelType(), LabelType::CHARMAP);

    host::FramePixels pixels;
    {
        testsupport::GLCallLog log;
        pixels = frame();
        for (const std::string& call : log.calls()) {
            EXPECT_EQ(call.find("0.2, 0.4, 0.6, 0.8"), std::string::npos) << call;
        }
    }
    EXPECT_EQ(engine::gl::glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(label->getGLProgram(), program(engine::program_keys::kPositionTextureColor));
    EXPECT_TRUE(inkOnlyInBox(pixels, label, 16 * 4));
}

TEST_F(LabelEffectsTest, TextColourTintsTrueTypeGlyphs) {
    Label* label = show(Label::createWithTTF("IO", kDejaVuSans, 48));
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B(0, 255, 0, 255));
    const host::FramePixels pixels = frame();
    EXPECT_GT(inkIn(pixels, greenInk).count, 50);
    EXPECT_EQ(inkIn(pixels, whiteInk).count, 0);
}

TEST_F(LabelEffectsTest, OpacityScalesTheQuadColours) {
    Label* label = Label::create();
    ASSERT_TRUE(label->setCharMap(makeTexture(8, 8, spritetest::filled(8, 8, spritetest::kWhite), true), 8, 8, '0'));
    label->setString("0");
    show(label);
    label->setOpacity(128);
    label->getContentSize();
    const engine::V3F_C4B_T2F_Quad& quad = label->getTextureAtlas()->getQuads()[0];
    // A premultiplied page: the colour is scaled by the opacity as well.
    EXPECT_EQ(quad.tl.colors.r, 128);
    EXPECT_EQ(quad.tl.colors.a, 128);
    const host::FramePixels pixels = frame();
    EXPECT_TRUE(spritetest::colourNear(pixelAt(pixels, 128, 96), Rgba{128, 128, 128, 255}));
}

} // namespace
} // namespace labeltest
