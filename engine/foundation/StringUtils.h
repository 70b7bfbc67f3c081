#pragma once
// Text helpers shared by the engine and the game: printf-style formatting, UTF-8 / UTF-16
// conversion, and the character classes that label line breaking relies on.

#include <string>
#include <vector>

namespace engine {
namespace StringUtils {

/// Longest formatted result plus its terminating zero; longer results are cut.
constexpr int kMaxFormatLength = 100 * 1024;

/// printf-style formatting into a string, cut to kMaxFormatLength - 1 characters. Empty when
/// the work buffer cannot be allocated.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Strict conversion. An encoded U+0000 ends the text. On failure `out` is left as it was, so a
/// caller can keep its previous text.
bool UTF8ToUTF16(const std::string& utf8, std::u16string& out);
/// Strict conversion; a leading byte-order mark is dropped and a leading 0xFFFE means the units
/// are byte-swapped. On failure `out` is cleared.
bool UTF16ToUTF8(const std::u16string& utf16, std::string& out);

/// Unicode white space, as line breaking treats it.
bool isUnicodeSpace(char16_t unit);
/// CJK ideographs, kana, hangul and their punctuation: each may start a new line on its own.
bool isCJKUnicode(char16_t unit);

/// Index of the last unit that differs from `unit`; -1 when there is none.
int getIndexOfLastNotChar16(const std::vector<char16_t>& units, char16_t unit);
/// Removes the run of white space at the end, if any.
void trimUTF16Vector(std::vector<char16_t>& units);

} // namespace StringUtils
} // namespace engine
