/*
 * Hands out sound-engine buffer ids per file path, loading each file only once and keeping
 * released ids on a stack for reuse.
 */
#include "engine/audio/CDBufferManager.h"

#include "engine/audio/CDSoundEngine.h"

namespace audio {

namespace {
// Room reserved at creation for the files' ids.
constexpr std::size_t kInitialCapacity = 64;
} // namespace

CDBufferManager::CDBufferManager(CDSoundEngine* soundEngine) : soundEngine_(soundEngine) {
    loadedBuffers_.reserve(kInitialCapacity);
}

int CDBufferManager::bufferForFile(const std::string& filePath, bool create) {
    if (const auto found = loadedBuffers_.find(filePath); found != loadedBuffers_.end()) return found->second;
    if (!create) return -1;

    int bufferId = nextBufferId_;
    // Reuse is preferred over new ids. For example, after ids 0, 1 and 2 are handed out and 1 is
    // released, the next new file gets 1 and nextBufferId_ stays 3.
    if (freedBuffers_.empty()) {
        ++nextBufferId_;
    } else {
        bufferId = freedBuffers_.back();
        freedBuffers_.pop_back();
    }
    if (!soundEngine_->loadBuffer(bufferId, filePath)) {
        // The id goes back on the stack and the path is not recorded, so a failed load neither
        // uses up an id nor blocks a retry.
        freedBuffers_.push_back(bufferId);
        return -1;
    }
    loadedBuffers_.emplace(filePath, bufferId);
    return bufferId;
}

void CDBufferManager::releaseBufferForFile(const std::string& filePath) {
    const auto found = loadedBuffers_.find(filePath);
    if (found == loadedBuffers_.end()) return;
    const int bufferId = found->second;
    soundEngine_->unloadBuffer(bufferId);
    loadedBuffers_.erase(found);
    freedBuffers_.push_back(bufferId);
}

} // namespace audio
