/*
 * Applies one vertex attribute's source at draw time. Each setter enables the value and picks
 * callback or pointer mode, which apply then follows.
 */
#include "engine/rendering/VertexAttribValue.h"

#include "engine/rendering/GLCheck.h"
#include "engine/rendering/GLProgram.h"

namespace engine {

void VertexAttribValue::apply() {
    // A value never given a source, or lacking an attribute record, sets nothing up.
    if (!enabled_ || attribute_ == nullptr) {
        return;
    }
    if (useCallback_) {
        if (callback_) {
            callback_(attribute_);
        }
        return;
    }
    // The location is read from the attribute record at each apply, not stored here.
    EN_GL_CHECK(gl::glVertexAttribPointer(static_cast<GLuint>(attribute_->location), pointer_.size, pointer_.type,
                                          pointer_.normalized, pointer_.stride, pointer_.pointer));
}

void VertexAttribValue::setPointer(GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                   const GLvoid* pointer) {
    pointer_ = PointerArguments{size, type, normalized, stride, pointer};
    callback_ = nullptr;
    useCallback_ = false;
    enabled_ = true;
}

void VertexAttribValue::setCallback(const Callback& callback) {
    callback_ = callback;
    useCallback_ = true;
    enabled_ = true;
}

} // namespace engine
