#pragma once
// CDUtilities: path helpers of the audio back end.

#include <string>

namespace audio {

class CDUtilities {
public:
    /// An absolute path (starting with "/") unchanged, without touching the file utilities, so
    /// any thread may resolve it. Otherwise the resource's full path through the engine's search
    /// paths, or the path unchanged when no such resource exists; main thread only then.
    static std::string fullPathFromRelativePath(const std::string& relativePath);
};

} // namespace audio
