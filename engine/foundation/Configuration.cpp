/*
 * Holds one lazily built configuration: init stores the fixed "engine." entries, and
 * gatherGPUInfo, run once a GL context is current, fills the GPU limits and extension flags. Each
 * probed figure is kept twice, in a field for the fast getters and as a Value in the table that
 * getValue and getInfo read. The probe takes a GPUReport, either read from the current context or
 * filled by hand, so the same path serves both.
 */
#include "engine/foundation/Configuration.h"

#include "engine/rendering/GLCalls.h"
#include "engine/rendering/GLExtensions.h"

#include <cstring>
#include <new>

namespace engine {

namespace {
// Null before the first getInstance and again after destroyInstance.
Configuration* sharedConfiguration = nullptr;

// GL returns null when no context is current or on an error, so the text may be null.
const char* glText(GLenum name) {
    return reinterpret_cast<const char*>(gl::glGetString(name));
}

int glInteger(GLenum name) {
    GLint value = 0; // stays 0 when no context is current
    gl::glGetIntegerv(name, &value);
    return value;
}
} // namespace

const char* getEngineVersion() {
    return "engine 3.5";
}

GPUReport GPUReport::fromCurrentContext() {
    GPUReport report;
    report.vendor = glText(GL_VENDOR);
    report.renderer = glText(GL_RENDERER);
    report.version = glText(GL_VERSION);
    report.extensions = glText(GL_EXTENSIONS);
    report.maxTextureSize = glInteger(GL_MAX_TEXTURE_SIZE);
    report.maxTextureUnits = glInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    report.maxSamples = glInteger(GL_MAX_SAMPLES_EXT);
    report.extensionFunctionsLoaded = glExtensionsLoaded();
    return report;
}

Configuration* Configuration::getInstance() {
    if (sharedConfiguration == nullptr) {
        // When allocation fails the pointer stays null, and the next call tries again.
        sharedConfiguration = new (std::nothrow) Configuration();
        if (sharedConfiguration != nullptr) {
            sharedConfiguration->init();
        }
    }
    return sharedConfiguration;
}

void Configuration::destroyInstance() {
    if (sharedConfiguration != nullptr) {
        // Dropping a reference rather than deleting: anyone who retained the old instance keeps it
        // alive, yet the next getInstance builds a separate one.
        sharedConfiguration->release();
        sharedConfiguration = nullptr;
    }
}

Configuration::Configuration() = default;
Configuration::~Configuration() = default;

bool Configuration::init() {
    valueDict_["engine.version"] = Value(getEngineVersion());
    valueDict_["engine.compiled_with_profiler"] = Value(false);
    valueDict_["engine.compiled_with_gl_state_cache"] = Value(true);
    valueDict_["engine.build_type"] = Value("RELEASE");
    return true;
}

void Configuration::gatherGPUInfo() {
    gatherGPUInfo(GPUReport::fromCurrentContext());
}

void Configuration::gatherGPUInfo(const GPUReport& report) {
    valueDict_["gl.vendor"] = Value(report.vendor);
    valueDict_["gl.renderer"] = Value(report.renderer);
    valueDict_["gl.version"] = Value(report.version);

    // Only the pointer is kept, which hasExtension searches later, so the report's extension text
    // must outlive this object.
    glExtensions_ = report.extensions;

    maxTextureSize_ = report.maxTextureSize;
    // Example: a report with maxTextureSize 4096 sets the field to 4096 and stores 4096 under
    // "gl.max_texture_size".
    valueDict_["gl.max_texture_size"] = Value(maxTextureSize_);
    maxTextureUnits_ = report.maxTextureUnits;
    valueDict_["gl.max_texture_units"] = Value(maxTextureUnits_);
    maxSamplesAllowed_ = report.maxSamples;
    valueDict_["gl.max_samples_allowed"] = Value(maxSamplesAllowed_);

    // Each probe sets its flag and its table entry together, so the two always agree.
    probeExtension(supportsETC1_, "GL_OES_compressed_ETC1_RGB8_texture", "gl.supports_ETC1");
    probeExtension(supportsS3TC_, "GL_EXT_texture_compression_s3tc", "gl.supports_S3TC");
    probeExtension(supportsATITC_, "GL_AMD_compressed_ATC_texture", "gl.supports_ATITC");
    probeExtension(supportsPVRTC_, "GL_IMG_texture_compression_pvrtc", "gl.supports_PVRTC");

    // Every GPU this runs on handles textures of any size.
    supportsNPOT_ = true;
    valueDict_["gl.supports_NPOT"] = Value(true);

    // One character short of the extension's full name, so it matches that name as a prefix.
    probeExtension(supportsBGRA8888_, "GL_IMG_texture_format_BGRA888", "gl.supports_BGRA8888");
    probeExtension(supportsDiscardFramebuffer_, "GL_EXT_discard_framebuffer",
                   "gl.supports_discard_framebuffer");
    // Matches any vendor's vertex-array-object extension; usable only with its entry points.
    supportsShareableVAO_ = hasExtension("vertex_array_object") && report.extensionFunctionsLoaded;
    valueDict_["gl.supports_vertex_array_object"] = Value(supportsShareableVAO_);
}

const Value& Configuration::getValue(const std::string& key, const Value& defaultValue) const {
    const auto found = valueDict_.find(key);
    // Returns a reference into the table or to the caller's own default; nothing is inserted for a
    // missing key.
    return found != valueDict_.end() ? found->second : defaultValue;
}

std::string Configuration::getInfo() const {
    return Value(valueDict_).getDescription();
}

bool Configuration::hasExtension(const char* name) const {
    // Example: against the text "GL_OES_a GL_EXT_discard_framebuffer" the name
    // "GL_EXT_discard_framebuffer" is found; any extension whose name contains the searched text
    // also counts.
    return glExtensions_ != nullptr && std::strstr(glExtensions_, name) != nullptr;
}

void Configuration::probeExtension(bool& flag, const char* extension, const char* key) {
    flag = hasExtension(extension);
    valueDict_[key] = Value(flag);
}

} // namespace engine
