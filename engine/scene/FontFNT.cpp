#include "engine/scene/FontFNT.h"

namespace engine {

// No font description can be read yet, so the cache never exists.
void FontFNT::purgeCachedData() {}

} // namespace engine
