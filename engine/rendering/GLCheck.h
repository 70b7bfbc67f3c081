#pragma once
// GL error checking for debug builds: one macro that runs a GL statement and logs every GL
// error it left, with the statement's text, file and line. In release builds it is the
// statement alone.

namespace engine {

/// Logs and clears every pending GL error as "OpenGL error 0x%04X in %s %d" (file, line)
/// followed by the statement. Reads the errors from GL directly, not through the call layer,
/// so that tests observe the same GL calls in debug and release builds; without a context
/// (engine/rendering/GLCalls.h) it asks nothing.
void logGLErrors(const char* statement, const char* file, int line);

} // namespace engine

/// Usage: `EN_GL_CHECK(gl::glBindTexture(GL_TEXTURE_2D, texture));` or, for a result,
/// `EN_GL_CHECK(program = gl::glCreateProgram());`. A statement, not an expression.
#ifdef NDEBUG
#define EN_GL_CHECK(statement) \
    do {                       \
        statement;             \
    } while (false)
#else
#define EN_GL_CHECK(statement)                                      \
    do {                                                            \
        statement;                                                  \
        ::engine::logGLErrors(#statement, __FILE__, __LINE__);      \
    } while (false)
#endif
