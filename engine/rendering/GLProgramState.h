#pragma once
// GLProgramState: a program together with the values of its user uniforms and vertex
// attributes, applied just before drawing. Nodes that draw with one program share one state.

#include "engine/foundation/Mat4.h"
#include "engine/foundation/Ref.h"
#include "engine/foundation/Vec4.h"
#include "engine/rendering/UniformValue.h"
#include "engine/rendering/VertexAttribValue.h"

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <unordered_map>

namespace engine {

class GLProgram;

/// Holds one UniformValue per user uniform and one VertexAttribValue per active attribute of
/// its program, which it retains. Main thread only.
class GLProgramState : public Ref {
public:
    // Shared states.

    /// The shared state of the cached program with that key (engine/rendering/ProgramKeys.h);
    /// null for a key the program cache does not have. Owned by the state cache: retain it to
    /// keep it.
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& key);
    /// The shared state of the program, made on first request; owned by the state cache.
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);

    GLProgramState() = default;
    ~GLProgramState() override;
    /// Retains the program and makes a value for each of its attributes and user uniforms.
    bool init(GLProgram* program);

    // Drawing.

    /// Everything a draw needs: the program current, its built-in uniforms for the model-view,
    /// the enabled attributes and the uniform values.
    void apply(const Mat4& modelView);
    /// The program current and its built-in uniforms only.
    void applyGLProgram(const Mat4& modelView);
    /// Applies the enabled attribute values; with `enable`, first enables exactly their arrays.
    void applyAttributes(bool enable = true);
    void applyUniforms();

    // Values.

    /// The value of the named user uniform; null for any other name.
    UniformValue* getUniformValue(const std::string& name);
    /// Nothing for a name that is not a user uniform of the program.
    void setUniformVec4(const std::string& name, const Vec4& value);
    /// Nothing for a name that is not a user uniform of the program.
    void setUniformCallback(const std::string& name, const UniformValue::Callback& callback);

    /// How many user uniforms the program has, each with its value here.
    ssize_t getUniformCount() const { return static_cast<ssize_t>(uniforms_.size()); }
    /// Bit i is set when the attribute at location i has an enabled value.
    std::uint32_t getVertexAttribsFlags() const { return vertexAttribsFlags_; }
    GLProgram* getGLProgram() const { return program_; }

private:
    /// Points every value at the program's current records; runs once, before the first use.
    void updateUniformsAndAttributes();

    bool valuesDirty_ = true;
    std::unordered_map<std::string, GLint> uniformsByName_;
    std::unordered_map<GLint, UniformValue> uniforms_;  // by location
    std::unordered_map<std::string, VertexAttribValue> attributes_;
    std::uint32_t vertexAttribsFlags_ = 0;
    GLProgram* program_ = nullptr;  // retained
};

} // namespace engine
