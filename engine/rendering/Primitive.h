#pragma once
// Primitive: geometry that lives in GL buffers of its own (vertex streams and an optional index
// buffer), drawn as one glDrawElements or glDrawArrays by a primitive command.

#include "engine/foundation/Ref.h"
#include "engine/rendering/GLCalls.h"

#include <vector>

namespace engine {

/// How one vertex attribute reads one GL vertex buffer.
struct VertexStreamAttribute {
    GLuint vertexBuffer = 0;  // GL name, not owned
    GLsizei vertexSize = 0;   // bytes per vertex: the stride
    GLuint semantic = 0;      // attribute location
    GLint size = 0;           // components
    GLenum type = GL_FLOAT;
    GLboolean normalized = GL_FALSE;
    GLintptr offset = 0;  // bytes into the vertex
};

/// The GL buffers are the creator's: the primitive neither creates nor deletes them.
class Primitive : public Ref {
public:
    /// Index size 4 draws GL_UNSIGNED_INT indices, 2 GL_UNSIGNED_SHORT; index buffer 0 draws the
    /// vertices in order. Null when it cannot be allocated.
    static Primitive* create(const std::vector<VertexStreamAttribute>& streams, GLuint indexBuffer,
                             int indexSize, GLenum primitiveType);

    /// Enables the streams' attributes, points them at their buffers, draws `count` indices (or
    /// vertices) from `start`, and unbinds both buffer targets.
    void draw() const;

    void setStart(int start) { start_ = start; }
    void setCount(int count) { count_ = count; }
    int getStart() const { return start_; }
    int getCount() const { return count_; }

private:
    Primitive() = default;

    std::vector<VertexStreamAttribute> streams_;
    GLuint indexBuffer_ = 0;
    int indexSize_ = 2;
    GLenum primitiveType_ = GL_TRIANGLES;
    int start_ = 0;
    int count_ = 0;
};

} // namespace engine
