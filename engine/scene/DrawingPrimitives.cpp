#include "engine/scene/DrawingPrimitives.h"

namespace engine {

// Nothing builds the primitives' program yet, so there is none to release.
void releasePrimitivesShader() {}

} // namespace engine
