#include "engine/foundation/StringUtils.h"

#include "engine/foundation/UTFConversion.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>

namespace engine {
namespace StringUtils {

std::string format(const char* format, ...) {
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kMaxFormatLength]);
    if (!buffer) return std::string();
    buffer[0] = '\0'; // an encoding error may leave the buffer unwritten
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer.get(), kMaxFormatLength, format, arguments);
    va_end(arguments);
    return std::string(buffer.get());
}

bool UTF8ToUTF16(const std::string& utf8, std::u16string& out) {
    if (utf8.empty()) {
        out.clear();
        return true;
    }
    // Every UTF-8 byte yields at most one unit; the extra zero unit ends the text.
    std::u16string units(utf8.size() + 1, u'\0');
    char* cursor = reinterpret_cast<char*>(&units[0]);
    const char* errorPosition = nullptr;
    if (!convertUTF8ToWide(sizeof(char16_t), utf8, cursor, errorPosition)) return false;
    out.assign(units.c_str());
    return true;
}

bool UTF16ToUTF8(const std::u16string& utf16, std::string& out) {
    if (utf16.empty()) {
        out.clear();
        return true;
    }
    return convertUTF16ToUTF8String(utf16, out);
}

bool isUnicodeSpace(char16_t unit) {
    return (unit >= 9 && unit <= 13) || unit == 32 || unit == 133 || unit == 160 || unit == 5760 ||
           (unit >= 8192 && unit <= 8202) || unit == 8232 || unit == 8233 || unit == 8239 ||
           unit == 8287 || unit == 12288;
}

bool isCJKUnicode(char16_t unit) {
    return (unit >= 0x4E00 && unit <= 0x9FBF)    // unified ideographs
        || (unit >= 0x2E80 && unit <= 0x2FDF)    // radicals
        || (unit >= 0x2FF0 && unit <= 0x30FF)    // description characters, punctuation, kana
        || (unit >= 0x3100 && unit <= 0x31BF)    // bopomofo, hangul compatibility jamo, kanbun
        || (unit >= 0xAC00 && unit <= 0xD7AF)    // hangul syllables
        || (unit >= 0xF900 && unit <= 0xFAFF)    // compatibility ideographs
        || (unit >= 0xFE30 && unit <= 0xFE4F)    // compatibility forms
        || (unit >= 0x31C0 && unit <= 0x4DFF);   // strokes, enclosed and extension A
}

int getIndexOfLastNotChar16(const std::vector<char16_t>& units, char16_t unit) {
    for (int i = static_cast<int>(units.size()) - 1; i >= 0; --i) {
        if (units[static_cast<std::size_t>(i)] != unit) return i;
    }
    return -1;
}

void trimUTF16Vector(std::vector<char16_t>& units) {
    std::size_t end = units.size();
    while (end > 0 && isUnicodeSpace(units[end - 1])) --end;
    units.resize(end);
}

} // namespace StringUtils
} // namespace engine
