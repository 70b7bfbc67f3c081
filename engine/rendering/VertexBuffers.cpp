/*
 * Helpers for interleaved V3F_C4B_T2F vertices in the buffer bound to GL_ARRAY_BUFFER. One points
 * the three fixed attribute locations into it; the other refills it by mapping, falling back to
 * glBufferSubData.
 */
#include "engine/rendering/VertexBuffers.h"

#include "engine/foundation/Log.h"
#include "engine/foundation/VertexTypes.h"
#include "engine/rendering/GLCheck.h"
#include "engine/rendering/GLProgram.h"

#include <cstddef>
#include <cstring>

namespace engine {

namespace {
// With a buffer bound, GL reads the pointer argument as a byte offset into it, so the offset is
// passed as a pointer value.
const void* bufferOffset(GLintptr byteOffset) {
    return reinterpret_cast<const void*>(byteOffset);
}
} // namespace

void setVertexAttribPointersV3F_C4B_T2F(GLintptr byteOffset) {
    // All three attributes share the vertex size as stride; offsetof adds each field's position
    // within a vertex to the start offset.
    constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
    EN_GL_CHECK(gl::glVertexAttribPointer(GLProgram::ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                                          bufferOffset(byteOffset + offsetof(V3F_C4B_T2F, vertices))));
    EN_GL_CHECK(gl::glVertexAttribPointer(GLProgram::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                          bufferOffset(byteOffset + offsetof(V3F_C4B_T2F, colors))));
    EN_GL_CHECK(gl::glVertexAttribPointer(GLProgram::ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                                          bufferOffset(byteOffset + offsetof(V3F_C4B_T2F, texCoords))));
}

void uploadVertexBufferMapped(const void* data, GLsizeiptr copyBytes, GLsizeiptr bufferBytes) {
    // Null data allocates bufferBytes of storage without contents; copyBytes must not exceed it
    // for either copy below.
    EN_GL_CHECK(gl::glBufferData(GL_ARRAY_BUFFER, bufferBytes, nullptr, GL_DYNAMIC_DRAW));
    void* mapped = nullptr;
    if (gl::glMapBufferOES != nullptr) {
        EN_GL_CHECK(mapped = gl::glMapBufferOES(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES));
    }
    if (mapped == nullptr) {
        // The message is logged once per process, though the fallback upload runs on every failed
        // map.
        static bool warned = false;
        if (!warned) {
            warned = true;
            logError("VertexBuffers: glMapBufferOES failed for %ld bytes, uploading with glBufferSubData",
                     static_cast<long>(copyBytes));
        }
        EN_GL_CHECK(gl::glBufferSubData(GL_ARRAY_BUFFER, 0, copyBytes, data));
        return;
    }
    std::memcpy(mapped, data, static_cast<std::size_t>(copyBytes));
    EN_GL_CHECK(gl::glUnmapBufferOES(GL_ARRAY_BUFFER));
}

} // namespace engine
