/*
 * Checks the Configuration singleton: the four engine entries it holds before any probe, how
 * gatherGPUInfo turns a GPUReport's strings and limits into gl.* entries and support flags,
 * replacement on a second probe, default values for absent keys, and a fresh instance after
 * destroyInstance. The fixture rebuilds the instance around each test, and entryLines parses
 * getInfo's text to count entries.
 */
#include "engine/foundation/Configuration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Configuration;
using engine::GPUReport;
using engine::Value;

// A fresh configuration for each test, as the director's first use makes it.
class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Configuration::destroyInstance();
        config = Configuration::getInstance();
    }
    void TearDown() override { Configuration::destroyInstance(); }

    // The lines of getInfo that hold one entry each, i.e. those indented by one tab.
    std::vector<std::string> entryLines() const {
        std::vector<std::string> lines;
        std::istringstream info(config->getInfo());
        for (std::string line; std::getline(info, line);) {
            // Lines indented by two tabs are skipped, and the single tab is cut off before
            // storing.
            if (line.size() > 1 && line[0] == '\t' && line[1] != '\t') {
                lines.push_back(line.substr(1));
            }
        }
        return lines;
    }

    Configuration* config = nullptr;
};

// The limits are fixed; extensions may be null, as the test below passes.
GPUReport mesaLikeReport(const char* extensions) {
    GPUReport report;
    report.vendor = "Mesa";
    report.renderer = "llvmpipe";
    report.version = "OpenGL ES 2.0 Mesa";
    report.extensions = extensions;
    report.maxTextureSize = 8192;
    report.maxTextureUnits = 32;
    report.maxSamples = 4;
    return report;
}

TEST_F(ConfigurationTest, BeforeAnyProbeTheInfoListsExactlyTheFourEngineEntries) {
    std::vector<std::string> lines = entryLines();
    std::sort(lines.begin(), lines.end());
    const std::vector<std::string> expected = {
        "engine.build_type: RELEASE",
        "engine.compiled_with_gl_state_cache: true",
        "engine.compiled_with_profiler: false",
        "engine.version: engine 3.5",
    };
    EXPECT_EQ(lines, expected);
    // rfind from position 0 checks that the text begins with "\n{\n".
    EXPECT_EQ(config->getInfo().rfind("\n{\n", 0), 0u);
    // NPOT is false until a probe, and true after a probe from a report even with no extensions.
    EXPECT_FALSE(config->supportsNPOT());
    EXPECT_EQ(config->getMaxTextureSize(), 0);
}

TEST_F(ConfigurationTest, ProbeSetsEachFlagFromItsExtensionAndStoresTheLimits) {
    // BGRA is probed with a name one character short, so the full name matches as a prefix.
    config->gatherGPUInfo(mesaLikeReport(
        "GL_OES_compressed_ETC1_RGB8_texture GL_IMG_texture_format_BGRA8888 GL_OES_vertex_array_object"));

    EXPECT_TRUE(config->supportsBGRA8888());
    EXPECT_TRUE(config->supportsShareableVAO());
    EXPECT_TRUE(config->supportsNPOT());
    EXPECT_FALSE(config->supportsS3TC());
    EXPECT_FALSE(config->supportsATITC());
    EXPECT_FALSE(config->supportsPVRTC());
    // ETC1 is recorded but never reported as usable.
    EXPECT_TRUE(config->getValue("gl.supports_ETC1").asBool());
    EXPECT_FALSE(config->supportsETC());
    EXPECT_EQ(config->getMaxTextureSize(), 8192);

    struct Expected {
        const char* key;
        std::string text;
    };
    // Read back as strings: numbers in decimal and flags as "true" or "false".
    const Expected table[] = {
        {"gl.vendor", "Mesa"},
        {"gl.renderer", "llvmpipe"},
        {"gl.version", "OpenGL ES 2.0 Mesa"},
        {"gl.max_texture_size", "8192"},
        {"gl.max_texture_units", "32"},
        {"gl.max_samples_allowed", "4"},
        {"gl.supports_ETC1", "true"},
        {"gl.supports_S3TC", "false"},
        {"gl.supports_ATITC", "false"},
        {"gl.supports_PVRTC", "false"},
        {"gl.supports_NPOT", "true"},
        {"gl.supports_BGRA8888", "true"},
        {"gl.supports_discard_framebuffer", "false"},
        {"gl.supports_vertex_array_object", "true"},
    };
    for (const Expected& entry : table) {
        EXPECT_EQ(config->getValue(entry.key).asString(), entry.text) << entry.key;
    }
}

TEST_F(ConfigurationTest, WithoutAnExtensionStringEveryExtensionFlagIsFalse) {
    config->gatherGPUInfo(mesaLikeReport(nullptr));
    EXPECT_FALSE(config->supportsBGRA8888());
    EXPECT_FALSE(config->supportsShareableVAO());
    EXPECT_FALSE(config->getValue("gl.supports_ETC1").asBool());
    EXPECT_TRUE(config->supportsNPOT());
}

TEST_F(ConfigurationTest, ProbeWithoutAGLContextReadsNoCapabilities) {
    // The probe with no arguments and no GL context stores empty or zero values, yet still adds
    // the 14 gl.* keys listed above: 4 + 14 = 18 entries.
    config->gatherGPUInfo();
    EXPECT_EQ(config->getValue("gl.vendor").asString(), "");
    EXPECT_EQ(config->getMaxTextureSize(), 0);
    EXPECT_FALSE(config->supportsShareableVAO());
    EXPECT_EQ(entryLines().size(), 18u);
}

TEST_F(ConfigurationTest, SecondProbeReplacesTheGLEntries) {
    config->gatherGPUInfo(mesaLikeReport("GL_EXT_texture_compression_s3tc"));
    GPUReport second = mesaLikeReport("GL_AMD_compressed_ATC_texture GL_EXT_discard_framebuffer");
    second.renderer = "softpipe";
    config->gatherGPUInfo(second);

    // Still 18: the second probe replaces the 14 gl.* entries instead of adding more, and S3TC
    // from the first report is gone.
    EXPECT_EQ(entryLines().size(), 18u);
    EXPECT_EQ(config->getValue("gl.renderer").asString(), "softpipe");
    EXPECT_FALSE(config->supportsS3TC());
    EXPECT_TRUE(config->supportsATITC());
    EXPECT_TRUE(config->getValue("gl.supports_discard_framebuffer").asBool());
}

TEST_F(ConfigurationTest, AbsentKeyYieldsTheCallersDefaultItself) {
    const Value fps(60);
    const Value& answer = config->getValue("engine.fps", fps);
    // A reference to the caller's own default comes back, so that object must outlive any use of
    // the result.
    EXPECT_EQ(&answer, &fps);
    EXPECT_EQ(answer.asInt(), 60);
    // Without a default, an absent key gives a Value of type NONE.
    EXPECT_EQ(config->getValue("engine.fps").getType(), Value::Type::NONE);
    EXPECT_EQ(config->getValue("engine.version", fps).asString(), "engine 3.5");
}

TEST_F(ConfigurationTest, DestroyInstanceGivesAFreshConfigurationNextTime) {
    config->gatherGPUInfo(mesaLikeReport("GL_OES_vertex_array_object"));
    Configuration::destroyInstance();
    // A second destroy with no instance does nothing, and the next instance holds only the four
    // engine entries.
    Configuration::destroyInstance();
    config = Configuration::getInstance();
    EXPECT_FALSE(config->supportsShareableVAO());
    EXPECT_EQ(entryLines().size(), 4u);
}

} // namespace
