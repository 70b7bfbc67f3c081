// Feeds arbitrary bytes to the UTF conversions as UTF-8 and as UTF-16 units: nothing may crash
// or read out of bounds, a refused conversion leaves the caller's text alone, and whatever is
// accepted converts back to the same text.

#include "engine/foundation/StringUtils.h"
#include "engine/foundation/UTFConversion.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr char16_t kSwappedByteOrderMark = 0xFFFE;

// Both mark values are read as byte-order marks at the start of UTF-16, so text that starts
// with one does not come back unchanged.
bool startsWithMark(const std::u16string& units) {
    return !units.empty() && (units[0] == kByteOrderMark || units[0] == kSwappedByteOrderMark);
}

void checkUTF8(const std::string& utf8) {
    std::u16string utf16 = u"unchanged";
    const bool converted = engine::StringUtils::UTF8ToUTF16(utf8, utf16);

    const auto* begin = reinterpret_cast<const engine::UTF8*>(utf8.data());
    const engine::UTF8* position = begin;
    const bool legal = engine::isLegalUTF8String(&position, begin + utf8.size());
    if (converted != legal) std::abort();
    if (!converted) {
        if (utf16 != u"unchanged" || position < begin || position >= begin + utf8.size()) std::abort();
        return;
    }
    if (startsWithMark(utf16)) return;
    std::string back = "old";
    if (!engine::StringUtils::UTF16ToUTF8(utf16, back)) std::abort();
    if (back != utf8.substr(0, utf8.find('\0'))) std::abort();

    std::vector<char32_t> wide(utf8.size() + 1);
    char* cursor = reinterpret_cast<char*>(wide.data());
    const char* errorPosition = nullptr;
    if (!engine::convertUTF8ToWide(4, utf8, cursor, errorPosition)) std::abort();
}

void checkUTF16(const std::u16string& units) {
    std::string utf8 = "old";
    if (!engine::StringUtils::UTF16ToUTF8(units, utf8)) {
        if (!utf8.empty()) std::abort();
        return;
    }
    std::u16string back;
    if (!engine::StringUtils::UTF8ToUTF16(utf8, back)) std::abort();
    // A leading mark is dropped or swaps the units, and U+0000 ends the text on the way back.
    if (!startsWithMark(units) && units.find(u'\0') == std::u16string::npos && back != units) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkUTF8(std::string(reinterpret_cast<const char*>(data), size));
    std::u16string units(size / 2, u'\0');
    std::memcpy(&units[0], data, units.size() * sizeof(char16_t));
    checkUTF16(units);
    return 0;
}
