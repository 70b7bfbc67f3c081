/*
 * Turns a resource path into a full path. A leading "/" passes through unchanged; anything else
 * goes through the file utilities and falls back to the input when they find nothing.
 */
#include "engine/audio/CDUtilities.h"

#include "engine/platform/FileUtils.h"

namespace audio {

std::string CDUtilities::fullPathFromRelativePath(const std::string& relativePath) {
    if (!relativePath.empty() && relativePath[0] == '/') return relativePath;
    engine::FileUtils* fileUtils = engine::FileUtils::getInstance();
    const std::string fullPath = fileUtils ? fileUtils->fullPathForFilename(relativePath) : std::string();
    return fullPath.empty() ? relativePath : fullPath;
}

} // namespace audio
