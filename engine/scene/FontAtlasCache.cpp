#include "engine/scene/FontAtlasCache.h"

namespace engine {

// No atlas can be built yet, so there are no pages to drop.
void FontAtlasCache::purgeCachedData() {}

} // namespace engine
