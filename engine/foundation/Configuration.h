#pragma once
// Configuration: the GPU's limits and extension flags, and the engine's named settings.

#include "engine/foundation/Ref.h"
#include "engine/foundation/Value.h"

#include <string>

namespace engine {

/// The engine's version text, "engine 3.5".
const char* getEngineVersion();

/// What the GPU probe reads from a GL context. The strings are borrowed: the configuration keeps
/// the extension pointer (as GL's own strings stay valid for the context's life), so whoever
/// fills a report by hand keeps its strings alive as long as the configuration.
struct GPUReport {
    const char* vendor = nullptr;
    const char* renderer = nullptr;
    const char* version = nullptr;
    const char* extensions = nullptr;
    int maxTextureSize = 0;
    int maxTextureUnits = 0;
    int maxSamples = 0;
    /// Whether the host found the vertex-array-object and buffer-mapping entry points; without
    /// them no shareable VAO is reported, whatever the extension string says. A report filled
    /// by hand vouches for them.
    bool extensionFunctionsLoaded = true;

    /// Reads the current GL context. Without a current context the strings are null and the
    /// limits 0, so every capability reads as absent.
    static GPUReport fromCurrentContext();
};

/// Settings the director reads from the table, each with the default that applies when the key
/// is absent (the built-in table holds none of them).
namespace config_keys {
constexpr const char* kFps = "engine.fps";                      // integer, default 60
constexpr const char* kDisplayFps = "engine.display_fps";       // boolean, default false
constexpr const char* kProjection = "engine.gl.projection";     // "2d", "3d" (default) or "custom"
constexpr const char* kPngPixelFormat = "engine.texture.pixel_format_for_png"; // default "rgba8888"
constexpr const char* kPvrV2HasPremultipliedAlpha =
    "engine.texture.pvrv2_has_alpha_premultiplied";             // boolean, default false
} // namespace config_keys

/// The singleton that answers what the GPU can do and holds the engine's settings as a table of
/// Values. Until `gatherGPUInfo` runs, every capability is false and every limit 0.
class Configuration : public Ref {
public:
    /// Creates the configuration with its built-in entries on the first call; null only when
    /// that allocation fails.
    static Configuration* getInstance();
    /// Releases the singleton; the next getInstance builds a fresh one.
    static void destroyInstance();

    /// Stores the built-in "engine." entries; returns true.
    bool init();
    /// Probes the current GL context (main thread, context current) and stores the "gl." entries,
    /// replacing those of an earlier probe.
    void gatherGPUInfo();
    /// The same probe from a report filled elsewhere (tests have no GL context).
    void gatherGPUInfo(const GPUReport& report);

    /// The entry for the key, or `defaultValue` itself when the key is absent (by reference:
    /// a temporary default lives only to the end of the caller's full expression).
    const Value& getValue(const std::string& key, const Value& defaultValue = Value::Null) const;
    /// The whole table as readable text.
    std::string getInfo() const;

    // Capabilities, valid after the probe.
    int getMaxTextureSize() const { return maxTextureSize_; }
    bool supportsNPOT() const { return supportsNPOT_; }
    bool supportsPVRTC() const { return supportsPVRTC_; }
    /// Always false: ETC1 textures are never uploaded compressed, whatever the GPU offers.
    bool supportsETC() const { return false; }
    bool supportsS3TC() const { return supportsS3TC_; }
    bool supportsATITC() const { return supportsATITC_; }
    bool supportsBGRA8888() const { return supportsBGRA8888_; }
    bool supportsShareableVAO() const { return supportsShareableVAO_; }
    int getMaxSupportDirLightInShader() const { return maxDirLightInShader_; }
    int getMaxSupportPointLightInShader() const { return maxPointLightInShader_; }
    int getMaxSupportSpotLightInShader() const { return maxSpotLightInShader_; }

private:
    Configuration();
    ~Configuration() override;

    /// Plain substring search of the extension string; false without one.
    bool hasExtension(const char* name) const;
    /// Sets the flag from the extension string and stores it in the table under the key.
    void probeExtension(bool& flag, const char* extension, const char* key);

    int maxTextureSize_ = 0;
    bool supportsPVRTC_ = false;
    bool supportsETC1_ = false;
    bool supportsS3TC_ = false;
    bool supportsATITC_ = false;
    bool supportsNPOT_ = false;
    bool supportsBGRA8888_ = false;
    bool supportsDiscardFramebuffer_ = false;
    bool supportsShareableVAO_ = false;
    int maxSamplesAllowed_ = 0;
    int maxTextureUnits_ = 0;
    const char* glExtensions_ = nullptr;
    int maxDirLightInShader_ = 1;
    int maxPointLightInShader_ = 1;
    int maxSpotLightInShader_ = 1;
    ValueMap valueDict_;
};

} // namespace engine
