/*
 * Keeps the last value set for each tracked GL state in file-level variables and compares each
 * request against it, calling GL only on a change. A remembered value of kUnknown never matches a
 * real one, so after invalidateStateCache the next call always goes through. Deleting a program or
 * texture forgets it wherever it is remembered.
 */
#include "engine/rendering/GLStateCache.h"

#include "engine/foundation/Configuration.h"
#include "engine/foundation/Director.h"
#include "engine/rendering/GLCheck.h"

#include <cassert>

namespace engine::GL {

namespace {
// Marks a remembered value as unknown, so that the next set always reaches GL.
constexpr GLuint kUnknown = 0xFFFFFFFF;

GLuint currentProgram = kUnknown;
GLuint boundTextures[kMaxActiveTextures] = {kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown,
                                            kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown,
                                            kUnknown, kUnknown, kUnknown, kUnknown};
GLenum activeTextureUnit = kUnknown;
GLenum blendSource = kUnknown;
GLenum blendDestination = kUnknown;
std::uint32_t enabledAttribs = 0;
GLuint boundVAO = 0;
} // namespace

void invalidateStateCache() {
    // Only an existing director has stacks to reset; forgetting GL state never builds one.
    if (Director* director = Director::getInstanceIfCreated()) {
        director->resetMatrixStack();
    }
    enabledAttribs = 0;
    currentProgram = kUnknown;
    for (GLuint& texture : boundTextures) {
        texture = kUnknown;
    }
    blendSource = kUnknown;
    blendDestination = kUnknown;
    boundVAO = 0;
}

void useProgram(GLuint program) {
    if (program != currentProgram) {
        currentProgram = program;
        EN_GL_CHECK(gl::glUseProgram(program));
    }
}

void deleteProgram(GLuint program) {
    if (program == currentProgram) {
        currentProgram = kUnknown;
    }
    EN_GL_CHECK(gl::glDeleteProgram(program));
}

void blendFunc(GLenum sfactor, GLenum dfactor) {
    if (sfactor == blendSource && dfactor == blendDestination) {
        return;
    }
    blendSource = sfactor;
    blendDestination = dfactor;
    // (GL_ONE, GL_ZERO) gives the source colour unchanged, the same as no blending, so GL_BLEND is
    // disabled instead of set.
    if (sfactor == GL_ONE && dfactor == GL_ZERO) {
        EN_GL_CHECK(gl::glDisable(GL_BLEND));
    } else {
        EN_GL_CHECK(gl::glEnable(GL_BLEND));
        EN_GL_CHECK(gl::glBlendFunc(sfactor, dfactor));
    }
}

void bindTexture2D(GLuint textureId) {
    bindTexture2DN(0, textureId);
}

void bindTexture2DN(GLuint textureUnit, GLuint textureId) {
    assert(textureUnit < kMaxActiveTextures && "GL::bindTexture2DN: texture unit out of range");
    if (textureUnit >= kMaxActiveTextures || boundTextures[textureUnit] == textureId) {
        return;
    }
    boundTextures[textureUnit] = textureId;
    // The active unit is left on this unit afterwards, so later binds to the same unit skip
    // glActiveTexture.
    if (activeTextureUnit != GL_TEXTURE0 + textureUnit) {
        activeTextureUnit = GL_TEXTURE0 + textureUnit;
        EN_GL_CHECK(gl::glActiveTexture(activeTextureUnit));
    }
    EN_GL_CHECK(gl::glBindTexture(GL_TEXTURE_2D, textureId));
}

void deleteTexture(GLuint textureId) {
    for (GLuint& texture : boundTextures) {
        // GL may reuse a deleted name for a new texture; if the binding were kept, binding that
        // new texture on the same unit would be skipped.
        if (texture == textureId) {
            texture = kUnknown;
        }
    }
    EN_GL_CHECK(gl::glDeleteTextures(1, &textureId));
}

void bindVAO(GLuint vaoId) {
    const Configuration* configuration = Configuration::getInstance();
    // Without the configuration, or without shareable VAO support, nothing is bound and boundVAO
    // is not changed.
    if (configuration == nullptr || !configuration->supportsShareableVAO() || vaoId == boundVAO) {
        return;
    }
    boundVAO = vaoId;
    EN_GL_CHECK(gl::glBindVertexArrayOES(vaoId));
}

void enableVertexAttribs(std::uint32_t flags) {
    // The enabled-array state belongs to the bound vertex array, so the default one is bound first
    // to make the mask refer to it.
    bindVAO(0);
    for (int location = 0; location < kMaxVertexAttribs; ++location) {
        const std::uint32_t bit = 1u << location;
        // With enabledAttribs 0b011 and flags 0b101, location 1 is disabled, location 2 is enabled
        // and location 0 is left alone.
        if ((flags & bit) == (enabledAttribs & bit)) {
            continue;
        }
        if ((flags & bit) != 0) {
            EN_GL_CHECK(gl::glEnableVertexAttribArray(location));
        } else {
            EN_GL_CHECK(gl::glDisableVertexAttribArray(location));
        }
    }
    enabledAttribs = flags;
}

void setProjectionMatrixDirty() {}

} // namespace engine::GL
