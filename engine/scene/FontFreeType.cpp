#include "engine/scene/FontFreeType.h"

namespace engine {

// No TrueType font can be opened yet, so FreeType is never started.
void FontFreeType::shutdownFreeType() {}

} // namespace engine
