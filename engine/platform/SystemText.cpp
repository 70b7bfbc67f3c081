/*
 * Converts UTF-8 text into the host layout's character records, and opens system fonts with a
 * resolver that maps resource names through the engine's file search. Text goes to UTF-16 first,
 * surrogate pairs are rejoined into code points, and each code point is tagged by the engine's own
 * space and CJK tests.
 */
#include "engine/platform/SystemText.h"

#include "engine/foundation/StringUtils.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
constexpr char16_t kNoBreakSpace = 0xA0;
constexpr char16_t kFigureSpace = 0x2007;
constexpr char16_t kNarrowNoBreakSpace = 0x202F;

// No-break spaces look like spaces but must hold their neighbours together.
bool isBreakingSpace(char32_t codePoint) {
    // Code points above 0xFFFF are never breaking spaces because the engine's test only takes
    // 16-bit units; the three no-break spaces are ruled out before it is asked.
    return codePoint <= 0xFFFF && codePoint != kNoBreakSpace && codePoint != kFigureSpace &&
           codePoint != kNarrowNoBreakSpace && StringUtils::isUnicodeSpace(static_cast<char16_t>(codePoint));
}

bool isCJK(char32_t codePoint) {
    return codePoint <= 0xFFFF && StringUtils::isCJKUnicode(static_cast<char16_t>(codePoint));
}
} // namespace

bool systemTextCharacters(const std::string& utf8, std::vector<host::TextCharacter>& characters) {
    std::u16string units;
    if (!StringUtils::UTF8ToUTF16(utf8, units)) {
        return false;
    }
    std::vector<host::TextCharacter> decoded;
    decoded.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t codePoint = units[i];
        // The strict conversion only gives well-formed pairs.
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 1 < units.size()) {
            // Example: units 0xD83D 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the
            // low unit is skipped by the extra increment.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        decoded.push_back(host::TextCharacter{codePoint, isBreakingSpace(codePoint), isCJK(codePoint)});
    }
    // Only a full success replaces the caller's vector.
    characters = std::move(decoded);
    return true;
}

std::optional<host::SystemFont> openSystemFont(const std::string& name, int pixelSize) {
    return host::SystemFont::open(name, pixelSize, [](const std::string& resourceName) {
        FileUtils* files = FileUtils::getInstance();
        // Without a file utilities instance the resolver hands back an empty string.
        return files != nullptr ? files->fullPathForFilename(resourceName) : std::string();
    });
}

} // namespace engine
