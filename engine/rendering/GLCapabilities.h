#pragma once
// GLCapabilities: makes the engine believe the GPU lacks some of its capabilities, so that the
// paths for weaker GPUs (no vertex array objects, no compressed textures) can be run and
// looked at on a desktop that has them all. It cannot add a capability the GPU lacks; it only
// hides ones.

namespace engine {

/// Which capabilities the engine's configuration may report.
struct GLCapabilityFlags {
    bool vertexArrayObjects = true;
    bool compressedTextures = true;  // ETC1, S3TC, ATITC and PVRTC
};

/// Probes the current context into the configuration again, with the extension names of the
/// capabilities switched off removed. Returns whether the configuration now reports vertex array
/// objects as asked (false when they were asked for and the GPU lacks them). Call with the
/// context current, before the renderer sets up its buffers.
bool forceGLCapabilities(const GLCapabilityFlags& flags);

} // namespace engine
