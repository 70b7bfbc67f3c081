#pragma once
// Helpers of the texture tests: reading a texture's pixels back, drawing a texture over the
// frame with its own program, and PNG files written into a test's folder.

#include "engine/foundation/Director.h"
#include "engine/rendering/GLCalls.h"
#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLStateCache.h"
#include "engine/rendering/Texture2D.h"
#include "host/gl/FrameCapture.h"
#include "tests/engine/rendering/GLProgramFixtures.h"
#include "tests/engine/rendering/ImageFixtures.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace texturetest {

using Bytes = std::vector<unsigned char>;

/// Level 0 of an RGBA8888 texture, rows in memory order (row 0 first), read through a
/// framebuffer the texture is attached to. Empty when GL cannot read it.
inline Bytes readTexturePixels(const engine::Texture2D& texture) {
    namespace gl = engine::gl;
    const int width = texture.getPixelsWide();
    const int height = texture.getPixelsHigh();
    GLint previous = 0;
    gl::glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    gl::glGenFramebuffers(1, &framebuffer);
    gl::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.getName(), 0);
    Bytes pixels;
    if (gl::glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        pixels.resize(static_cast<std::size_t>(width) * height * 4);
        gl::glPixelStorei(GL_PACK_ALIGNMENT, 1);
        gl::glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    gl::glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    gl::glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

/// Draws the texture, one pixel per texel, at the bottom-left corner of the frame with the program
/// the texture carries, nearest filtering and no blending, and reads that rectangle back, rows
/// top-first: texture row 0 is drawn at the top, so the bytes compare with the texture's own.
inline Bytes drawTexture(engine::Texture2D& texture) {
    namespace gl = engine::gl;
    using engine::GLProgram;
    const int width = texture.getPixelsWide();
    const int height = texture.getPixelsHigh();
    static const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    static const GLfloat texCoords[] = {0, 1, 1, 1, 0, 0, 1, 0};

    texture.setAliasTexParameters();
    programtest::useIdentityMatrices();
    GLProgram* program = texture.getGLProgram();
    program->use();
    program->setUniformsForBuiltins();
    engine::GL::bindTexture2D(texture.getName());
    engine::GL::blendFunc(GL_ONE, GL_ZERO);
    engine::GL::enableVertexAttribs(1u << GLProgram::ATTRIB_POSITION | 1u << GLProgram::ATTRIB_TEX_COORD);
    gl::glVertexAttribPointer(GLProgram::ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, corners);
    gl::glVertexAttribPointer(GLProgram::ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
    gl::glViewport(0, 0, width, height);
    gl::glClearColor(0, 0, 0, 0);
    gl::glClear(GL_COLOR_BUFFER_BIT);
    gl::glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    const host::FramePixels frame = host::readFramePixels(width, height);
    return frame.rgba;
}

/// Writes an 8-bit PNG of `channels` (1 grey, 2 grey and alpha, 3 RGB, 4 RGBA) into the folder
/// and returns its full path.
inline std::string writePng(const testsupport::TempDir& folder, const std::string& name, int width, int height,
                            int channels, const Bytes& pixels) {
    const Bytes file = imagefixtures::encodePng(width, height, channels, pixels);
    return folder.write(name, std::string(file.begin(), file.end()));
}

} // namespace texturetest
