// TrueType and system-font labels drawn into the frame: the text lands in the label's box,
// wraps onto lines, shows Korean and Japanese, and comes back after the atlas cache purges.

#include "engine/foundation/Director.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/FontAtlas.h"
#include "engine/scene/FontAtlasCache.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/LabelFixture.h"

#include <gtest/gtest.h>

namespace labeltest {
namespace {

using engine::Label;
using engine::LabelType;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

class LabelTTFTest : public LabelGLTest {};

TEST_F(LabelTTFTest, ScoreTextInksOnlyItsBox) {
    Label* label = show(Label::createWithTTF("3 : 1", kDejaVuSans, 32));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), LabelType::TTF);
    const host::FramePixels pixels = frame();

    EXPECT_TRUE(inkOnlyInBox(pixels, label));
    // Three glyphs with gaps: ink at the left and the right end and around the colon.
    const PixelBox box = boxOf(label);
    const Ink ink = inkIn(pixels, whiteInk, &box);
    EXPECT_LE(ink.minX - box.minX, 4);
    EXPECT_LE(box.maxX - ink.maxX, 4);
    EXPECT_GT(box.maxX - box.minX, 50);
}

TEST_F(LabelTTFTest, LongTextWrapsOntoTwoLinesInsideTheWidth) {
    Label* label = show(Label::createWithTTF("Kick off now", kDejaVuSans, 20, Size(100, 0)));
    ASSERT_NE(label, nullptr);
    const host::FramePixels pixels = frame();

    EXPECT_EQ(label->getContentSize().width, 100.0f);
    EXPECT_TRUE(inkOnlyInBox(pixels, label));
    // Ink in both halves: the upper line and the lower one.
    const PixelBox box = boxOf(label);
    const int middle = (box.minY + box.maxY) / 2;
    const PixelBox upper{box.minX, middle + 1, box.maxX, box.maxY};
    const PixelBox lower{box.minX, box.minY, box.maxX, middle};
    EXPECT_GT(inkIn(pixels, anyInk, &upper).count, 20);
    EXPECT_GT(inkIn(pixels, anyInk, &lower).count, 20);
    // One line alone is as high as the font's line.
    const Label* oneLine = Label::createWithTTF("Kick", kDejaVuSans, 20);
    EXPECT_NEAR(label->getContentSize().height, 2 * oneLine->getContentSize().height, 1.0f);
}

TEST_F(LabelTTFTest, KoreanAndJapaneseShowInTheirBoxes) {
    struct Case {
        const char* name;
        const char* font;
        const char* text;
    };
    const Case cases[] = {{"Korean", kNanumGothic, kKoreanText}, {"Japanese", kIPAGothic, kJapaneseText}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        Label* label = show(Label::createWithTTF(c.text, c.font, 30));
        ASSERT_NE(label, nullptr);
        const host::FramePixels pixels = frame();
        EXPECT_TRUE(inkOnlyInBox(pixels, label, 100));
        EXPECT_GT(label->getContentSize().width, 60.0f);
    }
}

TEST_F(LabelTTFTest, SystemFontLabelsShowKoreanAndJapanese) {
    for (const char* text : {kKoreanText, kJapaneseText, "3 : 1"}) {
        SCOPED_TRACE(text);
        scene->removeAllChildren();
        Label* label = Label::create();
        label->setSystemFontSize(28);
        label->setString(text);
        show(label);
        const host::FramePixels pixels = frame();
        EXPECT_EQ(label->getLabelType(), LabelType::SYSTEM_FONT);
        EXPECT_GT(label->getContentSize().width, 20.0f);
        EXPECT_TRUE(inkOnlyInBox(pixels, label, 50));
    }
}

TEST_F(LabelTTFTest, SystemFontSizeTakesATrueTypeLabelOffItsAtlas) {
    Label* label = show(Label::createWithTTF("3 : 1", kDejaVuSans, 20));
    ASSERT_NE(label, nullptr);
    frame();
    ASSERT_NE(label->getFontAtlas(), nullptr);

    label->setSystemFontSize(30);
    const host::FramePixels pixels = frame();
    EXPECT_EQ(label->getFontAtlas(), nullptr);
    EXPECT_EQ(label->getLabelType(), LabelType::SYSTEM_FONT);
    EXPECT_TRUE(inkOnlyInBox(pixels, label));
}

TEST_F(LabelTTFTest, SystemFontTextTakesTheTextColour) {
    Label* label = Label::create();
    label->setSystemFontSize(40);
    label->setString("HI");
    label->setTextColor(engine::Color4B(255, 0, 0, 255));
    show(label);
    const host::FramePixels pixels = frame();
    const PixelBox box = boxOf(label);
    EXPECT_GT(inkIn(pixels, redInk, &box).count, 50);
    EXPECT_EQ(inkIn(pixels, whiteInk).count, 0);
}

TEST_F(LabelTTFTest, LabelsDrawAgainAfterTheAtlasPurge) {
    // Enough distinct large glyphs to need a second page, which is when a purge happens.
    std::string text;
    for (char c = '!'; c <= '~'; ++c) {
        text += c;
    }
    Label* big = show(Label::createWithTTF(text, kDejaVuSans, 72));
    Label* score = show(Label::createWithTTF("3 : 1", kDejaVuSans, 72), engine::Vec2(128, 60));
    ASSERT_NE(big, nullptr);
    ASSERT_NE(score, nullptr);
    // Laid out (so its glyphs fill the atlas) but not drawn: it would cover the whole frame.
    big->getContentSize();
    big->setVisible(false);
    const host::FramePixels before = frame();
    ASSERT_GT(score->getFontAtlas()->getPageCount(), 1);
    const Ink inkBefore = inkIn(before, anyInk);
    ASSERT_GT(inkBefore.count, 100);

    engine::FontAtlasCache::purgeCachedData();
    // Both labels answered: each holds a fresh atlas, shared again, that has not rendered yet.
    ASSERT_NE(score->getFontAtlas(), nullptr);
    EXPECT_EQ(score->getFontAtlas(), big->getFontAtlas());
    EXPECT_EQ(score->getFontAtlas()->getPageCount(), 1);

    const host::FramePixels after = frame();
    const Ink inkAfter = inkIn(after, anyInk);
    EXPECT_EQ(inkAfter.count, inkBefore.count);
    EXPECT_EQ(inkAfter.minX, inkBefore.minX);
    EXPECT_EQ(inkAfter.maxY, inkBefore.maxY);
    EXPECT_TRUE(inkOnlyInBox(after, score));
}

TEST_F(LabelTTFTest, ALabelOffStageKeepsThePurgedAtlas) {
    std::string text;
    for (char c = '!'; c <= '~'; ++c) {
        text += c;
    }
    Label* onStage = show(Label::createWithTTF(text, kDejaVuSans, 72));
    Label* offStage = Label::createWithTTF(text, kDejaVuSans, 72);
    ASSERT_NE(offStage, nullptr);
    offStage->retain();
    frame();
    offStage->getContentSize();
    engine::FontAtlas* purged = offStage->getFontAtlas();
    ASSERT_EQ(onStage->getFontAtlas(), purged);
    ASSERT_GT(purged->getPageCount(), 1);

    engine::FontAtlasCache::purgeCachedData();
    // The label off the stage still holds the atlas, so the cache hands the same one back.
    EXPECT_EQ(offStage->getFontAtlas(), purged);
    EXPECT_EQ(onStage->getFontAtlas(), purged);
    EXPECT_TRUE(inkOnlyInBox(frame(), onStage, 100));
    offStage->release();
}

TEST_F(LabelTTFTest, CreationFailsWithoutTheFontFile) {
    EXPECT_EQ(Label::createWithTTF("x", "/no/such/font.ttf", 20), nullptr);
    EXPECT_EQ(Label::createWithBMFont("/no/such/font.fnt", "x"), nullptr);
}

} // namespace
} // namespace labeltest
