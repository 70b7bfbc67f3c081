#include "engine/scene/SpriteFrameCache.h"

#include <new>

namespace engine {

namespace {
SpriteFrameCache* sharedCache = nullptr;
} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (sharedCache == nullptr) {
        sharedCache = new (std::nothrow) SpriteFrameCache();
    }
    return sharedCache;
}

void SpriteFrameCache::destroyInstance() {
    if (sharedCache != nullptr) {
        sharedCache->release();
        sharedCache = nullptr;
    }
}

// Frames cannot be stored yet, so there is never an unused one.
void SpriteFrameCache::removeUnusedSpriteFrames() {}

} // namespace engine
