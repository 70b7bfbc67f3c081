#pragma once
// Headless GL for tests: the test program's one OpenGL ES 2.0 context (SDL's offscreen driver,
// Mesa's software renderer), a fixture that readies it for each test, forcing of the GPU
// capabilities the engine asks the configuration for, and reading the frame back.

#include "engine/rendering/GLCalls.h"
#include "engine/rendering/GLCapabilities.h"
#include "engine/rendering/GLStateCache.h"
#include "host/gl/FrameCapture.h"
#include "host/gl/GLContext.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

/// The size of the shared context's frame, in pixels.
constexpr int kGLFrameWidth = 256;
constexpr int kGLFrameHeight = 192;

/// The test program's one GL context, made on first use and kept until the program ends: the
/// GL state cache (like the engine on a phone) assumes one context for the process, and a
/// second context would start with GL state the cache does not know. Null when none can be made.
/// Headless, as the tests' main chooses SDL's offscreen driver. Never destroyed: every test of
/// the program shares it, in whatever order they run.
inline host::GLContext* sharedGLContext() {
    static host::GLContext* const context = host::GLContext::create(kGLFrameWidth, kGLFrameHeight).release();
    return context;
}

/// Makes the shared context current for a new test: the engine's GL call layer attached to it,
/// every GL setting, binding and enabled vertex array as a new context has them, and the GL
/// state cache empty. Whatever an earlier test left, in whatever order they run, is gone: a
/// window test's own context detaches the layer as it goes, and an array left enabled would make
/// the next draw read memory that is no longer there. Null when there is no context.
host::GLContext* readySharedGLContext();

/// Which of the GPU's capabilities the configuration reports. A capability the GPU lacks stays
/// off whatever is asked; one switched off here is reported absent even though the GPU has it.
using GLCapabilities = engine::GLCapabilityFlags;

/// Probes the current context into the configuration again with the capabilities switched off
/// hidden. Returns whether the configuration now reports vertex array objects as asked.
inline bool applyGLCapabilities(const GLCapabilities& capabilities) {
    return engine::forceGLCapabilities(capabilities);
}

/// Fixture of tests that draw: the shared context is current, the configuration reports the
/// GPU's own capabilities and the GL state cache starts empty. A test that wants other
/// capabilities calls `applyGLCapabilities`; the next test starts from the GPU's own again.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = readySharedGLContext();
        ASSERT_NE(context_, nullptr) << "no headless OpenGL ES context";
        applyGLCapabilities(GLCapabilities());
    }

    /// The whole frame as drawn so far, rows top-first.
    host::FramePixels readFrame() const {
        return host::readFramePixels(context_->getWidthPixels(), context_->getHeightPixels());
    }
    /// Writes the frame as `name` in the folder, for a person to look at; returns the path.
    std::string writeFrame(const TempDir& folder, const std::string& name) const {
        const std::string path = folder.file(name);
        EXPECT_TRUE(host::writeFramePNG(readFrame(), path)) << path;
        return path;
    }

    host::GLContext* context_ = nullptr;
};

} // namespace testsupport
