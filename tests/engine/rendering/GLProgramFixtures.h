#pragma once
// Helpers of the program tests: building a program from sources, drawing a quad over the whole
// frame, and a one-texel texture.

#include "engine/foundation/Director.h"
#include "engine/foundation/Ref.h"
#include "engine/rendering/GLCalls.h"
#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLStateCache.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace programtest {

/// Holds the one reference a test owns to an engine object.
struct Releaser {
    void operator()(engine::Ref* object) const { object->release(); }
};
template <class T>
using Owned = std::unique_ptr<T, Releaser>;

/// A program built from the sources as the program cache builds its own; null when a source
/// does not compile.
inline Owned<engine::GLProgram> buildProgram(const char* vertexSource, const char* fragmentSource) {
    Owned<engine::GLProgram> program(new engine::GLProgram());
    if (!program->initWithByteArrays(vertexSource, fragmentSource)) {
        return nullptr;
    }
    program->link();
    program->updateUniforms();
    return program;
}

inline GLint linkStatus(const engine::GLProgram& program) {
    GLint status = GL_FALSE;
    engine::gl::glGetProgramiv(program.getProgram(), GL_LINK_STATUS, &status);
    return status;
}

/// Both director matrices identity, so positions are clip coordinates.
inline void useIdentityMatrices() {
    engine::Director* director = engine::Director::getInstance();
    director->loadIdentityMatrix(engine::Director::MatrixStackType::PROJECTION);
    director->loadIdentityMatrix(engine::Director::MatrixStackType::MODELVIEW);
}

/// Clears the frame to transparent black and draws two triangles over all of it with the
/// current program, blending off. Only the position array (location 0) is enabled; other
/// attributes take the constant values set with glVertexAttrib*.
inline void drawFullFrameQuad() {
    namespace gl = engine::gl;
    static const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    gl::glViewport(0, 0, testsupport::kGLFrameWidth, testsupport::kGLFrameHeight);
    gl::glClearColor(0, 0, 0, 0);
    gl::glClear(GL_COLOR_BUFFER_BIT);
    engine::GL::blendFunc(GL_ONE, GL_ZERO);
    engine::GL::enableVertexAttribs(1u << engine::GLProgram::ATTRIB_POSITION);
    gl::glVertexAttribPointer(engine::GLProgram::ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, corners);
    gl::glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

/// A 1 x 1 RGBA texture, bound on unit 0; delete it with GL::deleteTexture.
inline GLuint makeTexel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    namespace gl = engine::gl;
    const std::uint8_t texel[] = {r, g, b, a};
    GLuint texture = 0;
    gl::glGenTextures(1, &texture);
    engine::GL::bindTexture2D(texture);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    return texture;
}

/// Expects the pixel to be (r, g, b, a), each channel within 1 of it (shaders round).
inline void expectPixel(const std::uint8_t* pixel, int r, int g, int b, int a) {
    const int expected[] = {r, g, b, a};
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_LE(std::abs(pixel[channel] - expected[channel]), 1)
            << "channel " << channel << ": got " << int(pixel[channel]) << ", expected " << expected[channel];
    }
}

} // namespace programtest
