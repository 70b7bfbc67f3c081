#include "engine/scene/AnimationCache.h"

#include <new>

namespace engine {

namespace {
AnimationCache* sharedCache = nullptr;
} // namespace

AnimationCache* AnimationCache::getInstance() {
    if (sharedCache == nullptr) {
        sharedCache = new (std::nothrow) AnimationCache();
    }
    return sharedCache;
}

void AnimationCache::destroyInstance() {
    if (sharedCache != nullptr) {
        sharedCache->release();
        sharedCache = nullptr;
    }
}

} // namespace engine
