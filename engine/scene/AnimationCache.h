#pragma once
// AnimationCache: animations stored by name for later use.

#include "engine/foundation/Ref.h"

namespace engine {

/// Singleton, created on first use and destroyed by the director's reset.
class AnimationCache : public Ref {
public:
    static AnimationCache* getInstance();
    /// Releases the cache (and every stored animation) and forgets it.
    static void destroyInstance();

private:
    AnimationCache() = default;
};

} // namespace engine
