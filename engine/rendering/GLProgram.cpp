/*
 * Builds a GL program from source text and holds what drawing needs to feed it. Each source is
 * compiled with a precision line and the built-in uniform declarations in front. Linking binds the
 * fixed attribute locations, reads the active attribute and user uniform tables and frees the
 * shader objects. updateUniforms then stores the built-in uniform locations, records which ones
 * are used and assigns the sampler units. The steps must run in that order with the context
 * current, since each reads the program object the previous one left.
 */
#include "engine/rendering/GLProgram.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/rendering/GLCheck.h"
#include "engine/rendering/GLStateCache.h"

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Vertex positions need full precision; colours and texture lookups do with medium.
constexpr const char* kVertexPrecision = "precision highp float;\n precision highp int;\n";
constexpr const char* kFragmentPrecision = "precision mediump float;\n precision mediump int;\n";

// Declared in front of every source so that any program may use them; GL reports only those a
// program really uses as active, so the others cost nothing.
constexpr const char* kBuiltinUniformBlock =
    "uniform mat4 EN_PMatrix;\n"
    "uniform mat4 EN_MVMatrix;\n"
    "uniform mat4 EN_MVPMatrix;\n"
    "uniform mat3 EN_NormalMatrix;\n"
    "uniform vec4 EN_Time;\n"
    "uniform vec4 EN_SinTime;\n"
    "uniform vec4 EN_CosTime;\n"
    "uniform vec4 EN_Random01;\n"
    "uniform sampler2D EN_Texture0;\n"
    "uniform sampler2D EN_Texture1;\n"
    "uniform sampler2D EN_Texture2;\n"
    "uniform sampler2D EN_Texture3;\n"
    "//ENGINE INCLUDES END\n\n";

// Uniforms with this prefix are the engine's own, fed by setUniformsForBuiltins, never user uniforms.
constexpr const char* kBuiltinPrefix = "EN_";

// GL's message on a shader (glGetShaderiv, glGetShaderInfoLog) or a program (the program pair).
std::string infoLog(GLuint object, PFNGLGETSHADERIVPROC getParameter, PFNGLGETSHADERINFOLOGPROC getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    if (length < 1) {
        return std::string();
    }
    // GL's length counts the terminating null, so a 12-character message reports 13; the buffer
    // holds it all and the resize below trims to the text before the first null.
    std::string text(static_cast<size_t>(length), '\0');
    getLog(object, length, nullptr, text.data());
    text.resize(std::strlen(text.c_str()));
    return text;
}

} // namespace

// Indexed by BuiltinUniform. EN_AmbientColor is not in the block put in front of the sources, so
// it has a location only in a source that declares it itself.
const char* const GLProgram::BUILTIN_UNIFORM_NAMES[UNIFORM_COUNT] = {
    "EN_AmbientColor", "EN_PMatrix",  "EN_MVMatrix", "EN_MVPMatrix", "EN_NormalMatrix",
    "EN_Time",         "EN_SinTime",  "EN_CosTime",  "EN_Random01",  "EN_Texture0",
    "EN_Texture1",     "EN_Texture2", "EN_Texture3",
};

// Entry i is the location the attribute is bound to before linking; for example a_texCoord goes to
// 2.
const char* const GLProgram::ATTRIB_NAMES[ATTRIB_COUNT] = {
    "a_position", "a_color", "a_texCoord", "a_texCoord1", "a_texCoord2", "a_texCoord3", "a_normal",
};

GLProgram::GLProgram() : director_(Director::getInstance()) {}

GLProgram::~GLProgram() {
    deleteShaders();
    if (program_ != 0) {
        GL::deleteProgram(program_);
    }
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    // The program is created before either shader compiles, so a false return still leaves
    // program_ set for the destructor to delete.
    EN_GL_CHECK(program_ = gl::glCreateProgram());
    vertexShader_ = 0;
    fragmentShader_ = 0;
    if (vertexSource != nullptr && !compileShader(&vertexShader_, GL_VERTEX_SHADER, vertexSource)) {
        return false;
    }
    if (fragmentSource != nullptr && !compileShader(&fragmentShader_, GL_FRAGMENT_SHADER, fragmentSource)) {
        return false;
    }
    if (vertexShader_ != 0) {
        EN_GL_CHECK(gl::glAttachShader(program_, vertexShader_));
    }
    if (fragmentShader_ != 0) {
        EN_GL_CHECK(gl::glAttachShader(program_, fragmentShader_));
    }
    // Locations belong to this program object, so bytes recorded under them for an earlier one
    // must not suppress the first sends.
    uniformValueCache_.clear();
    return true;
}

bool GLProgram::compileShader(GLuint* shader, GLenum type, const char* source) {
    // Three strings are passed with null lengths, so GL reads each to its terminating null and
    // joins them: precision line, then built-in declarations, then the caller's source.
    const GLchar* sources[] = {
        type == GL_VERTEX_SHADER ? kVertexPrecision : kFragmentPrecision,
        kBuiltinUniformBlock,
        source,
    };
    EN_GL_CHECK(*shader = gl::glCreateShader(type));
    EN_GL_CHECK(gl::glShaderSource(*shader, 3, sources, nullptr));
    EN_GL_CHECK(gl::glCompileShader(*shader));
    GLint status = 0;
    // Read directly rather than through EN_GL_CHECK, because a failed compile sets this status
    // rather than a GL error.
    gl::glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) {
        const std::string message = infoLog(*shader, gl::glGetShaderiv, gl::glGetShaderInfoLog);
        logError("GLProgram: the %s shader of program %u does not compile: %s",
                 type == GL_VERTEX_SHADER ? "vertex" : "fragment", program_, message.c_str());
        return false;
    }
    return true;
}

void GLProgram::bindAttribLocation(const std::string& attributeName, GLuint index) {
    EN_GL_CHECK(gl::glBindAttribLocation(program_, index, attributeName.c_str()));
}

void GLProgram::bindPredefinedVertexAttribs() {
    // Each binding takes effect at the next link; a name the sources do not declare is ignored by
    // GL.
    for (GLuint location = 0; location < ATTRIB_COUNT; ++location) {
        bindAttribLocation(ATTRIB_NAMES[location], location);
    }
}

bool GLProgram::link() {
    bindPredefinedVertexAttribs();
    EN_GL_CHECK(gl::glLinkProgram(program_));
    GLint status = 0;
    gl::glGetProgramiv(program_, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        const std::string message = infoLog(program_, gl::glGetProgramiv, gl::glGetProgramInfoLog);
        logError("GLProgram: program %u does not link: %s", program_, message.c_str());
    }
    parseVertexAttribs();
    parseUniforms();
    // Deleting the shader objects once linking has run does not affect the linked program.
    deleteShaders();
    return true;
}

void GLProgram::deleteShaders() {
    if (vertexShader_ != 0) {
        gl::glDeleteShader(vertexShader_);
        vertexShader_ = 0;
    }
    if (fragmentShader_ != 0) {
        gl::glDeleteShader(fragmentShader_);
        fragmentShader_ = 0;
    }
}

void GLProgram::parseVertexAttribs() {
    vertexAttribs_.clear();
    GLint activeCount = 0;
    gl::glGetProgramiv(program_, GL_ACTIVE_ATTRIBUTES, &activeCount);
    if (activeCount < 1) {
        return;
    }
    GLint maxLength = 0;
    gl::glGetProgramiv(program_, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &maxLength);
    if (maxLength < 1) {
        return;
    }
    // One byte beyond GL's maximum name length guarantees room for a terminator, which the write
    // at index maxLength below sets even if GL fills the buffer.
    std::vector<GLchar> name(static_cast<size_t>(maxLength) + 1, '\0');
    for (GLint i = 0; i < activeCount; ++i) {
        VertexAttrib attribute;
        gl::glGetActiveAttrib(program_, static_cast<GLuint>(i), maxLength, nullptr, &attribute.size,
                              &attribute.type, name.data());
        name[static_cast<size_t>(maxLength)] = '\0';
        attribute.name = name.data();
        // The location is asked again by name because glGetActiveAttrib does not return it; for
        // predefined names it equals the index bound before linking.
        attribute.location = gl::glGetAttribLocation(program_, name.data());
        vertexAttribs_[attribute.name] = attribute;
    }
}

void GLProgram::parseUniforms() {
    userUniforms_.clear();
    GLint activeCount = 0;
    gl::glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &activeCount);
    GLint maxLength = 0;
    gl::glGetProgramiv(program_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    if (activeCount < 1 || maxLength < 1) {
        return;
    }
    std::vector<GLchar> name(static_cast<size_t>(maxLength) + 1, '\0');
    for (GLint i = 0; i < activeCount; ++i) {
        Uniform uniform;
        gl::glGetActiveUniform(program_, static_cast<GLuint>(i), maxLength, nullptr, &uniform.size, &uniform.type,
                               name.data());
        name[static_cast<size_t>(maxLength)] = '\0';
        uniform.name = name.data();
        // Names starting "EN_" are skipped, so the built-ins are reached only through
        // builtinUniforms_ and getUniform never returns them.
        if (uniform.name.compare(0, std::strlen(kBuiltinPrefix), kBuiltinPrefix) == 0) {
            continue;
        }
        // GL names an array by its first element ("u_lights[0]"); callers use the bare name.
        const size_t bracket = uniform.name.rfind('[');
        if (bracket != std::string::npos) {
            uniform.name.erase(bracket);
        }
        // The bare name resolves to the array's first element, so "u_lights" gets the same
        // location as "u_lights[0]", while size keeps the array length.
        uniform.location = gl::glGetUniformLocation(program_, uniform.name.c_str());
        userUniforms_[uniform.name] = uniform;
    }
}

void GLProgram::updateUniforms() {
    for (int slot = 0; slot < UNIFORM_COUNT; ++slot) {
        // glGetUniformLocation gives -1 for a name the program does not use, which the checks
        // below read as unused.
        builtinUniforms_[slot] = gl::glGetUniformLocation(program_, BUILTIN_UNIFORM_NAMES[slot]);
    }
    usesFlags_ = 0;
    if (builtinUniforms_[UNIFORM_P_MATRIX] != -1) {
        usesFlags_ |= USES_P;
    }
    if (builtinUniforms_[UNIFORM_MV_MATRIX] != -1) {
        usesFlags_ |= USES_MV;
    }
    if (builtinUniforms_[UNIFORM_MVP_MATRIX] != -1) {
        usesFlags_ |= USES_MVP;
    }
    if (builtinUniforms_[UNIFORM_NORMAL_MATRIX] != -1) {
        usesFlags_ |= USES_NORMAL;
    }
    if (builtinUniforms_[UNIFORM_TIME] != -1 || builtinUniforms_[UNIFORM_SIN_TIME] != -1 ||
        builtinUniforms_[UNIFORM_COS_TIME] != -1) {
        usesFlags_ |= USES_TIME;
    }
    if (builtinUniforms_[UNIFORM_RANDOM01] != -1) {
        usesFlags_ |= USES_RANDOM;
    }

    // glUniform writes to the current program, so the program is made current before the samplers
    // are set.
    use();
    // Sampler n reads texture unit n: EN_Texture2, if used, gets the value 2. The send goes
    // through the value cache that initWithByteArrays cleared.
    for (GLint unit = 0; unit < 4; ++unit) {
        const GLint location = builtinUniforms_[UNIFORM_SAMPLER0 + unit];
        if (location != -1) {
            setUniformLocationWith1i(location, unit);
        }
    }
}

void GLProgram::use() {
    GL::useProgram(program_);
}

VertexAttrib* GLProgram::getVertexAttrib(const std::string& name) {
    const auto it = vertexAttribs_.find(name);
    // The pointer points into the map and stays valid until the next link clears the table.
    return it == vertexAttribs_.end() ? nullptr : &it->second;
}

Uniform* GLProgram::getUniform(const std::string& name) {
    const auto it = userUniforms_.find(name);
    return it == userUniforms_.end() ? nullptr : &it->second;
}

GLint GLProgram::getUniformLocation(const char* name) const {
    return gl::glGetUniformLocation(program_, name);
}

std::string GLProgram::getDescription() const {
    char text[128];
    // The address is printed as hex padded to at least 8 digits; the 128-byte buffer truncates
    // longer text rather than overflowing.
    std::snprintf(text, sizeof text, "<GLProgram = %08zX | Program = %i, VertexShader = %i, FragmentShader = %i>",
                  reinterpret_cast<size_t>(this), static_cast<int>(program_), static_cast<int>(vertexShader_),
                  static_cast<int>(fragmentShader_));
    return text;
}

} // namespace engine
