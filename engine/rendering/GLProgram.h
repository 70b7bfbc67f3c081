#pragma once
// GLProgram: one linked shader program with what drawing needs to feed it: the locations of the
// built-in "EN_" uniforms, the tables of its active attributes and user uniforms, and a cache
// that skips glUniform calls repeating the value last sent.

#include "engine/foundation/Mat4.h"
#include "engine/foundation/Ref.h"
#include "engine/rendering/GLCalls.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Director;

/// An active user uniform of a linked program, as GL reports it. An array is stored under its
/// name without the brackets; `size` is its length (1 for a plain uniform).
struct Uniform {
    GLint location = -1;
    GLint size = 0;
    GLenum type = 0;
    std::string name;
};

/// An active vertex attribute of a linked program, as GL reports it.
struct VertexAttrib {
    GLint location = -1;
    GLint size = 0;
    GLenum type = 0;
    std::string name;
};

/// Created only by the program cache (or a test): construct, `initWithByteArrays`, optionally
/// `bindAttribLocation`, `link`, `updateUniforms`; from then on only the value cache changes.
/// Every source is compiled with a precision line and the declarations of the built-in uniforms
/// in front of it, so sources use EN_MVPMatrix, EN_Texture0 and the rest without declaring them.
/// Main thread only, with the GL context current.
class GLProgram : public Ref {
public:
    /// Slots of the built-in uniforms, in the order their locations are looked up.
    enum BuiltinUniform {
        UNIFORM_AMBIENT_COLOR,
        UNIFORM_P_MATRIX,
        UNIFORM_MV_MATRIX,
        UNIFORM_MVP_MATRIX,
        UNIFORM_NORMAL_MATRIX,
        UNIFORM_TIME,
        UNIFORM_SIN_TIME,
        UNIFORM_COS_TIME,
        UNIFORM_RANDOM01,
        UNIFORM_SAMPLER0,
        UNIFORM_SAMPLER1,
        UNIFORM_SAMPLER2,
        UNIFORM_SAMPLER3,
        UNIFORM_COUNT,
    };

    /// The locations every program's attributes are bound to before linking, so that vertex
    /// data can be laid out once for all programs. Bit (1 << location) of an attribute mask
    /// stands for the location: 7 is position, colour and texture coordinate.
    enum VertexAttribLocation : GLuint {
        ATTRIB_POSITION = 0,
        ATTRIB_COLOR = 1,
        ATTRIB_TEX_COORD = 2,
        ATTRIB_TEX_COORD1 = 3,
        ATTRIB_TEX_COORD2 = 4,
        ATTRIB_TEX_COORD3 = 5,
        ATTRIB_NORMAL = 6,
        ATTRIB_COUNT = 7,
    };

    /// Names of the built-in uniforms and attributes, indexed by the enums above.
    static const char* const BUILTIN_UNIFORM_NAMES[UNIFORM_COUNT];
    static const char* const ATTRIB_NAMES[ATTRIB_COUNT];

    // Building.

    GLProgram();
    ~GLProgram() override;

    /// Creates the GL program and compiles both sources; false at the first source that fails
    /// (logged with GL's message), before anything is attached. A null source means no shader
    /// for that stage. Clears the value cache.
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);
    /// Binds an extra attribute name to a location; call it between init and `link`.
    void bindAttribLocation(const std::string& attributeName, GLuint index);
    /// Binds the predefined attribute locations, links, reads the attribute and uniform tables
    /// and deletes the shader objects. A failed link is logged; the tables then come out empty
    /// and every location -1, so the program draws nothing but nothing fails. Returns true.
    bool link();
    /// Looks up the built-in uniforms, notes which ones the program uses, makes the program
    /// current and points its samplers EN_Texture0..3 at texture units 0..3.
    void updateUniforms();

    // Using.

    /// Makes the program current (through the GL state cache).
    void use();
    GLuint getProgram() const { return program_; }

    // Tables, valid after `link`.

    /// Null for a name that is not an active attribute.
    VertexAttrib* getVertexAttrib(const std::string& name);
    /// Null for a name that is not an active user uniform; "EN_" names never are.
    Uniform* getUniform(const std::string& name);
    const std::unordered_map<std::string, VertexAttrib>& getVertexAttribs() const { return vertexAttribs_; }
    const std::unordered_map<std::string, Uniform>& getUserUniforms() const { return userUniforms_; }
    /// glGetUniformLocation on this program: -1 for a name it does not use.
    GLint getUniformLocation(const char* name) const;
    GLint getUniformLocation(const std::string& name) const { return getUniformLocation(name.c_str()); }

    // Uniform values. Each setter sends only when the bytes differ from those last sent to the
    // location, and ignores location -1.

    /// Whether `bytes` bytes of `data` must be sent to the location; records them when so.
    bool updateUniformLocation(GLint location, const void* data, unsigned int bytes);
    void setUniformLocationWith1i(GLint location, GLint value);
    void setUniformLocationWith1f(GLint location, GLfloat value);
    void setUniformLocationWith2f(GLint location, GLfloat value1, GLfloat value2);
    void setUniformLocationWith3f(GLint location, GLfloat value1, GLfloat value2, GLfloat value3);
    void setUniformLocationWith4f(GLint location, GLfloat value1, GLfloat value2, GLfloat value3, GLfloat value4);
    void setUniformLocationWith1fv(GLint location, const GLfloat* floats, unsigned int count);
    void setUniformLocationWith3fv(GLint location, const GLfloat* floats, unsigned int count);
    void setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int count);
    /// `count` 3 x 3 matrices, column-major, not transposed.
    void setUniformLocationWithMatrix3fv(GLint location, const GLfloat* matrices, unsigned int count);
    /// `count` 4 x 4 matrices, column-major, not transposed.
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices, unsigned int count);

    /// Sends the built-in uniforms this program uses: the director's projection, the model-view
    /// given, their product and the normal matrix, time from the director's frame count, random
    /// values. Call it with the program current.
    void setUniformsForBuiltins(const Mat4& modelView);
    /// The same with the top of the director's model-view stack.
    void setUniformsForBuiltins();

    virtual std::string getDescription() const;

private:
    // Which built-in uniforms the program uses, one bit each.
    enum UsesFlag : std::uint8_t {
        USES_TIME = 1 << 0,
        USES_NORMAL = 1 << 1,
        USES_MVP = 1 << 2,
        USES_MV = 1 << 3,
        USES_P = 1 << 4,
        USES_RANDOM = 1 << 5,
    };

    /// Compiles the non-null source with the precision line and the built-in block in front;
    /// the shader name is stored in `shader` even when compiling fails.
    bool compileShader(GLuint* shader, GLenum type, const char* source);
    void bindPredefinedVertexAttribs();
    void parseVertexAttribs();
    void parseUniforms();
    void deleteShaders();

    GLuint program_ = 0;
    GLuint vertexShader_ = 0;    // 0 after linking
    GLuint fragmentShader_ = 0;  // 0 after linking
    GLint builtinUniforms_[UNIFORM_COUNT] = {};
    std::uint8_t usesFlags_ = 0;
    std::unordered_map<std::string, Uniform> userUniforms_;
    std::unordered_map<std::string, VertexAttrib> vertexAttribs_;
    std::unordered_map<GLint, std::vector<unsigned char>> uniformValueCache_;  // last bytes sent
    Director* director_ = nullptr;  // not retained: it outlives every program
};

} // namespace engine
