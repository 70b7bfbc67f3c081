#include "engine/foundation/Configuration.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

namespace {

using testsupport::GLCapabilities;

// What tests can force: each capability the GPU has can be reported absent, and comes back.
class GLCapabilitiesTest : public testsupport::GLTest {};

TEST_F(GLCapabilitiesTest, ForcedCapabilitiesReachTheConfigurationAndCanBeRestored) {
    const engine::Configuration* configuration = engine::Configuration::getInstance();
    // Mesa's software renderer offers vertex array objects, S3TC and ETC1.
    ASSERT_TRUE(configuration->supportsShareableVAO());
    ASSERT_TRUE(configuration->supportsS3TC());

    struct Case {
        GLCapabilities capabilities;
        bool vao;
        bool compressed;
    };
    const Case cases[] = {
        {{false, true}, false, true},
        {{true, false}, true, false},
        {{false, false}, false, false},
        {{true, true}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(testsupport::applyGLCapabilities(c.capabilities));
        EXPECT_EQ(configuration->supportsShareableVAO(), c.vao);
        EXPECT_EQ(configuration->supportsS3TC(), c.compressed);
        EXPECT_EQ(configuration->getValue("gl.supports_ETC1").asBool(), c.compressed);
        if (!c.compressed) {
            EXPECT_FALSE(configuration->supportsPVRTC());
            EXPECT_FALSE(configuration->supportsATITC());
        }
        // Masking touches only the extension flags.
        EXPECT_GT(configuration->getMaxTextureSize(), 0);
    }
}

} // namespace
