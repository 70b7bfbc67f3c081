#pragma once
// CDBufferLoadRequest: one file to load, and the buffer id to load it into, for an asynchronous
// load.

#include <string>

namespace audio {

class CDBufferLoadRequest {
public:
    /// Keeps its own copy of the path.
    CDBufferLoadRequest(int soundId, const std::string& filePath) : filePath_(filePath), soundId_(soundId) {}

    const std::string& filePath() const { return filePath_; }
    /// The buffer id (not a playing sound's id).
    int soundId() const { return soundId_; }

private:
    std::string filePath_;
    int soundId_;
};

} // namespace audio
