/*
 * Re-probes the GPU into the configuration after cutting extension names out of the current
 * context's extension string, so the configuration sees only the capabilities the flags leave on.
 */
#include "engine/rendering/GLCapabilities.h"

#include "engine/foundation/Configuration.h"

#include <string>

namespace engine {

namespace {
constexpr const char* kVertexArrayObjectName = "vertex_array_object";
constexpr const char* kCompressedTextureNames[] = {"GL_OES_compressed_ETC1_RGB8_texture",
                                                   "GL_EXT_texture_compression_s3tc",
                                                   "GL_AMD_compressed_ATC_texture",
                                                   "GL_IMG_texture_compression_pvrtc"};

// Removes every occurrence of `name` as a substring, searching from the start again after each
// cut; a name inside a longer one, such as "GL_OES_vertex_array_object", leaves only its prefix
// "GL_OES_" behind, which the probe no longer recognises.
void eraseAll(std::string& text, const std::string& name) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name)) {
        text.erase(at, name.size());
    }
}
} // namespace

bool forceGLCapabilities(const GLCapabilityFlags& flags) {
    GPUReport report = GPUReport::fromCurrentContext();
    // The configuration keeps the pointer to the extension string, so it lives to the end.
    static std::string extensions;
    // A context that reports no extension string is treated as one with no extensions.
    extensions = report.extensions != nullptr ? report.extensions : "";
    if (!flags.vertexArrayObjects) {
        eraseAll(extensions, kVertexArrayObjectName);
    }
    if (!flags.compressedTextures) {
        for (const char* name : kCompressedTextureNames) {
            eraseAll(extensions, name);
        }
    }
    report.extensions = extensions.c_str();
    Configuration* configuration = Configuration::getInstance();
    configuration->gatherGPUInfo(report);
    return configuration->supportsShareableVAO() == flags.vertexArrayObjects;
}

} // namespace engine
