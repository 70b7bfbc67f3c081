// GLProgram's uniform values: the cache that skips repeated values and the built-in uniforms.

#include "engine/rendering/GLProgram.h"

#include "engine/foundation/Director.h"
#include "engine/rendering/GLCheck.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// rand() gives 0 .. 2^31 - 1; scaled by 2^-31 it falls in [0, 1).
constexpr float kRandScale = 0x1p-31f;

// Each call draws one value from rand(), so the sequence follows the seed given to srand.
float random01() {
    return static_cast<float>(std::rand()) * kRandScale;
}

} // namespace

// Returns true only when the value must reach GL: a new location, or bytes that differ from or run
// past the stored ones. For example, a 4-float value (16 bytes) sent twice unchanged returns false
// the second time, so no glUniform call is made. A location below zero, as for a uniform the
// program lacks, is never stored and never sent.
bool GLProgram::updateUniformLocation(GLint location, const void* data, unsigned int bytes) {
    if (location < 0) {
        return false;
    }
    const auto* newBytes = static_cast<const unsigned char*>(data);
    const auto it = uniformValueCache_.find(location);
    if (it == uniformValueCache_.end()) {
        // The first value for a location is always sent, since nothing is known yet of what GL
        // holds.
        uniformValueCache_.emplace(location, std::vector<unsigned char>(newBytes, newBytes + bytes));
        return true;
    }
    // A longer value sent before keeps its length: only the bytes of the new value are compared
    // and replaced.
    std::vector<unsigned char>& stored = it->second;
    if (stored.size() >= bytes && (bytes == 0 || std::memcmp(stored.data(), newBytes, bytes) == 0)) {
        return false;
    }
    if (stored.size() < bytes) {
        stored.resize(bytes);
    }
    std::memcpy(stored.data(), newBytes, bytes);
    return true;
}

void GLProgram::setUniformLocationWith1i(GLint location, GLint value) {
    // Each setter sends its value to GL only when updateUniformLocation reports a change, so every
    // value set at a location must pass through these methods for the cache to match GL.
    if (updateUniformLocation(location, &value, sizeof value)) {
        EN_GL_CHECK(gl::glUniform1i(location, value));
    }
}

void GLProgram::setUniformLocationWith1f(GLint location, GLfloat value) {
    if (updateUniformLocation(location, &value, sizeof value)) {
        EN_GL_CHECK(gl::glUniform1f(location, value));
    }
}

void GLProgram::setUniformLocationWith2f(GLint location, GLfloat value1, GLfloat value2) {
    const GLfloat values[] = {value1, value2};
    if (updateUniformLocation(location, values, sizeof values)) {
        EN_GL_CHECK(gl::glUniform2f(location, value1, value2));
    }
}

void GLProgram::setUniformLocationWith3f(GLint location, GLfloat value1, GLfloat value2, GLfloat value3) {
    const GLfloat values[] = {value1, value2, value3};
    if (updateUniformLocation(location, values, sizeof values)) {
        EN_GL_CHECK(gl::glUniform3f(location, value1, value2, value3));
    }
}

void GLProgram::setUniformLocationWith4f(GLint location, GLfloat value1, GLfloat value2, GLfloat value3,
                                         GLfloat value4) {
    const GLfloat values[] = {value1, value2, value3, value4};
    if (updateUniformLocation(location, values, sizeof values)) {
        EN_GL_CHECK(gl::glUniform4f(location, value1, value2, value3, value4));
    }
}

void GLProgram::setUniformLocationWith1fv(GLint location, const GLfloat* floats, unsigned int count) {
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * count)) {
        EN_GL_CHECK(gl::glUniform1fv(location, static_cast<GLsizei>(count), floats));
    }
}

void GLProgram::setUniformLocationWith3fv(GLint location, const GLfloat* floats, unsigned int count) {
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 3 * count)) {
        EN_GL_CHECK(gl::glUniform3fv(location, static_cast<GLsizei>(count), floats));
    }
}

void GLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int count) {
    // Compares 16 bytes per vec4, so a count of 3 reads and caches 48 bytes from floats.
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 4 * count)) {
        EN_GL_CHECK(gl::glUniform4fv(location, static_cast<GLsizei>(count), floats));
    }
}

void GLProgram::setUniformLocationWithMatrix3fv(GLint location, const GLfloat* matrices, unsigned int count) {
    if (updateUniformLocation(location, matrices, sizeof(GLfloat) * 9 * count)) {
        EN_GL_CHECK(gl::glUniformMatrix3fv(location, static_cast<GLsizei>(count), GL_FALSE, matrices));
    }
}

void GLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices, unsigned int count) {
    // A single 4x4 matrix is 64 bytes; GL_FALSE passes the array untransposed, in the order Mat4
    // stores it.
    if (updateUniformLocation(location, matrices, sizeof(GLfloat) * 16 * count)) {
        EN_GL_CHECK(gl::glUniformMatrix4fv(location, static_cast<GLsizei>(count), GL_FALSE, matrices));
    }
}

void GLProgram::setUniformsForBuiltins() {
    // Takes the model-view from the top of the director's stack.
    setUniformsForBuiltins(director_->getMatrix(Director::MatrixStackType::MODELVIEW));
}

void GLProgram::setUniformsForBuiltins(const Mat4& modelView) {
    const Mat4& projection = director_->getMatrix(Director::MatrixStackType::PROJECTION);

    // Each built-in is set only when the program's usesFlags_ bit says its source uses it.
    if (usesFlags_ & USES_P) {
        setUniformLocationWithMatrix4fv(builtinUniforms_[UNIFORM_P_MATRIX], projection.m, 1);
    }
    if (usesFlags_ & USES_MV) {
        setUniformLocationWithMatrix4fv(builtinUniforms_[UNIFORM_MV_MATRIX], modelView.m, 1);
    }
    if (usesFlags_ & USES_MVP) {
        // Projection is on the left, so a vertex is transformed by the model-view first.
        const Mat4 modelViewProjection = projection * modelView;
        setUniformLocationWithMatrix4fv(builtinUniforms_[UNIFORM_MVP_MATRIX], modelViewProjection.m, 1);
    }
    if (usesFlags_ & USES_NORMAL) {
        // Normals turn with the model-view but do not move with it: the inverse transpose of its
        // rotation and scale.
        Mat4 normalMatrix = modelView;
        // Zeroing elements 12 to 14, the translation of a column-major 4x4, leaves only rotation
        // and scale.
        normalMatrix.m[12] = 0.0f;
        normalMatrix.m[13] = 0.0f;
        normalMatrix.m[14] = 0.0f;
        normalMatrix.inverse();
        normalMatrix.transpose();
        const GLfloat* n = normalMatrix.m;
        // Keeps the upper-left 3x3 by skipping every fourth element: columns 0, 1 and 2 without
        // their last row.
        const GLfloat normal3x3[] = {n[0], n[1], n[2], n[4], n[5], n[6], n[8], n[9], n[10]};
        setUniformLocationWithMatrix3fv(builtinUniforms_[UNIFORM_NORMAL_MATRIX], normal3x3, 1);
    }
    if (usesFlags_ & USES_TIME) {
        // Seconds so far, measured in frames at the requested interval rather than by the clock.
        const float t = static_cast<float>(static_cast<double>(director_->getTotalFrames()) *
                                           director_->getAnimationInterval());
        // With 120 frames at an interval of 1/60 s, t is 2, so the time uniform is (0.2, 2, 4, 8)
        // and the sine uniform is (0.25, 0.5, 1, sin 2).
        setUniformLocationWith4f(builtinUniforms_[UNIFORM_TIME], t / 10.0f, t, t * 2.0f, t * 4.0f);
        setUniformLocationWith4f(builtinUniforms_[UNIFORM_SIN_TIME], t / 8.0f, t / 4.0f, t / 2.0f, std::sin(t));
        setUniformLocationWith4f(builtinUniforms_[UNIFORM_COS_TIME], t / 8.0f, t / 4.0f, t / 2.0f, std::cos(t));
    }
    if (usesFlags_ & USES_RANDOM) {
        // Four separate draws on each call, so a program using it gets fresh values every time and
        // the uniform cache almost always sends them.
        const float r0 = random01();
        const float r1 = random01();
        const float r2 = random01();
        const float r3 = random01();
        setUniformLocationWith4f(builtinUniforms_[UNIFORM_RANDOM01], r0, r1, r2, r3);
    }
}

} // namespace engine
