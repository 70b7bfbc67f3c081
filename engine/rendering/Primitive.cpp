/*
 * Builds a primitive from caller-owned GL buffers and draws it. create stores the vertex streams,
 * index buffer, index size and primitive type; setStart and setCount pick the range. draw then
 * enables and points the attributes, issues one indexed or unindexed draw, and unbinds both buffer
 * targets.
 */
#include "engine/rendering/Primitive.h"

#include "engine/rendering/GLCheck.h"
#include "engine/rendering/GLStateCache.h"

#include <cstdint>
#include <new>

namespace engine {

Primitive* Primitive::create(const std::vector<VertexStreamAttribute>& streams, GLuint indexBuffer, int indexSize,
                             GLenum primitiveType) {
    // The nothrow form of new turns an allocation failure into a null return instead of an
    // exception.
    Primitive* primitive = new (std::nothrow) Primitive();
    if (primitive == nullptr) {
        return nullptr;
    }
    primitive->streams_ = streams;
    primitive->indexBuffer_ = indexBuffer;
    primitive->indexSize_ = indexSize;
    primitive->primitiveType_ = primitiveType;
    primitive->autorelease();
    return primitive;
}

void Primitive::draw() const {
    // Builds one bit per attribute location and passes them to the GL state cache in one call:
    // streams at locations 0 and 2 give the mask 0b101 (5).
    std::uint32_t attributeMask = 0;
    for (const VertexStreamAttribute& stream : streams_) {
        attributeMask |= 1u << stream.semantic;
    }
    GL::enableVertexAttribs(attributeMask);
    for (const VertexStreamAttribute& stream : streams_) {
        EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, stream.vertexBuffer));
        EN_GL_CHECK(gl::glVertexAttribPointer(stream.semantic, stream.size, stream.type, stream.normalized,
                                              stream.vertexSize, reinterpret_cast<const void*>(stream.offset)));
    }
    if (indexBuffer_ != 0) {
        // Any index size other than 4 is read as 16-bit indices.
        const GLenum indexType = indexSize_ == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
        EN_GL_CHECK(gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_));
        // The offset is in bytes, so start is scaled by the index size: start 6 with 2-byte
        // indices begins 12 bytes into the index buffer.
        EN_GL_CHECK(gl::glDrawElements(primitiveType_, count_, indexType,
                                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(start_) *
                                                                     static_cast<std::uintptr_t>(indexSize_))));
    } else {
        // Without an index buffer, start and count are vertex numbers.
        EN_GL_CHECK(gl::glDrawArrays(primitiveType_, start_, count_));
    }
    // Both targets are left unbound so that later GL code cannot read or write this primitive's
    // buffers by accident.
    EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, 0));
    EN_GL_CHECK(gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));
}

} // namespace engine
