/*
 * Tests the string helpers: printf-style formatting with a length cap, UTF-8/UTF-16 conversion,
 * Unicode space and CJK classification, and trimming of char16_t vectors. The conversion tests use
 * both the bool-returning StringUtils wrappers and the lower-level pointer-based converters. On
 * failure, UTF8ToUTF16 keeps the old output while UTF16ToUTF8 empties it; both empty it on empty
 * input. The low-level converters advance the source and target pointers they are given and return
 * a ConversionResult. Their tests therefore check both the result and where each pointer stopped.
 */
#include "engine/foundation/StringUtils.h"
#include "engine/foundation/UTFConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::StringUtils::UTF16ToUTF8;
using engine::StringUtils::UTF8ToUTF16;

TEST(StringUtilsFormat, FormatsArguments) {
    EXPECT_EQ(engine::StringUtils::format("%s-%03d-%.2f", "a", 7, 1.5), "a-007-1.50");
}

TEST(StringUtilsFormat, CutsResultToLimit) {
    // The expected text is kMaxFormatLength - 1 copies of 'x', so the input is built longer than
    // that cap.
    const std::string text = engine::StringUtils::format("%s", std::string(200000, 'x').c_str());
    EXPECT_EQ(text, std::string(engine::StringUtils::kMaxFormatLength - 1, 'x'));
}

TEST(StringUtilsUTF8ToUTF16, ConvertsLegalText) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"abc", u"abc"},
        {"\xC3\xA9", u"\u00E9"},                   // two bytes
        {"\xE2\x82\xAC", u"\u20AC"},               // three bytes
        {"\xED\x9F\xBF", u"\uD7FF"},               // last before the surrogates
        {"\xEF\xBF\xBF", u"\uFFFF"},               // last of the BMP
        {"\xF0\x9F\x98\x80", u"\U0001F600"},       // a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},       // the highest code point
        {std::string("ab\0cd", 5), u"ab"},         // U+0000 ends the text
    };
    // Every case must succeed, including the embedded NUL: conversion stops at U+0000, drops "cd"
    // and still reports true.
    for (const auto& c : cases) {
        // out starts non-empty, which shows that a successful conversion replaces the old text
        // rather than appending to it.
        std::u16string out = u"old";
        EXPECT_TRUE(UTF8ToUTF16(c.utf8, out)) << c.utf8;
        EXPECT_EQ(out, c.utf16) << c.utf8;
    }
}

TEST(StringUtilsUTF8ToUTF16, EmptyInputClearsOutput) {
    std::u16string out = u"old";
    EXPECT_TRUE(UTF8ToUTF16("", out));
    EXPECT_TRUE(out.empty());
}

TEST(StringUtilsUTF8ToUTF16, RefusesMalformedInputAndKeepsOutput) {
    const std::string cases[] = {
        "\xC0\x80",             // overlong U+0000
        "\xC1\xBF",             // overlong two-byte form
        "\xE0\x80\x80",         // overlong three-byte form
        "\xE0\x9F\xBF",
        "\xF0\x80\x80\x80",     // overlong four-byte form
        "\xF0\x8F\xBF\xBF",
        "\xED\xA0\x80",         // high surrogate
        "\xED\xBF\xBF",         // low surrogate
        "\xF4\x90\x80\x80",     // above U+10FFFF
        "\xF5\x80\x80\x80",     // lead byte past 0xF4
        "\xF8\x88\x80\x80\x80", // five-byte form
        "\xFF",
        "\x80",                 // stray trailing byte
        "a\xBF" "b",
        "\xC3\x28",             // trailing byte missing
        "\xE2\x82\x41",
        "ab\xE2\x82",           // truncated at the end
        "\xF0\x9F\x98",
        "\xC3",
    };
    for (const std::string& utf8 : cases) {
        std::u16string out = u"old";
        EXPECT_FALSE(UTF8ToUTF16(utf8, out)) << testing::PrintToString(utf8);
        // A refused input leaves out as "old", so a caller keeps its previous text.
        EXPECT_EQ(out, u"old") << testing::PrintToString(utf8);
    }
}

TEST(StringUtilsUTF16ToUTF8, ConvertsAndHandlesByteOrderMarks) {
    const struct {
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {u"abc", "abc"},
        {u"\u00E9\u20AC\U0001F600", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {u"\uFEFFab", "ab"},                                  // mark dropped
        {std::u16string{0xFFFE, 0x6100, 0xAC20}, "a\xE2\x82\xAC"}, // byte-swapped units
        {std::u16string{0xFFFE, 0x3DD8, 0x00DE}, "\xF0\x9F\x98\x80"},
    };
    // A leading 0xFFFE marks the following units as byte-swapped, so 0x6100 reads as 'a'. A
    // leading 0xFEFF is a native-order mark and is simply dropped.
    for (const auto& c : cases) {
        std::string out = "old";
        EXPECT_TRUE(UTF16ToUTF8(c.utf16, out));
        EXPECT_EQ(out, c.utf8);
    }
}

TEST(StringUtilsUTF16ToUTF8, RefusesUnpairedSurrogatesWithEmptyOutput) {
    const std::u16string cases[] = {
        {u'a', 0xD83D},            // high surrogate at the end
        {0xD83D, u'a'},            // high surrogate not followed by a low one
        {0xDE00, u'a'},            // low surrogate alone
        {u'a', 0xDE00, 0xD83D},
        {0xFFFE, 0x3DD8},          // byte-swapped high surrogate at the end
    };
    for (const std::u16string& utf16 : cases) {
        std::string out = "old";
        EXPECT_FALSE(UTF16ToUTF8(utf16, out));
        // Unlike UTF8ToUTF16, failure in this direction empties out.
        EXPECT_TRUE(out.empty());
    }
}

TEST(StringUtilsUTF16ToUTF8, EmptyInputClearsOutput) {
    std::string out = "old";
    EXPECT_TRUE(UTF16ToUTF8(u"", out));
    EXPECT_TRUE(out.empty());
}

TEST(UTFConversion, ReportsWhereConversionStopped) {
    const std::string text = "ab\xE2\x82\xAC" "c\xED\xA0\x80" "d";
    const auto* begin = reinterpret_cast<const engine::UTF8*>(text.data());
    const engine::UTF8* source = begin;
    char16_t units[16] = {};
    char16_t* target = units;
    EXPECT_EQ(engine::convertUTF8ToUTF16(&source, begin + text.size(), &target, units + 16),
              engine::ConversionResult::sourceIllegal);
    // Two ASCII bytes, one three-byte character and "c" fill offsets 0 to 5, so source stops at 6.
    // The units converted before that point stay in the target.
    EXPECT_EQ(source - begin, 6);      // at the encoded surrogate
    EXPECT_EQ(std::u16string(units, target), u"ab\u20AC" "c");

    source = begin;
    // isLegalUTF8String stops on the same sequence and leaves source at the same offset.
    EXPECT_FALSE(engine::isLegalUTF8String(&source, begin + text.size()));
    EXPECT_EQ(source - begin, 6);
}

TEST(UTFConversion, StopsBeforeCharacterThatDoesNotFit) {
    const std::string text = "a\xF0\x9F\x98\x80";
    const auto* begin = reinterpret_cast<const engine::UTF8*>(text.data());
    const engine::UTF8* source = begin;
    char16_t units[2] = {};
    char16_t* target = units;
    EXPECT_EQ(engine::convertUTF8ToUTF16(&source, begin + text.size(), &target, units + 2),
              engine::ConversionResult::targetExhausted);
    // The four-byte character needs a surrogate pair, but only one unit is left. Both pointers
    // therefore stop before it: source just after "a", target after one unit.
    EXPECT_EQ(source - begin, 1);
    EXPECT_EQ(target - units, 1); // no half of the surrogate pair is written

    const char16_t pair[] = {0xD83D, 0xDE00};
    const char16_t* from = pair;
    engine::UTF8 bytes[3];
    engine::UTF8* to = bytes;
    EXPECT_EQ(engine::convertUTF16ToUTF8(&from, pair + 2, &to, bytes + 3, engine::ConversionFlags::strict),
              engine::ConversionResult::targetExhausted);
    // Three bytes cannot hold the four-byte UTF-8 form of the pair, so both pointers stay where
    // they started.
    EXPECT_EQ(from, pair);
    EXPECT_EQ(to, bytes);
}

TEST(UTFConversion, HighSurrogateAtEndIsExhaustedAndLenientModeKeepsLoneLowSurrogate) {
    const char16_t units[] = {u'a', 0xDC00, 0xD800};
    const char16_t* source = units;
    engine::UTF8 bytes[16];
    engine::UTF8* target = bytes;
    EXPECT_EQ(engine::convertUTF16ToUTF8(&source, units + 3, &target, bytes + 16,
                                         engine::ConversionFlags::lenient),
              engine::ConversionResult::sourceExhausted);
    // Lenient mode encodes the lone low surrogate as three bytes. The trailing high surrogate has
    // no partner before the end, so the result is sourceExhausted with source left on it.
    EXPECT_EQ(source, units + 2);
    EXPECT_EQ(std::string(bytes, target), "a\xED\xB0\x80");
}

TEST(UTFConversion, WideConversionByUnitWidth) {
    const std::string legal = "a\xC3\xA9\xF0\x9F\x98\x80";
    char32_t wide[8] = {};
    char* cursor = reinterpret_cast<char*>(wide);
    const char* error = nullptr;
    // The first argument is the target unit width in bytes: 4 writes char32_t values and 1 copies
    // the UTF-8 bytes. The cursor is advanced past what was written.
    EXPECT_TRUE(engine::convertUTF8ToWide(4, legal, cursor, error));
    EXPECT_EQ(std::u32string(wide, reinterpret_cast<char32_t*>(cursor)), U"a\u00E9\U0001F600");

    char bytes[8] = {};
    cursor = bytes;
    EXPECT_TRUE(engine::convertUTF8ToWide(1, legal, cursor, error));
    EXPECT_EQ(std::string(bytes, cursor), legal);

    const std::string illegal = "ab\xC0\x80";
    cursor = bytes;
    EXPECT_FALSE(engine::convertUTF8ToWide(1, illegal, cursor, error));
    // On illegal input, error points at the first bad byte (offset 2, after "ab") and the cursor
    // is not moved.
    EXPECT_EQ(error, illegal.data() + 2);
    EXPECT_EQ(cursor, bytes);

    cursor = bytes;
    // Width 3 is not handled, so the call returns true and writes nothing.
    EXPECT_TRUE(engine::convertUTF8ToWide(3, illegal, cursor, error)); // no such width: nothing done
    EXPECT_EQ(cursor, bytes);
}

TEST(StringUtilsCharacterClasses, SpaceAndCJKBounds) {
    // The true and false lists pair values on each side of a range edge, such as 13 accepted and
    // 14 rejected. 0xFEFF is not a space.
    for (char16_t unit : {9, 13, 32, 133, 160, 5760, 8192, 8202, 8232, 8233, 8239, 8287, 12288}) {
        EXPECT_TRUE(engine::StringUtils::isUnicodeSpace(unit)) << unit;
    }
    for (char16_t unit : {0, 8, 14, 31, 33, 8203, 8234, 12289, 0xFEFF}) {
        EXPECT_FALSE(engine::StringUtils::isUnicodeSpace(unit)) << unit;
    }
    // Values such as 0x4E00 and 0x9FBF are the ends of accepted ranges. The false list holds their
    // neighbours just outside, such as 0x9FC0.
    for (char16_t unit : {0x4E00, 0x9FBF, 0x2E80, 0x2FDF, 0x2FF0, 0x30FF, 0x3100, 0x31BF, 0xAC00,
                          0xD7AF, 0xF900, 0xFAFF, 0xFE30, 0xFE4F, 0x31C0, 0x4DFF}) {
        EXPECT_TRUE(engine::StringUtils::isCJKUnicode(unit)) << unit;
    }
    for (char16_t unit : {0x9FC0, 0x2E7F, 0x2FE0, 0x2FEF, 0xABFF, 0xD7B0, 0xF8FF,
                          0xFB00, 0xFE2F, 0xFE50, 0x61}) {
        EXPECT_FALSE(engine::StringUtils::isCJKUnicode(unit)) << unit;
    }
}

TEST(StringUtilsUTF16Vector, IndexOfLastNotChar) {
    using engine::StringUtils::getIndexOfLastNotChar16;
    // The result is the index of the last unit that differs from the given one, or -1 when every
    // unit matches or the vector is empty.
    EXPECT_EQ(getIndexOfLastNotChar16({u'a', u'b', u' ', u' '}, u' '), 1);
    EXPECT_EQ(getIndexOfLastNotChar16({u'a', u'b'}, u' '), 1);
    EXPECT_EQ(getIndexOfLastNotChar16({u' ', u' '}, u' '), -1);
    EXPECT_EQ(getIndexOfLastNotChar16({}, u' '), -1);
}

TEST(StringUtilsUTF16Vector, TrimRemovesTrailingWhiteSpaceRunOnly) {
    const struct {
        std::vector<char16_t> units;
        std::vector<char16_t> trimmed;
    } cases[] = {
        {{u'a', u' ', 0x3000}, {u'a'}},
        {{u' ', u'a'}, {u' ', u'a'}},
        {{u'a', u' ', u'b', u'\n', u'\t'}, {u'a', u' ', u'b'}},
        {{u' ', 0x3000}, {}},
        {{}, {}},
    };
    // Only the trailing run of whitespace (including 0x3000, tab and newline) is removed. Leading
    // and inner spaces stay, and an all-space vector becomes empty.
    for (const auto& c : cases) {
        std::vector<char16_t> units = c.units;
        engine::StringUtils::trimUTF16Vector(units);
        EXPECT_EQ(units, c.trimmed);
    }
}

} // namespace
