#include "engine/rendering/TextureCache.h"

namespace engine {

// Textures are neither loaded nor loaded asynchronously yet, so the cache is always empty and
// has no loader thread.
void TextureCache::waitForQuit() {}

void TextureCache::removeUnusedTextures() {}

void TextureCache::removeAllTextures() {}

std::string TextureCache::getCachedTextureInfo() const {
    return "TextureCache dumpDebugInfo: 0 textures, for 0 KB (0.00 MB)\n";
}

} // namespace engine
