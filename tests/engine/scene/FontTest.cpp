/*
 * Tests the glyph collection kept by the base font class: which characters the ASCII and NEHE
 * collections list, and when custom text is copied and kept. PlainFont overrides just the atlas
 * and kerning methods so that a font can be made, and Held drops its reference when each test
 * ends.
 */
#include "engine/scene/Font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The smallest font: only the glyph collection is under test.
class PlainFont : public engine::Font {
public:
    engine::FontAtlas* createFontAtlas() override { return nullptr; }
    std::unique_ptr<int[]> getKerningTable(const std::u16string&, int& count) const override {
        count = 0;
        return nullptr;
    }
};

struct Held {
    // The new font starts with one reference, which the destructor below releases even when an
    // assertion ends the test early.
    PlainFont* font = new PlainFont();
    ~Held() { font->release(); }
};

TEST(FontTest, AsciiCollectionIsQuoteBangPrintableAsciiLatin1AndSpace) {
    Held held;
    held.font->setGlyphCollection(engine::GlyphCollection::ASCII);
    const std::string text = held.font->getGlyphCollectionText();
    // 283 bytes: 94 printable ASCII characters of one byte each, 94 Latin-1 characters from U+00A1
    // to U+00FE at two UTF-8 bytes each (188), and a space.
    EXPECT_EQ(text.size(), 283u);
    EXPECT_EQ(text.substr(0, 4), "\"!#$");
    EXPECT_EQ(text.substr(text.size() - 3), "\xC3\xBE ");  // U+00FE, then the space
    EXPECT_NE(text.find("~\xC2\xA1"), std::string::npos);  // U+007E runs into U+00A1
}

TEST(FontTest, NeheCollectionIsPrintableAsciiAndSpace) {
    Held held;
    // NEHE keeps no custom text, so the string passed here has no effect on the collection.
    held.font->setGlyphCollection(engine::GlyphCollection::NEHE, "ignored");
    const std::string text = held.font->getGlyphCollectionText();
    // 95 bytes: the 94 characters from '!' to '~' followed by a single space.
    EXPECT_EQ(text.size(), 95u);
    EXPECT_EQ(text.front(), '!');
    EXPECT_EQ(text.substr(text.size() - 2), "~ ");
}

TEST(FontTest, CustomTextIsKeptOnlyForDynamicAndCustomCollections) {
    Held held;
    // A newly made font starts with the ASCII collection.
    EXPECT_EQ(held.font->getGlyphCollection(), engine::GlyphCollection::ASCII);

    char custom[] = "abc";
    held.font->setGlyphCollection(engine::GlyphCollection::CUSTOM, custom);
    custom[0] = 'z';  // the font keeps its own copy
    EXPECT_STREQ(held.font->getGlyphCollectionText(), "abc");

    held.font->setGlyphCollection(engine::GlyphCollection::DYNAMIC, "xy");
    EXPECT_STREQ(held.font->getGlyphCollectionText(), "xy");

    // With no text given, DYNAMIC drops the earlier "xy", and CUSTOM with null does the same.
    held.font->setGlyphCollection(engine::GlyphCollection::DYNAMIC);
    EXPECT_EQ(held.font->getGlyphCollectionText(), nullptr);
    held.font->setGlyphCollection(engine::GlyphCollection::CUSTOM, nullptr);
    EXPECT_EQ(held.font->getGlyphCollectionText(), nullptr);
}

} // namespace
