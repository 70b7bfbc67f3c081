// The system-font text as the engine hands it to the layout: decoded from UTF-8, with the places
// a line may break marked by the engine's string rules; malformed text refused.

#include "engine/platform/SystemText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SystemTextTest, MarksBreakingSpacesAndCharactersThatBreakAround) {
    struct Case {
        const char* text;
        char32_t codePoint;
        bool breakingSpace;
        bool breaksAround;
    };
    const Case cases[] = {
        {"a", U'a', false, false},        {" ", U' ', true, false},          {"\u3000", U'\u3000', true, true},
        {"\u00A0", U'\u00A0', false, false}, {"\u202F", U'\u202F', false, false}, {"골", U'골', false, true},
        {"の", U'の', false, true},       {"権", U'権', false, true},        {"\U0001F600", U'\U0001F600', false, false},
    };
    for (const Case& c : cases) {
        std::vector<host::TextCharacter> characters;
        ASSERT_TRUE(engine::systemTextCharacters(c.text, characters)) << c.text;
        ASSERT_EQ(characters.size(), 1u) << c.text;
        EXPECT_EQ(characters[0].codePoint, c.codePoint) << c.text;
        EXPECT_EQ(characters[0].breakingSpace, c.breakingSpace) << c.text;
        EXPECT_EQ(characters[0].breaksAround, c.breaksAround) << c.text;
    }
}

TEST(SystemTextTest, MalformedTextIsRefusedAndLeavesTheCharacters) {
    std::vector<host::TextCharacter> characters;
    ASSERT_TRUE(engine::systemTextCharacters("kept", characters));
    for (const char* text : {"\xC3\x28", "ab\xFF", "\xED\xA0\x80"}) {
        EXPECT_FALSE(engine::systemTextCharacters(text, characters)) << text;
        EXPECT_EQ(characters.size(), 4u);
    }
}

} // namespace
