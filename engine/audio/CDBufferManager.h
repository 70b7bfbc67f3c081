#pragma once
// CDBufferManager: maps sound files to buffer ids of the sound engine, loading each file once and
// giving freed ids out again, the last freed first.

#include <string>
#include <unordered_map>
#include <vector>

namespace audio {

class CDSoundEngine;

/// Main thread only. The engine is not retained and must outlive the manager.
class CDBufferManager {
public:
    explicit CDBufferManager(CDSoundEngine* soundEngine);

    /// The buffer id holding the file. A file not yet loaded is loaded when `create` is set,
    /// into the id freed last, else the next id never used. -1 when it is not loaded and
    /// `create` is clear, or when the load fails (the id is then free again and the file is
    /// tried afresh on the next request).
    int bufferForFile(const std::string& filePath, bool create);
    /// Unloads the file's buffer and frees its id; nothing for a file not loaded.
    void releaseBufferForFile(const std::string& filePath);

private:
    std::unordered_map<std::string, int> loadedBuffers_;
    std::vector<int> freedBuffers_;  // a stack
    CDSoundEngine* soundEngine_;
    int nextBufferId_ = 0;
};

} // namespace audio
