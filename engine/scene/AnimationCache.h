#pragma once
// AnimationCache: animations stored by name for later use.

#include "engine/foundation/Map.h"
#include "engine/foundation/Ref.h"

#include <string>

namespace engine {

class Animation;

/// Singleton, created on first use and destroyed by the director's reset. The stored
/// animations are retained.
class AnimationCache : public Ref {
public:
    static AnimationCache* getInstance();
    /// Releases the cache (and every stored animation) and forgets it.
    static void destroyInstance();

    ~AnimationCache() override;

    /// Stores `animation` under `name`, replacing (and releasing) one stored there before.
    void addAnimation(Animation* animation, const std::string& name);
    /// The animation stored under `name`, or null.
    Animation* getAnimation(const std::string& name) const;

private:
    AnimationCache() = default;

    Map<std::string, Animation*> animations_;
};

} // namespace engine
