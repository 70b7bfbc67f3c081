/*
 * Exercises host::GLContext on a headless OpenGL ES context together with the engine's GL call
 * layer. It checks the asked buffer sizes, reading the frame back and writing it as PNG, the flush
 * each swap gives when there is no display, and loading of the OES extension entry points as
 * Configuration's probe sees them. It also checks that GL calls do nothing once the context is
 * gone. The fixture makes a fresh context for each test. A separate test shows that creation fails
 * when SDL cannot find the named video driver.
 */
#include "host/gl/GLContext.h"

#include "engine/foundation/Configuration.h"
#include "engine/rendering/GLCalls.h"
#include "engine/rendering/GLExtensions.h"
#include "host/gl/FrameCapture.h"
#include "tests/support/GLCallLog.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

namespace gl = engine::gl;

constexpr int kWidth = 40;
constexpr int kHeight = 30;

// Each test makes its own context; only one lives at a time.
class GLContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        context = host::GLContext::create(kWidth, kHeight);
        ASSERT_NE(context, nullptr) << "no headless OpenGL ES context (SDL_VIDEODRIVER=offscreen)";
    }
    // Configuration is a singleton; destroying it keeps GPU info gathered in one test, such as
    // "gl.version", out of the next.
    void TearDown() override { engine::Configuration::destroyInstance(); }

    std::unique_ptr<host::GLContext> context;
};

TEST_F(GLContextTest, GivesAnOpenGLESContextWithTheAskedBuffers) {
    // The version string must start with the 10 characters "OpenGL ES ", which marks an ES context
    // rather than desktop GL.
    EXPECT_EQ(std::strncmp(reinterpret_cast<const char*>(gl::glGetString(GL_VERSION)), "OpenGL ES ", 10), 0);
    EXPECT_EQ(context->getWidthPixels(), kWidth);
    EXPECT_EQ(context->getHeightPixels(), kHeight);
    const host::GLBufferBits& bits = context->getBufferBits();
    EXPECT_EQ(bits.red, 8);
    EXPECT_EQ(bits.green, 8);
    EXPECT_EQ(bits.blue, 8);
    EXPECT_EQ(bits.alpha, 8);
    // Colour sizes must be exactly 8 bits, while depth and stencil are only lower bounds.
    EXPECT_GE(bits.depth, 24);
    EXPECT_GE(bits.stencil, 8);
    EXPECT_TRUE(context->makeCurrent());
}

TEST_F(GLContextTest, ReadsTheFrameBackTopRowFirstAndWritesItAsPNG) {
    // Bottom half orange, top half blue: GL counts rows from the bottom, the frame from the top.
    gl::glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    gl::glClear(GL_COLOR_BUFFER_BIT);
    gl::glEnable(GL_SCISSOR_TEST);
    // The box starts at row 15 counted from the bottom and is 30 - 15 = 15 rows high, so only the
    // upper half in GL terms turns blue.
    gl::glScissor(0, kHeight / 2, kWidth, kHeight - kHeight / 2);
    gl::glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    gl::glClear(GL_COLOR_BUFFER_BIT);
    gl::glDisable(GL_SCISSOR_TEST);

    const host::FramePixels frame = host::readFramePixels(kWidth, kHeight);
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    const std::uint8_t blue[4] = {0, 0, 255, 255};
    const std::uint8_t orange[4] = {255, 128, 0, 255};
    for (int y = 0; y < kHeight; ++y) {
        // Frame rows count from the top, so rows 0 to 14 must be blue and rows 15 to 29 orange;
        // the 0.5 green channel reads back as 128.
        const std::uint8_t* expected = y < kHeight / 2 ? blue : orange;
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_EQ(std::memcmp(frame.at(x, y), expected, 4), 0) << "pixel " << x << ", " << y;
        }
    }

    const testsupport::TempDir folder;
    const std::string path = folder.file("frame.png");
    ASSERT_TRUE(host::writeFramePNG(frame, path));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0);
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE gives width × height × 4 bytes for RGBA, the same size as frame.rgba.
    std::vector<std::uint8_t> decoded(PNG_IMAGE_SIZE(image));
    // A row stride of 0 lets libpng use packed rows, which matches the frame's layout for a
    // whole-buffer compare.
    ASSERT_NE(png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr), 0);
    EXPECT_EQ(image.width, static_cast<png_uint_32>(kWidth));
    EXPECT_EQ(image.height, static_cast<png_uint_32>(kHeight));
    EXPECT_EQ(decoded, frame.rgba);

    // A path inside a folder that does not exist must make writeFramePNG answer false.
    EXPECT_FALSE(host::writeFramePNG(frame, folder.file("missing/frame.png")));
}

TEST_F(GLContextTest, WithoutADisplayEveryPresentHandsTheFramesWorkToTheDriver) {
    // The offscreen surface's swap presents nothing: unflushed, the software renderer would queue
    // every frame's commands for good.
    EXPECT_FALSE(context->hasDisplay());
    // The log counts the calls made through the gl layer, so after frame n it must hold n flushes
    // or finishes, one per swap.
    testsupport::GLCallLog log;
    for (int frame = 1; frame <= 3; ++frame) {
        gl::glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        gl::glClear(GL_COLOR_BUFFER_BIT);
        context->swapBuffers();
        EXPECT_EQ(log.count("glFlush") + log.count("glFinish"), frame);
    }
}

TEST_F(GLContextTest, LoadsTheExtensionEntryPointsAndTheProbeReportsVAO) {
    // Making the context loads the extension entry points; resetting it at the end must mark them
    // unloaded again.
    EXPECT_TRUE(engine::glExtensionsLoaded());
    EXPECT_NE(gl::glGenVertexArraysOES, nullptr);
    EXPECT_NE(gl::glUnmapBufferOES, nullptr);

    engine::Configuration* configuration = engine::Configuration::getInstance();
    configuration->gatherGPUInfo();
    // With every entry point present, the probe reports shareable vertex array objects and a
    // positive texture size limit, and stores the version string under "gl.version".
    EXPECT_TRUE(configuration->supportsShareableVAO());
    EXPECT_GT(configuration->getMaxTextureSize(), 0);
    EXPECT_EQ(configuration->getValue("gl.version").asString(),
              reinterpret_cast<const char*>(gl::glGetString(GL_VERSION)));

    context.reset();
    EXPECT_FALSE(engine::glExtensionsLoaded());
}

TEST_F(GLContextTest, WithoutTheContextEveryCallDoesNothingAndReturnsZero) {
    GLuint objects[2] = {0, 0};
    gl::glGenBuffers(2, objects);
    GLuint vertexArray = 0;
    gl::glGenVertexArraysOES(1, &vertexArray);
    // A non-zero name shows the driver really made the vertex array before the context goes.
    ASSERT_NE(vertexArray, 0u);
    ASSERT_TRUE(gl::hasContext());

    // What an object released at exit, after the window, does: no call may reach the driver.
    context.reset();
    EXPECT_FALSE(gl::hasContext());
    // These deletes, binds and unmaps must be ignored, and the queries below must answer zero,
    // null or GL_NO_ERROR.
    gl::glDeleteBuffers(2, objects);
    gl::glDeleteVertexArraysOES(1, &vertexArray);
    gl::glBindVertexArrayOES(0);
    gl::glUnmapBufferOES(GL_ARRAY_BUFFER);
    EXPECT_EQ(gl::glCreateProgram(), 0u);
    EXPECT_EQ(gl::glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(gl::glGetString(GL_VERSION), nullptr);
    EXPECT_EQ(gl::glMapBufferOES(GL_ARRAY_BUFFER, 0), nullptr);
}

// Hides one of the entry points the engine needs.
void* loaderWithoutMapBuffer(const char* name) {
    // Answers null for glMapBufferOES alone and SDL's real address for every other name.
    return std::strcmp(name, "glMapBufferOES") == 0 ? nullptr : SDL_GL_GetProcAddress(name);
}

TEST_F(GLContextTest, AMissingEntryPointMeansNoShareableVAO) {
    // Loading answers false with one entry point missing, yet still fills the others, as
    // glBindVertexArrayOES shows.
    EXPECT_FALSE(engine::loadGLExtensions(&loaderWithoutMapBuffer));
    EXPECT_EQ(gl::glMapBufferOES, nullptr);
    EXPECT_NE(gl::glBindVertexArrayOES, nullptr);

    // The extension string still names vertex array objects, but they are not usable.
    engine::Configuration* configuration = engine::Configuration::getInstance();
    configuration->gatherGPUInfo();
    EXPECT_NE(std::strstr(reinterpret_cast<const char*>(gl::glGetString(GL_EXTENSIONS)), "vertex_array_object"),
              nullptr);
    EXPECT_FALSE(configuration->supportsShareableVAO());
    // The stored value follows the probe's answer rather than the extension string.
    EXPECT_FALSE(configuration->getValue("gl.supports_vertex_array_object").asBool());
}

TEST(GLContextWithoutVideoTest, FailsCleanlyWithoutAVideoDriver) {
    // ScopedEnv names a driver that does not exist for this test only, so SDL cannot start video
    // and create must return null.
    const testsupport::ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    EXPECT_EQ(host::GLContext::create(kWidth, kHeight), nullptr);
}

} // namespace
