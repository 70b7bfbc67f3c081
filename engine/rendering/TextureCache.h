#pragma once
// TextureCache: the textures loaded from files and images, shared by name.

#include "engine/foundation/Ref.h"

#include <string>

namespace engine {

/// The director's one texture cache. On shutdown the director calls `waitForQuit` before
/// releasing it, so no loader thread outlives the cache.
class TextureCache : public Ref {
public:
    TextureCache() = default;

    /// Stops the asynchronous loader and waits for its thread, when one was started.
    void waitForQuit();
    /// Drops every texture that only the cache still holds.
    void removeUnusedTextures();
    /// Drops every texture.
    void removeAllTextures();
    /// A report of the cached textures and the memory they take, one line each plus a total.
    std::string getCachedTextureInfo() const;
};

} // namespace engine
