/*
 * Sends one uniform's value to its program. apply follows either the stored callback or the stored
 * plain value, and each setter switches modes by setting or clearing useCallback_.
 */
#include "engine/rendering/UniformValue.h"

#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLStateCache.h"

namespace engine {

UniformValue::UniformValue(Uniform* uniform, GLProgram* program) : uniform_(uniform), program_(program) {}

void UniformValue::apply() {
    // A default-built value has neither pointer, so applying it sends nothing.
    if (uniform_ == nullptr || program_ == nullptr) {
        return;
    }
    if (useCallback_) {
        // An empty callback still takes the callback path, so no stored plain value is sent in its
        // place.
        if (callback_) {
            callback_(program_, uniform_);
        }
        return;
    }
    const GLint location = uniform_->location;
    // Each case reads the union according to the uniform's GL type; all members share the same
    // zero-initialised storage.
    const GLfloat* f = value_.floats;
    switch (uniform_->type) {
    case GL_INT:
        program_->setUniformLocationWith1i(location, value_.intValue);
        break;
    case GL_FLOAT:
        program_->setUniformLocationWith1f(location, f[0]);
        break;
    case GL_FLOAT_VEC2:
        program_->setUniformLocationWith2f(location, f[0], f[1]);
        break;
    case GL_FLOAT_VEC3:
        program_->setUniformLocationWith3f(location, f[0], f[1], f[2]);
        break;
    case GL_FLOAT_VEC4:
        program_->setUniformLocationWith4f(location, f[0], f[1], f[2], f[3]);
        break;
    case GL_FLOAT_MAT4:
        // A mat4 sends all 16 floats, column-major, as one matrix.
        program_->setUniformLocationWithMatrix4fv(location, f, 1);
        break;
    case GL_SAMPLER_2D:
        program_->setUniformLocationWith1i(location, static_cast<GLint>(value_.texture.textureUnit));
        // Besides pointing the sampler at its unit, the texture is bound on that unit so the draw
        // samples it.
        GL::bindTexture2DN(value_.texture.textureUnit, value_.texture.textureId);
        break;
    default:
        break;
    }
}

void UniformValue::setCallback(const Callback& callback) {
    callback_ = callback;
    useCallback_ = true;
}

void UniformValue::setVec4(const Vec4& value) {
    value_.floats[0] = value.x;
    value_.floats[1] = value.y;
    value_.floats[2] = value.z;
    value_.floats[3] = value.w;
    callback_ = nullptr;
    useCallback_ = false;
}

} // namespace engine
