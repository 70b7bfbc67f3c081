#pragma once
// The GL state cache: the functions through which all engine code changes the current program,
// the blend pair, texture bindings, the bound vertex array object and the enabled vertex
// attribute arrays, skipping the GL call when the value is already set.
//
// The cache assumes nothing else changes these states: code that calls GL for them directly
// (or a new context) must call `GL::invalidateStateCache` afterwards. Main thread only; one GL
// context per process.

#include "engine/rendering/GLCalls.h"

#include <cstdint>

namespace engine::GL {

/// Texture units whose bindings are remembered; `bindTexture2DN` takes units 0 to 15.
constexpr int kMaxActiveTextures = 16;
/// Vertex attribute locations whose enabled flag is tracked (bits 0 to 15 of the mask).
constexpr int kMaxVertexAttribs = 16;

/// Forgets every remembered value (program, blend pair, the 16 texture bindings, the enabled
/// attribute mask, the bound VAO) so the next call of each reaches GL, and resets the
/// director's matrix stacks when a director exists. The active texture unit is kept.
void invalidateStateCache();

// Programs.

/// glUseProgram, unless the program is already current.
void useProgram(GLuint program);
/// glDeleteProgram; a deleted current program is forgotten, so the next use reaches GL.
void deleteProgram(GLuint program);

// Blending.

/// (GL_ONE, GL_ZERO) switches blending off; any other pair switches it on and sets the pair.
/// A pair equal to the last one makes no GL call.
void blendFunc(GLenum sfactor, GLenum dfactor);

// Textures.

/// `bindTexture2DN` (0, textureId).
void bindTexture2D(GLuint textureId);
/// Binds the 2D texture on the unit (0 to 15), activating the unit only when it is not
/// already the active one. Nothing happens when the unit already has that texture.
void bindTexture2DN(GLuint textureUnit, GLuint textureId);
/// glDeleteTextures for one texture; every unit that had it bound forgets the binding.
void deleteTexture(GLuint textureId);

// Vertex arrays.

/// glBindVertexArrayOES, unless the VAO is already bound. Does nothing at all (not even for 0)
/// when the configuration reports no shareable VAO.
void bindVAO(GLuint vaoId);
/// Unbinds any VAO, then enables the attribute arrays whose bits are set in `flags` and
/// disables those whose bits are clear, calling GL only for bits that changed. Bit i is
/// attribute location i: 1 position, 2 colour, 4 texture coordinate.
void enableVertexAttribs(std::uint32_t flags);

/// Nothing: the projection reaches the programs through their uniforms. The director calls it
/// whenever it sets a projection.
void setProjectionMatrixDirty();

} // namespace engine::GL
