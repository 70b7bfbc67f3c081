/*
 * Looks up or builds the shared state of a program through the program and state caches, and holds
 * the values of its user uniforms and vertex attributes. init creates one value per attribute and
 * per user uniform. updateUniformsAndAttributes then points each value at the program's current
 * record and rebuilds the enabled-attribute mask, and every apply or lookup calls it first. apply
 * makes the program current and sets its built-in uniforms before it applies the attributes and
 * the user uniforms.
 */
#include "engine/rendering/GLProgramState.h"

#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLProgramCache.h"
#include "engine/rendering/GLProgramStateCache.h"
#include "engine/rendering/GLStateCache.h"

#include <cassert>

namespace engine {

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& key) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(key);
    // A key the program cache lacks gives null without touching the state cache.
    return program == nullptr ? nullptr : getOrCreateWithGLProgram(program);
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    return GLProgramStateCache::getInstance()->getGLProgramState(program);
}

GLProgramState::~GLProgramState() {
    if (program_ != nullptr) {
        // Balances the retain taken in init.
        program_->release();
    }
}

bool GLProgramState::init(GLProgram* program) {
    assert(program != nullptr && program_ == nullptr);
    // Release builds skip the assert, so a null program or a second init still fail here instead
    // of replacing the retained program.
    if (program == nullptr || program_ != nullptr) {
        return false;
    }
    program->retain();
    program_ = program;
    for (const auto& entry : program->getVertexAttribs()) {
        attributes_.emplace(entry.first, VertexAttribValue(program->getVertexAttrib(entry.first)));
    }
    for (const auto& entry : program->getUserUniforms()) {
        const GLint location = entry.second.location;
        uniforms_.emplace(location, UniformValue(program->getUniform(entry.first), program));
        uniformsByName_[entry.first] = location;
    }
    return true;
}

void GLProgramState::updateUniformsAndAttributes() {
    if (!valuesDirty_) {
        return;
    }
    for (const auto& entry : uniformsByName_) {
        uniforms_[entry.second].setUniform(program_->getUniform(entry.first));
    }
    // The mask is rebuilt from scratch: with enabled attributes at locations 0 and 2 it ends as
    // 0b101, or 5.
    vertexAttribsFlags_ = 0;
    for (auto& entry : attributes_) {
        VertexAttrib* attribute = program_->getVertexAttrib(entry.first);
        entry.second.setVertexAttrib(attribute);
        if (entry.second.isEnabled() && attribute != nullptr) {
            vertexAttribsFlags_ |= 1u << attribute->location;
        }
    }
    valuesDirty_ = false;
}

void GLProgramState::apply(const Mat4& modelView) {
    applyGLProgram(modelView);
    applyAttributes(true);
    applyUniforms();
}

void GLProgramState::applyGLProgram(const Mat4& modelView) {
    updateUniformsAndAttributes();
    // The program is made current first because glUniform calls set values on the current program.
    program_->use();
    program_->setUniformsForBuiltins(modelView);
}

void GLProgramState::applyAttributes(bool enable) {
    updateUniformsAndAttributes();
    // With no enabled attribute this returns before enableVertexAttribs, so arrays enabled by an
    // earlier draw stay enabled.
    if (vertexAttribsFlags_ == 0) {
        return;
    }
    if (enable) {
        GL::enableVertexAttribs(vertexAttribsFlags_);
    }
    for (auto& entry : attributes_) {
        entry.second.apply();
    }
}

void GLProgramState::applyUniforms() {
    updateUniformsAndAttributes();
    for (auto& entry : uniforms_) {
        entry.second.apply();
    }
}

UniformValue* GLProgramState::getUniformValue(const std::string& name) {
    // Updating first makes the returned value refer to the program's uniform record before the
    // caller sets it.
    updateUniformsAndAttributes();
    const auto it = uniformsByName_.find(name);
    if (it == uniformsByName_.end()) {
        return nullptr;
    }
    return &uniforms_.at(it->second);
}

void GLProgramState::setUniformVec4(const std::string& name, const Vec4& value) {
    if (UniformValue* uniform = getUniformValue(name)) {
        uniform->setVec4(value);
    }
}

void GLProgramState::setUniformCallback(const std::string& name, const UniformValue::Callback& callback) {
    if (UniformValue* uniform = getUniformValue(name)) {
        uniform->setCallback(callback);
    }
}

} // namespace engine
