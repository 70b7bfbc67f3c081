#pragma once
// The immediate-mode drawing primitives' shared state.

namespace engine {

/// Releases the primitives' shared GL program, when one exists, so the next drawing builds it anew.
void releasePrimitivesShader();

} // namespace engine
