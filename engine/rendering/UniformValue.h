#pragma once
// UniformValue: the value a program state holds for one user uniform of its program, sent to the
// program just before drawing.

#include "engine/foundation/Vec4.h"
#include "engine/rendering/GLCalls.h"

#include <functional>

namespace engine {

class GLProgram;
struct Uniform;

/// Either a plain value, sent according to the uniform's GL type, or a callback that sends
/// whatever it likes. A new value is zero. Neither pointer is owned: the uniform record belongs
/// to the program, and the program state that holds this value retains the program.
class UniformValue {
public:
    using Callback = std::function<void(GLProgram*, Uniform*)>;

    UniformValue() = default;
    UniformValue(Uniform* uniform, GLProgram* program);

    /// Sends the value through the program's cached setters: the callback when one was set,
    /// else the stored value as the uniform's type needs it (int, float, vec2..4, mat4, sampler;
    /// other types send nothing). An empty callback counts as no value: nothing is sent.
    void apply();

    /// Makes the value a callback (copied), replacing a plain value or an earlier callback.
    void setCallback(const Callback& callback);
    /// Makes the value four floats, replacing a callback.
    void setVec4(const Vec4& value);

    Uniform* getUniform() const { return uniform_; }
    /// Points the value at the program's current record of its uniform.
    void setUniform(Uniform* uniform) { uniform_ = uniform; }

private:
    Uniform* uniform_ = nullptr;
    GLProgram* program_ = nullptr;
    bool useCallback_ = false;
    // The plain value, read according to the uniform's type; all zero until set.
    union {
        GLfloat floats[16];  // float, vec2..4 and mat4 (column-major) use the first 1..16
        GLint intValue;
        struct {
            GLuint textureId;
            GLuint textureUnit;
        } texture;
    } value_{};
    Callback callback_;
};

} // namespace engine
