#pragma once
// Feeding arrays of V3F_C4B_T2F vertices to GL: the attribute pointers every program's layout
// expects, and the per-frame upload of a dynamic vertex buffer.

#include "engine/rendering/GLCalls.h"

namespace engine {

/// With the vertex buffer bound to GL_ARRAY_BUFFER: points attribute 0 (position, 3 floats),
/// 1 (colour, 4 normalised bytes) and 2 (texture coordinate, 2 floats) at vertices of 24 bytes
/// starting `byteOffset` bytes into the buffer. The arrays are not enabled here.
void setVertexAttribPointersV3F_C4B_T2F(GLintptr byteOffset = 0);

/// With the vertex buffer bound to GL_ARRAY_BUFFER: gives it `bufferBytes` of fresh storage and
/// writes the first `copyBytes` of `data` into it through a mapped pointer. Needs the buffer
/// mapping functions (present whenever the configuration reports shareable VAOs). When GL
/// cannot map the buffer, the bytes are uploaded plainly instead, so the frame still draws.
void uploadVertexBufferMapped(const void* data, GLsizeiptr copyBytes, GLsizeiptr bufferBytes);

} // namespace engine
