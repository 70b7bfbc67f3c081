#include "engine/scene/AnimationCache.h"

#include "engine/scene/Animation.h"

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

// Defined here, where Animation is complete, for the map's release of what it holds.
AnimationCache::~AnimationCache() = default;

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation != nullptr) {
        animations_.insert(name, animation);
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    return animations_.at(name);
}

} // namespace engine
