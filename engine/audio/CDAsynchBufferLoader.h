#pragma once
// CDAsynchBufferLoader: the body of one asynchronous load, run on a background worker.

#include "engine/audio/CDBufferLoadRequest.h"

#include <vector>

namespace audio {

class CDSoundEngine;

/// Made and destroyed on the main thread; only `main` runs on the worker. Holds a reference to
/// the engine for its whole life, so the engine outlives the load.
class CDAsynchBufferLoader {
public:
    /// The request paths must already be full paths: the worker cannot search resources.
    CDAsynchBufferLoader(std::vector<CDBufferLoadRequest> loadRequests, CDSoundEngine* soundEngine);
    ~CDAsynchBufferLoader();
    CDAsynchBufferLoader(const CDAsynchBufferLoader&) = delete;
    CDAsynchBufferLoader& operator=(const CDAsynchBufferLoader&) = delete;

    /// Loads every request in order, raising the engine's progress by an equal share after each,
    /// and leaves it at 1.
    void main();

private:
    std::vector<CDBufferLoadRequest> loadRequests_;
    CDSoundEngine* soundEngine_;
};

} // namespace audio
