#pragma once
// SpriteFrameCache: the sprite frames known by name, shared by the sprites that show them.

#include "engine/foundation/Ref.h"

namespace engine {

/// Singleton, created on first use and destroyed by the director's reset.
class SpriteFrameCache : public Ref {
public:
    static SpriteFrameCache* getInstance();
    /// Releases the cache (and with it every frame it holds) and forgets it.
    static void destroyInstance();

    /// Drops every frame that only the cache still holds.
    void removeUnusedSpriteFrames();

private:
    SpriteFrameCache() = default;
};

} // namespace engine
