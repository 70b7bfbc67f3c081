// The buffer table of CDSoundEngine: loading files and samples into it, unloading, growing and
// querying it, and asynchronous loads.

#include "engine/audio/CDSoundEngine.h"

#include "engine/audio/CDAsynchBufferLoader.h"
#include "engine/audio/CDAudioFileLoader.h"
#include "engine/audio/CDNotificationCenter.h"
#include "engine/audio/CDUtilities.h"
#include "engine/foundation/AsyncTaskPool.h"

#include <cstdint>
#include <limits>
#include <new>

namespace audio {

int CDSoundEngine::bufferTotal() const {
    // The lock is taken because a loader thread may grow the table meanwhile.
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    return static_cast<int>(buffers_.size());
}

bool CDSoundEngine::isLoaded(int bufferId) const {
    return bufferId >= 0 && static_cast<std::size_t>(bufferId) < buffers_.size() &&
           buffers_[bufferId].bufferState == CDBufferState::LOADED;
}

bool CDSoundEngine::loadBuffer(int bufferId, const std::string& filePath) {
    const std::optional<host::PcmAudio> audio = loadAudioFileData(CDUtilities::fullPathFromRelativePath(filePath));
    // An unreadable file passes null data, so the table still grows to cover the id and the entry
    // is marked FAILED.
    if (!audio) return loadBufferFromData(bufferId, nullptr, 0, 0, 0);
    return loadBufferFromData(bufferId, audio->bytes.data(), openALFormatFor(*audio),
                              static_cast<ALsizei>(audio->bytes.size()), static_cast<ALsizei>(audio->sampleRateHz));
}

bool CDSoundEngine::loadBufferFromData(int bufferId, const void* soundData, ALenum format, ALsizei size,
                                       ALsizei freq) {
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    // This is checked under the lock and before any growth, so a refused call leaves the table as
    // it was.
    if (bufferId < 0 || !functioning_) return false;
    const int total = static_cast<int>(buffers_.size());
    if (bufferId >= total) {
        // The smallest whole number of steps that brings the id inside the table.
        const int steps = (bufferId - total) / CD_BUFFERS_INCREMENT + 1;
        // Example: with a total of 64 and id 100, (100-64)/16+1 = 3 steps, and the table grows to
        // 112. Id 64 gives one step, to 80.
        if (!resizeBuffers(steps * CD_BUFFERS_INCREMENT)) return false;
    }
    if (!soundData) {
        buffers_[bufferId].bufferState = CDBufferState::FAILED;
        return false;
    }
    // A loaded or failed entry gets a fresh buffer first. A failed unload has already marked the
    // entry FAILED, and the load gives up.
    if (buffers_[bufferId].bufferState != CDBufferState::EMPTY && !unloadBufferLocked(bufferId)) return false;

    CDBufferInfo& entry = buffers_[bufferId];
    alGetError();
    alBufferData(entry.bufferId, format, soundData, size, freq);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) {
        entry.bufferState = CDBufferState::FAILED;
        return false;
    }
    entry.format = format;
    entry.sizeInBytes = size;
    entry.frequencyInHertz = freq;
    entry.bufferState = CDBufferState::LOADED;
    return true;
}

bool CDSoundEngine::resizeBuffers(int increment) {
    const int oldTotal = static_cast<int>(buffers_.size());
    const std::int64_t newTotal = static_cast<std::int64_t>(oldTotal) + increment;
    // Ids and totals are ints, so the new size must fit one. An overflow or a failed allocation
    // leaves the table unchanged.
    if (newTotal > std::numeric_limits<int>::max()) return false;
    try {
        buffers_.resize(static_cast<std::size_t>(newTotal));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // New entries are named at once; an entry the device refuses becomes FAILED but still counts
    // in the table.
    generateBuffers(oldTotal, static_cast<int>(newTotal) - 1);
    return true;
}

bool CDSoundEngine::unloadBuffer(int bufferId) {
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    return unloadBufferLocked(bufferId);
}

bool CDSoundEngine::unloadBufferLocked(int bufferId) {
    if (bufferId < 0 || static_cast<std::size_t>(bufferId) >= buffers_.size()) return false;
    CDBufferInfo& entry = buffers_[bufferId];
    // The sound library refuses to delete a buffer a source still holds: let go of it first.
    if (entry.bufferId != 0) {
        for (int i = 0; i < sourceTotal_; ++i) {
            CDSourceInfo& slot = sources_[i];
            // Slots are matched by OpenAL name, so only slots whose last attach was recorded get
            // detached.
            if (slot.attachedBufferId != entry.bufferId) continue;
            alSourceStop(slot.sourceId);
            lastErrorCode_ = alGetError();
            alSourcei(slot.sourceId, AL_BUFFER, 0);
            lastErrorCode_ = alGetError();
            // The record is cleared only when the detach succeeds, so a later unload tries that
            // slot again.
            if (lastErrorCode_ == AL_NO_ERROR) slot.attachedBufferId = 0;
        }
    }
    // The deletion runs even if some detach failed; its error then marks the entry FAILED.
    alDeleteBuffers(1, &entry.bufferId);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) {
        entry.bufferState = CDBufferState::FAILED;
        return false;
    }
    // The entry needs a fresh name so the id can be loaded again; if naming fails, the entry has
    // no usable buffer and is marked FAILED.
    alGenBuffers(1, &entry.bufferId);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) {
        entry.bufferState = CDBufferState::FAILED;
        return false;
    }
    entry.bufferState = CDBufferState::EMPTY;
    return true;
}

bool CDSoundEngine::validateBufferId(int bufferId) const {
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    return isLoaded(bufferId);
}

float CDSoundEngine::bufferDurationInSeconds(int bufferId) const {
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    if (!isLoaded(bufferId)) return -1.0f;
    const CDBufferInfo& entry = buffers_[bufferId];
    // Seconds per byte at one sample a second: one over the bytes in a frame.
    float factor = 0.0f;
    switch (entry.format) {
    case AL_FORMAT_MONO8: factor = 1.0f; break;
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO8: factor = 0.5f; break;
    case AL_FORMAT_STEREO16: factor = 0.25f; break;
    default: break;
    }
    // Example: STEREO16 with 176400 bytes at 44100 Hz gives 0.25 × 176400 / 44100 = 1 second. An
    // unknown format gives 0.
    return factor * static_cast<float>(entry.sizeInBytes) / static_cast<float>(entry.frequencyInHertz);
}

ALsizei CDSoundEngine::bufferSizeInBytes(int bufferId) const {
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    // -1 marks a missing or unloaded entry, as in bufferDurationInSeconds.
    return isLoaded(bufferId) ? buffers_[bufferId].sizeInBytes : -1;
}

ALsizei CDSoundEngine::bufferFrequencyInHertz(int bufferId) const {
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    return isLoaded(bufferId) ? buffers_[bufferId].frequencyInHertz : -1;
}

void CDSoundEngine::loadBuffersAsynchronously(const std::vector<CDBufferLoadRequest>& loadRequests) {
    // Progress is reset first, so a poll right after this call reads 0 rather than the final value
    // of an earlier load.
    setAsynchLoadProgress(0.0f);
    // Resource names are searched here, on the main thread, where the file utilities live.
    std::vector<CDBufferLoadRequest> resolved;
    resolved.reserve(loadRequests.size());
    for (const CDBufferLoadRequest& request : loadRequests) {
        // Each request keeps its sound id; only the path is replaced by the resolved full path.
        resolved.emplace_back(request.soundId(), CDUtilities::fullPathFromRelativePath(request.filePath()));
    }
    // Deleted by the completion on the main thread; a pool torn down before it ran keeps it
    // (and the engine) for the rest of the process.
    auto* loader = new CDAsynchBufferLoader(std::move(resolved), this);
    engine::AsyncTaskPool::getInstance()->enqueue(
        engine::AsyncTaskPool::TaskType::FILE_IO, [loader] { loader->main(); },
        [loader] {
            // The notification goes out before the loader is deleted.
            CDNotificationCenter::defaultCenter().postNotification(kCDN_AsynchLoadComplete);
            delete loader;
        });
}

} // namespace audio
