/*
 * Runs one batch of buffer loads on a sound engine and reports progress on that engine. The
 * constructor retains the engine and the destructor releases it, so the engine stays alive while
 * main runs.
 */
#include "engine/audio/CDAsynchBufferLoader.h"

#include "engine/audio/CDSoundEngine.h"

namespace audio {

CDAsynchBufferLoader::CDAsynchBufferLoader(std::vector<CDBufferLoadRequest> loadRequests,
                                           CDSoundEngine* soundEngine)
    : loadRequests_(std::move(loadRequests)), soundEngine_(soundEngine) {
    soundEngine_->retain();
}

CDAsynchBufferLoader::~CDAsynchBufferLoader() { soundEngine_->release(); }

void CDAsynchBufferLoader::main() {
    soundEngine_->setAsynchLoadProgress(0.0f);
    if (!loadRequests_.empty()) {
        // With four requests each share is 0.25. Setting 1 afterwards also covers an empty list
        // and any float rounding left by the sums.
        const float share = 1.0f / static_cast<float>(loadRequests_.size());
        for (const CDBufferLoadRequest& request : loadRequests_) {
            soundEngine_->loadBuffer(request.soundId(), request.filePath());
            soundEngine_->setAsynchLoadProgress(soundEngine_->asynchLoadProgress() + share);
        }
    }
    soundEngine_->setAsynchLoadProgress(1.0f);
}

} // namespace audio
