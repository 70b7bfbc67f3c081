#pragma once
// VertexAttribValue: where a program state takes the data of one active vertex attribute from.

#include "engine/rendering/GLCalls.h"

#include <functional>

namespace engine {

struct VertexAttrib;

/// Disabled until a source is set: a client array (the glVertexAttribPointer arguments) or a
/// callback that sets the attribute up itself. Only enabled values are applied. The attribute
/// record belongs to the program and is not owned.
class VertexAttribValue {
public:
    using Callback = std::function<void(VertexAttrib*)>;

    VertexAttribValue() = default;
    explicit VertexAttribValue(VertexAttrib* attribute) : attribute_(attribute) {}

    /// When enabled: the callback with the attribute record, or glVertexAttribPointer at the
    /// attribute's location. An empty callback sets nothing up.
    void apply();

    /// Enables the value with the arguments glVertexAttribPointer gets; `pointer` is not owned
    /// and must stay valid until the draw.
    void setPointer(GLint size, GLenum type, GLboolean normalized, GLsizei stride, const GLvoid* pointer);
    /// Enables the value with a callback (copied).
    void setCallback(const Callback& callback);

    bool isEnabled() const { return enabled_; }
    VertexAttrib* getVertexAttrib() const { return attribute_; }
    /// Points the value at the program's current record of its attribute.
    void setVertexAttrib(VertexAttrib* attribute) { attribute_ = attribute; }

private:
    struct PointerArguments {
        GLint size = 0;
        GLenum type = 0;
        GLboolean normalized = GL_FALSE;
        GLsizei stride = 0;
        const GLvoid* pointer = nullptr;
    };

    VertexAttrib* attribute_ = nullptr;
    bool useCallback_ = false;
    bool enabled_ = false;
    PointerArguments pointer_;
    Callback callback_;
};

} // namespace engine
