// Reading frame sheets (property lists) into the sprite frame cache.

#include "engine/scene/SpriteFrameCache.h"

#include "engine/foundation/Log.h"
#include "engine/platform/FileUtils.h"

#include <cctype>
#include <cstdlib>
#include <new>

namespace engine {

namespace {

// The keys a frame dictionary uses in one family of sheet formats.
struct FrameKeys {
    const char* rect;
    const char* offset;
    const char* untrimmedSize;
    const char* rotated;
};

// Formats 1 and 2 share these keys, so format 1 sheets are read for "rotated" too.
constexpr FrameKeys kPlainFrameKeys{"frame", "offset", "sourceSize", "rotated"};   // formats 1 and 2
constexpr FrameKeys kAliasedFrameKeys{"textureRect", "spriteOffset", "spriteSourceSize", "textureRotated"};  // 3
constexpr int kAliasedFormat = 3;
constexpr const char* kAliasesKey = "aliases";
constexpr const char* kPictureExtension = ".png";

// A missing key yields the shared Value::Null, so callers can hold the result by reference without
// a copy.
const Value& valueFor(const ValueMap& map, const char* key) {
    const auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

/// Reads exactly `count` numbers from text such as "{{2,3},{40,20}}" or "{5,-2}": braces,
/// commas and spaces only separate them.
bool readNumbers(const std::string& text, float* out, int count) {
    int found = 0;
    const char* at = text.c_str();
    while (*at != '\0') {
        // Cast to unsigned char because isspace is undefined for negative char values.
        if (*at == '{' || *at == '}' || *at == ',' || std::isspace(static_cast<unsigned char>(*at))) {
            ++at;
            continue;
        }
        char* end = nullptr;
        const float number = std::strtof(at, &end);
        // For "{{2,3},{40,20}}" with count 4, the separators are skipped and strtof reads 2, 3, 40
        // and 20, so found reaches 4. A fifth number fails here on found == count, and text that
        // is not a number fails on end == at.
        if (end == at || found == count) {
            return false;
        }
        out[found++] = number;
        at = end;
    }
    // For "{5}" with count 2, found stops at 1, so the result is false. Text with no numbers at
    // all also gives false.
    return found == count;
}

/// The picture of a sheet: named by its metadata relative to the sheet's folder, else the
/// sheet's own path with the picture extension.
std::string pictureFor(const std::string& sheetPath, const ValueMap& metadata) {
    const std::string named = valueFor(metadata, "textureFileName").asString();
    if (!named.empty()) {
        const std::size_t slash = sheetPath.find_last_of('/');
        // Given "ui/sheet.plist" and "atlas.png", the result is "ui/atlas.png". A sheet path
        // without a slash uses the name as it stands.
        return slash == std::string::npos ? named : sheetPath.substr(0, slash + 1) + named;
    }
    const std::size_t dot = sheetPath.find_last_of('.');
    const std::size_t slash = sheetPath.find_last_of('/');
    // A dot counts only after the last slash. So "ui.v2/sheet" gives "ui.v2/sheet.png", while
    // "ui/sheet.plist" gives "ui/sheet.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? sheetPath.substr(0, dot) : sheetPath) + kPictureExtension;
}

} // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetFile) {
    FileUtils* files = FileUtils::getInstance();
    // Resolved first so that pictureFor takes the folder from the full path.
    const std::string sheetPath = files->fullPathForFilename(sheetFile);
    const ValueMap sheet = files->getValueMapFromFile(sheetPath);
    const Value& frames = valueFor(sheet, "frames");
    if (frames.getType() != Value::Type::MAP) {
        logError("SpriteFrameCache: %s has no frames dictionary", sheetFile.c_str());
        return false;
    }
    const Value& metadata = valueFor(sheet, "metadata");
    const ValueMap noMetadata;
    // Metadata that is missing or not a dictionary is read as empty. This means format 1 and a
    // picture named after the sheet.
    const ValueMap& meta = metadata.getType() == Value::Type::MAP ? metadata.asValueMap() : noMetadata;
    const Value& formatValue = valueFor(meta, "format");
    // A missing format counts as 1. Anything outside 1 to 3 rejects the whole sheet before any
    // frame is added.
    const int format = formatValue.getType() == Value::Type::NONE ? 1 : formatValue.asInt();
    if (format < 1 || format > kAliasedFormat) {
        logError("SpriteFrameCache: %s has the unknown sheet format %d", sheetFile.c_str(), format);
        return false;
    }
    const std::string picture = pictureFor(sheetPath, meta);
    for (const auto& entry : frames.asValueMap()) {
        // A frame that is not a dictionary, or whose values fail to parse, is logged and skipped.
        // The other frames still load and the sheet still returns true.
        if (entry.second.getType() != Value::Type::MAP ||
            !addSheetFrame(entry.first, entry.second.asValueMap(), format, picture)) {
            logError("SpriteFrameCache: frame %s of %s is unreadable and skipped", entry.first.c_str(),
                     sheetFile.c_str());
        }
    }
    return true;
}

bool SpriteFrameCache::addSheetFrame(const std::string& name, const ValueMap& frame, int format,
                                     const std::string& textureFile) {
    const FrameKeys& keys = format == kAliasedFormat ? kAliasedFrameKeys : kPlainFrameKeys;
    float rect[4];
    float offset[2];
    float untrimmed[2];
    if (!readNumbers(valueFor(frame, keys.rect).asString(), rect, 4) ||
        !readNumbers(valueFor(frame, keys.offset).asString(), offset, 2) ||
        !readNumbers(valueFor(frame, keys.untrimmedSize).asString(), untrimmed, 2)) {
        return false;
    }
    auto* spriteFrame = new (std::nothrow) SpriteFrame();
    if (spriteFrame == nullptr) {
        return false;
    }
    // Sheet values go in as pixels. The frame keeps only the picture's path and gets the texture
    // from the texture cache when asked.
    spriteFrame->initWithTextureFilename(textureFile, Rect(rect[0], rect[1], rect[2], rect[3]),
                                         valueFor(frame, keys.rotated).asBool(), Vec2(offset[0], offset[1]),
                                         Size(untrimmed[0], untrimmed[1]));
    addSpriteFrame(spriteFrame, name);
    // The cache keeps its own reference, so after this release the cache is the sole owner, which
    // is what removeUnusedSpriteFrames tests for.
    spriteFrame->release();

    const Value& aliases = valueFor(frame, kAliasesKey);
    // Aliases are read only in format 3. An alias already mapped is overwritten, so the last frame
    // to list it wins.
    if (format == kAliasedFormat && aliases.getType() == Value::Type::VECTOR) {
        for (const Value& alias : aliases.asValueVector()) {
            spriteFramesAliases_[alias.asString()] = Value(name);
        }
    }
    return true;
}

} // namespace engine
