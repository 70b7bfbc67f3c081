// The binary form of bitmap-font descriptions: "BMF", a version byte, then typed blocks.
#include "engine/scene/BMFontConfiguration.h"

#include "engine/foundation/Log.h"
#include "engine/platform/FileUtils.h"

#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kFileHeaderSize = 4;   // "BMF" and the format version
constexpr std::size_t kBlockHeaderSize = 5;  // block type byte and 32-bit body size
constexpr std::size_t kCharRecordSize = 20;
constexpr std::size_t kKerningRecordSize = 10;

enum BlockType : unsigned char {
    kInfoBlock = 1,
    kCommonBlock = 2,
    kPagesBlock = 3,
    kCharsBlock = 4,
    kKerningBlock = 5,
};

// All numbers are little-endian and may sit at any alignment.
std::uint16_t readU16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::int16_t readS16(const unsigned char* bytes) { return static_cast<std::int16_t>(readU16(bytes)); }

std::uint32_t readU32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

void BMFontConfiguration::parseBinaryConfigFile(const unsigned char* bytes, std::size_t size,
                                                CharacterSet& characters, const std::string& fntPath) {
    std::size_t position = kFileHeaderSize;
    while (position < size) {
        // Every read stays inside its block and the block inside the data: a block that runs
        // past the end ends the parse, keeping what the earlier blocks gave.
        if (size - position < kBlockHeaderSize) {
            logError("BMFontConfiguration: %s ends inside a block header at byte %zu of %zu", fntPath.c_str(),
                     position, size);
            return;
        }
        const unsigned char type = bytes[position];
        const std::size_t bodySize = readU32(bytes + position + 1);
        const std::size_t bodyStart = position + kBlockHeaderSize;
        if (bodySize > size - bodyStart) {
            logError("BMFontConfiguration: block %u of %s needs %zu bytes at byte %zu, only %zu left", type,
                     fntPath.c_str(), bodySize, bodyStart, size - bodyStart);
            return;
        }
        const unsigned char* body = bytes + bodyStart;

        switch (type) {
        case kInfoBlock:
            if (bodySize >= 11) {
                padding_.top = body[7];
                padding_.right = body[8];
                padding_.bottom = body[9];
                padding_.left = body[10];
            }
            break;
        case kCommonBlock:
            if (bodySize >= 2) commonHeight_ = readU16(body);
            break;
        case kPagesBlock: {
            // Only the first page is used; a name without its zero byte ends with the block.
            const auto* zero = static_cast<const unsigned char*>(std::memchr(body, 0, bodySize));
            const std::size_t length = zero ? static_cast<std::size_t>(zero - body) : bodySize;
            atlasName_ = FileUtils::getInstance()->fullPathFromRelativeFile(
                std::string(reinterpret_cast<const char*>(body), length), fntPath);
            break;
        }
        case kCharsBlock:
            for (std::size_t offset = 0; offset + kCharRecordSize <= bodySize; offset += kCharRecordSize) {
                const unsigned char* record = body + offset;
                BMFontChar character;
                character.id = readU32(record);
                character.x = readU16(record + 4);
                character.y = readU16(record + 6);
                character.width = readU16(record + 8);
                character.height = readU16(record + 10);
                character.xOffset = readS16(record + 12);
                character.yOffset = readS16(record + 14);
                character.xAdvance = readS16(record + 16);
                addCharacter(character, characters);
            }
            break;
        case kKerningBlock:
            for (std::size_t offset = 0; offset + kKerningRecordSize <= bodySize; offset += kKerningRecordSize) {
                const unsigned char* record = body + offset;
                const std::uint32_t first = readU32(record);
                const std::uint32_t second = readU32(record + 4) & 0xFFFF;
                addKerning(first << 16 | second, readS16(record + 8));
            }
            break;
        default:
            break;
        }
        position = bodyStart + bodySize;
    }
}

} // namespace engine
