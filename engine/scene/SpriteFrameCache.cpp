/*
 * Keeps one process-wide table of sprite frames by name, plus an alias table mapping other names
 * to entries of the first. getInstance builds the cache on first call, and destroyInstance
 * releases and forgets it, so the next getInstance starts empty. Lookups try the name directly,
 * then through an alias.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <new>
#include <vector>

namespace engine {

namespace {

SpriteFrameCache* sharedCache = nullptr;

// Entries each map has room for before it first grows.
constexpr ssize_t kInitialEntries = 20;

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (sharedCache == nullptr) {
        sharedCache = new (std::nothrow) SpriteFrameCache();
        if (sharedCache != nullptr) {
            sharedCache->init();
        }
    }
    return sharedCache;
}

void SpriteFrameCache::destroyInstance() {
    if (sharedCache != nullptr) {
        sharedCache->release();
        sharedCache = nullptr;
    }
}

bool SpriteFrameCache::init() {
    spriteFrames_.reserve(kInitialEntries);
    spriteFramesAliases_.reserve(kInitialEntries);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame != nullptr) {
        spriteFrames_.insert(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    // A frame stored under the name wins over an alias spelled the same way.
    if (SpriteFrame* frame = spriteFrames_.at(name)) {
        return frame;
    }
    const auto alias = spriteFramesAliases_.find(name);
    if (alias == spriteFramesAliases_.end()) {
        return nullptr;
    }
    const std::string target = alias->second.asString();
    // An alias holds a frame name rather than a frame, so it finds whatever frame is stored under
    // that name at lookup time. An empty target gives null.
    return target.empty() ? nullptr : spriteFrames_.at(target);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // Names first, erasing after: erasing while walking the map would invalidate the walk.
    std::vector<std::string> unused;
    for (const auto& entry : spriteFrames_) {
        // A count of one means the cache's own reference is the last one left.
        if (entry.second->getReferenceCount() == 1) {
            unused.push_back(entry.first);
        }
    }
    for (const std::string& name : unused) {
        eraseFrame(name);
    }
}

void SpriteFrameCache::eraseFrame(const std::string& name) {
    spriteFrames_.erase(name);
}

} // namespace engine
