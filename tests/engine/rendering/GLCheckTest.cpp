/*
 * Tests the GL error check. logGLErrors writes the pending error to stderr with its file, line and
 * statement, then leaves none pending. The EN_GL_CHECK macro always runs its statement. It checks
 * for errors only when NDEBUG is not defined; otherwise the error stays pending.
 */
#include "engine/rendering/GLCheck.h"

#include "engine/rendering/GLCalls.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace gl = engine::gl;

class GLCheckTest : public testsupport::GLTest {};

TEST_F(GLCheckTest, LogsThePendingErrorWithFileLineAndStatementThenClearsIt) {
    gl::glEnable(0x1234);  // GL_INVALID_ENUM
    testing::internal::CaptureStderr();
    engine::logGLErrors("gl::glEnable(0x1234)", "engine/rendering/Example.cpp", 42);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "OpenGL error 0x0500 in engine/rendering/Example.cpp 42\ngl::glEnable(0x1234)\n");
    // Logging drains the error queue, so the next query finds nothing.
    EXPECT_EQ(gl::glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    testing::internal::CaptureStderr();
    // With nothing pending, nothing is printed.
    engine::logGLErrors("nothing", "file", 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(GLCheckTest, TheMacroRunsTheStatementAndChecksOnlyInDebugBuilds) {
    GLuint texture = 0;
    testing::internal::CaptureStderr();
    EN_GL_CHECK(gl::glGenTextures(1, &texture));
    EN_GL_CHECK(gl::glEnable(0x1234));
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_NE(texture, 0u);
#ifdef NDEBUG
    EXPECT_EQ(output, "");
    // Unchecked, the invalid enum is still pending after both statements.
    EXPECT_EQ(gl::glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
#else
    EXPECT_EQ(output.rfind("OpenGL error 0x0500 in ", 0), 0u) << output;
    EXPECT_NE(output.find("gl::glEnable(0x1234)"), std::string::npos) << output;
    EXPECT_EQ(gl::glGetError(), static_cast<GLenum>(GL_NO_ERROR));
#endif
    gl::glDeleteTextures(1, &texture);
}

} // namespace
