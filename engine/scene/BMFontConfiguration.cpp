/*
 * Reads a bitmap-font description into this configuration's tables. create builds the object and
 * calls parseConfigFile, which loads the file's bytes and hands them to the binary reader when
 * they start with "BMF", or otherwise to the line reader. The line reader dispatches each line by
 * its leading words to one parse method, and that method pulls out values with the key-scanning
 * helpers below. Characters and kerning pairs both go into uthash tables owned by this object,
 * through addCharacter and addKerning, and the destructor frees them. Character ids are also
 * gathered into the set that parseConfigFile returns and create keeps.
 */
#include "engine/scene/BMFontConfiguration.h"

#include "engine/foundation/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace engine {

namespace {

// Longer text lines are read only up to this many bytes.
constexpr std::size_t kMaxLineLength = 511;
// Longest page image name taken from a page line, bytes.
constexpr std::size_t kMaxPageNameLength = 254;

// Compares only as many bytes as the prefix has, so "char" also matches a "chars c" line; that is
// why the text reader tests "chars c" first.
bool startsWith(const char* line, const char* prefix) {
    return std::strncmp(line, prefix, std::strlen(prefix)) == 0;
}

// Moves `cursor` just past the next occurrence of `key`; false when there is none. Keys are
// looked for in order, each after the previous one.
bool skipToValue(const char*& cursor, const char* key) {
    // The search runs from the cursor and matches any substring, not just whole keys.
    const char* found = std::strstr(cursor, key);
    if (found == nullptr) return false;
    cursor = found + std::strlen(key);
    return true;
}

// On failure the cursor may already sit past the key, and `value` may have been written with 0.
bool readLong(const char*& cursor, const char* key, long& value) {
    if (!skipToValue(cursor, key)) return false;
    char* end = nullptr;
    value = std::strtol(cursor, &end, 10);
    if (end == cursor) return false;
    cursor = end;
    return true;
}

// Same contract as readLong, with a float value.
bool readFloat(const char*& cursor, const char* key, float& value) {
    if (!skipToValue(cursor, key)) return false;
    char* end = nullptr;
    value = std::strtof(cursor, &end);
    if (end == cursor) return false;
    cursor = end;
    return true;
}

} // namespace

// A null set from parseConfigFile marks failure; the object is then released and null returned,
// otherwise it is autoreleased.
BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile) {
    auto* configuration = new (std::nothrow) BMFontConfiguration();
    if (configuration == nullptr) return nullptr;
    configuration->characterSet_ = configuration->parseConfigFile(fntFile);
    if (!configuration->characterSet_) {
        configuration->release();
        return nullptr;
    }
    configuration->autorelease();
    return configuration;
}

BMFontConfiguration::~BMFontConfiguration() {
    BMFontCharEntry* character = nullptr;
    BMFontCharEntry* nextCharacter = nullptr;
    // HASH_ITER holds the next entry before the body runs, so the current one can be unlinked and
    // deleted.
    HASH_ITER(hh, characters_, character, nextCharacter) {
        HASH_DEL(characters_, character);
        delete character;
    }
    BMFontKerningEntry* kerning = nullptr;
    BMFontKerningEntry* nextKerning = nullptr;
    HASH_ITER(hh, kernings_, kerning, nextKerning) {
        HASH_DEL(kernings_, kerning);
        delete kerning;
    }
}

std::unique_ptr<BMFontConfiguration::CharacterSet> BMFontConfiguration::parseConfigFile(const std::string& fntFile) {
    // Page images are resolved next to the description's full path, so the atlas name is one too.
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fntFile);
    // An unresolved name gives an empty path, which leads to a null Data and the "cannot read"
    // error.
    const Data data = fullPath.empty() ? Data() : FileUtils::getInstance()->getDataFromFile(fullPath);
    if (data.isNull()) {
        logError("BMFontConfiguration: cannot read %s", fntFile.c_str());
        return nullptr;
    }
    const unsigned char* bytes = data.getBytes();
    const auto size = static_cast<std::size_t>(data.getSize());
    auto characters = std::make_unique<CharacterSet>();
    // Whatever the binary reader manages to keep, the set is returned, even when empty.
    if (size >= 3 && std::memcmp(bytes, "BMF", 3) == 0) {
        parseBinaryConfigFile(bytes, size, *characters, fullPath);
        return characters;
    }
    // The text form ends at its first zero byte, or at the end of the data.
    const auto* end = static_cast<const unsigned char*>(std::memchr(bytes, 0, size));
    // Stops at the first zero byte, so a zero at offset 0 makes the text empty and the load fail.
    const std::string text(reinterpret_cast<const char*>(bytes), end ? end - bytes : size);
    if (text.empty()) {
        logError("BMFontConfiguration: %s is empty", fntFile.c_str());
        return nullptr;
    }
    parseTextConfigFile(text.c_str(), *characters, fullPath);
    return characters;
}

void BMFontConfiguration::parseTextConfigFile(const char* text, CharacterSet& characters,
                                              const std::string& fntPath) {
    // One byte beyond the longest line, for the terminating zero.
    char line[kMaxLineLength + 1];
    // Only lines ended by a newline are read: a last line without one is dropped.
    for (const char* newline = std::strchr(text, '\n'); newline != nullptr;
         text = newline + 1, newline = std::strchr(text, '\n')) {
        // A 600-byte line gives 511 bytes here; its tail is skipped, because the next search
        // starts after the newline.
        const std::size_t length = std::min(static_cast<std::size_t>(newline - text), kMaxLineLength);
        std::memcpy(line, text, length);
        line[length] = '\0';

        // The first matching prefix wins; lines matching none are ignored.
        if (startsWith(line, "info face")) {
            parseInfoLine(line);
        } else if (startsWith(line, "common lineHeight")) {
            parseCommonLine(line);
        } else if (startsWith(line, "page id")) {
            parsePageLine(line, fntPath);
        } else if (startsWith(line, "chars c")) {
            // The character count is not needed: the table grows as lines come.
        } else if (startsWith(line, "char")) {
            parseCharLine(line, characters);
        } else if (startsWith(line, "kerning first")) {
            parseKerningLine(line);
        }
    }
}

void BMFontConfiguration::parseInfoLine(const char* line) {
    // Only the padding is used, written top,right,bottom,left.
    const char* cursor = line;
    // Example: "padding=1,2,3,4" gives top 1, right 2, bottom 3, left 4.
    if (!skipToValue(cursor, "padding=")) return;
    long values[4];
    for (int i = 0; i < 4; ++i) {
        // The comma must come directly after a number; strtol skips blanks before a number, so "1,
        // 2" is read but "1 ,2" stops.
        if (i > 0 && *cursor++ != ',') return;
        char* end = nullptr;
        values[i] = std::strtol(cursor, &end, 10);
        if (end == cursor) return;
        cursor = end;
    }
    // Reached only after all four values were read, so a malformed list leaves the earlier padding
    // in place.
    padding_.top = static_cast<int>(values[0]);
    padding_.right = static_cast<int>(values[1]);
    padding_.bottom = static_cast<int>(values[2]);
    padding_.left = static_cast<int>(values[3]);
}

void BMFontConfiguration::parseCommonLine(const char* line) {
    // The page size and count that follow are not needed: the page image tells its own size.
    const char* cursor = line;
    long lineHeight = 0;
    // Without a readable lineHeight, commonHeight_ keeps its earlier value.
    if (readLong(cursor, "lineHeight=", lineHeight)) commonHeight_ = static_cast<int>(lineHeight);
}

// Each page line overwrites atlasName_, so in text form the last one wins.
void BMFontConfiguration::parsePageLine(const char* line, const std::string& fntPath) {
    const char* open = std::strchr(line, '"');
    const char* close = open ? std::strchr(open + 1, '"') : nullptr;
    if (close == nullptr) return;
    // The name is what lies between the first two quotes, cut to kMaxPageNameLength bytes.
    const std::size_t length = std::min(static_cast<std::size_t>(close - open - 1), kMaxPageNameLength);
    atlasName_ = FileUtils::getInstance()->fullPathFromRelativeFile(std::string(open + 1, length), fntPath);
}

void BMFontConfiguration::parseCharLine(const char* line, CharacterSet& characters) {
    const char* cursor = line;
    long id = 0;
    long xOffset = 0;
    long yOffset = 0;
    long xAdvance = 0;
    BMFontChar character;
    // All eight keys must appear in this order; if any is missing or unreadable, the character is
    // dropped.
    if (!readLong(cursor, "id=", id) || !readFloat(cursor, "x=", character.x) ||
        !readFloat(cursor, "y=", character.y) || !readFloat(cursor, "width=", character.width) ||
        !readFloat(cursor, "height=", character.height) || !readLong(cursor, "xoffset=", xOffset) ||
        !readLong(cursor, "yoffset=", yOffset) || !readLong(cursor, "xadvance=", xAdvance)) {
        return;
    }
    character.id = static_cast<std::uint32_t>(id);
    character.xOffset = static_cast<std::int16_t>(xOffset);
    character.yOffset = static_cast<std::int16_t>(yOffset);
    character.xAdvance = static_cast<std::int16_t>(xAdvance);
    addCharacter(character, characters);
}

void BMFontConfiguration::parseKerningLine(const char* line) {
    const char* cursor = line;
    long first = 0;
    long second = 0;
    long amount = 0;
    // Example: first=65 second=86 gives the key 65 << 16 | 86 = 4259926.
    if (!readLong(cursor, "first=", first) || !readLong(cursor, "second=", second) ||
        !readLong(cursor, "amount=", amount)) {
        return;
    }
    addKerning(static_cast<std::uint32_t>(first) << 16 | static_cast<std::uint32_t>(second),
               static_cast<int>(amount));
}

void BMFontConfiguration::addCharacter(const BMFontChar& character, CharacterSet& characters) {
    auto* entry = new BMFontCharEntry();
    entry->key = character.id;
    entry->fontDef = character;
    BMFontCharEntry* replaced = nullptr;
    // HASH_REPLACE unlinks an existing entry with the same key and returns it; deleting it keeps
    // one entry per id. It stays null when the id is new.
    HASH_REPLACE(hh, characters_, key, sizeof(entry->key), entry, replaced);
    delete replaced;
    // The set ignores an id it already holds.
    characters.insert(character.id);
}

void BMFontConfiguration::addKerning(std::uint32_t key, int amount) {
    auto* entry = new BMFontKerningEntry();
    entry->key = key;
    entry->amount = amount;
    BMFontKerningEntry* replaced = nullptr;
    // Same replacement rule as addCharacter, keyed by the combined pair.
    HASH_REPLACE(hh, kernings_, key, sizeof(entry->key), entry, replaced);
    delete replaced;
}

const BMFontChar* BMFontConfiguration::findCharacter(std::uint32_t id) const {
    BMFontCharEntry* entry = nullptr;
    HASH_FIND(hh, characters_, &id, sizeof(id), entry);
    // The pointer refers into the table's entry and stays valid until that id is replaced or the
    // configuration is destroyed.
    return entry ? &entry->fontDef : nullptr;
}

int BMFontConfiguration::getKerningAmount(std::uint32_t key) const {
    BMFontKerningEntry* entry = nullptr;
    HASH_FIND(hh, kernings_, &key, sizeof(key), entry);
    // A missing pair means no adjustment.
    return entry ? entry->amount : 0;
}

} // namespace engine
