/*
 * Tests GLProgram on its own, using small shaders written here. It checks compile failure, the
 * attribute and uniform tables read at link time, and which built-in matrices, time and random
 * values setUniformsForBuiltins sends and when. It also checks the per-location value cache behind
 * the uniform setters. Programs come from buildProgram, which runs initWithByteArrays, link and
 * updateUniforms in that order; Owned releases them. The shader sources use the EN_ names without
 * declaring them and are still expected to compile, so GLProgram must supply those declarations.
 */
#include "engine/rendering/GLProgram.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Mat4.h"
#include "tests/engine/rendering/GLProgramFixtures.h"
#include "tests/support/GLCallLog.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace gl = engine::gl;
using engine::GLProgram;
using engine::Mat4;
using programtest::buildProgram;
using testsupport::GLCallLog;

// Uses only the MVP matrix and the first sampler of the built-in uniforms.
const char* const kTextureVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = EN_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";
// Only elements 0 and 2 of u_colors are read, and the uniform is still expected to report size 3.
const char* const kTextureFragment = R"(
varying vec2 v_texCoord;
varying vec4 v_color;
uniform vec4 u_colors[3];
void main() {
    gl_FragColor = texture2D(EN_Texture0, v_texCoord) * v_color * (u_colors[0] + u_colors[2]);
}
)";

class GLProgramTest : public testsupport::GLTest {
protected:
    // Each test must leave no GL error pending.
    void TearDown() override { EXPECT_EQ(gl::glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }
};

TEST_F(GLProgramTest, ASourceThatDoesNotCompileFailsBeforeAnythingIsAttached) {
    // The missing semicolon stops compilation. Each pairing puts it in one stage while the other
    // stage stays valid.
    const char* const broken = "void main() { gl_FragColor = vec4(1.0) }";
    for (const auto& [vertex, fragment] : {std::pair{broken, kTextureFragment}, std::pair{kTextureVertex, broken}}) {
        programtest::Owned<GLProgram> program(new GLProgram());
        GLCallLog log;
        EXPECT_FALSE(program->initWithByteArrays(vertex, fragment));
        EXPECT_EQ(log.count("glAttachShader"), 0);
    }
}

TEST_F(GLProgramTest, LinkingBindsThePredefinedLocationsAndReadsTheTables) {
    const auto program = buildProgram(kTextureVertex, kTextureFragment);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(programtest::linkStatus(*program), GL_TRUE);

    struct Expected {
        const char* name;
        GLint location;
        GLenum type;
    };
    // Attributes must land on the engine's fixed locations (position 0, colour 1, texture
    // coordinate 2), not wherever GL would place them. The table keeps the type GL reports and the
    // exact name.
    for (const Expected& expected : {Expected{"a_position", 0, GL_FLOAT_VEC4}, Expected{"a_color", 1, GL_FLOAT_VEC4},
                                     Expected{"a_texCoord", 2, GL_FLOAT_VEC2}}) {
        const engine::VertexAttrib* attribute = program->getVertexAttrib(expected.name);
        ASSERT_NE(attribute, nullptr) << expected.name;
        EXPECT_EQ(attribute->location, expected.location) << expected.name;
        EXPECT_EQ(attribute->type, expected.type) << expected.name;
        EXPECT_EQ(attribute->name, expected.name);
    }
    EXPECT_EQ(program->getVertexAttribs().size(), 3u);

    // An array is entered under its bare name; the engine's own uniforms are not user uniforms.
    ASSERT_EQ(program->getUserUniforms().size(), 1u);
    const engine::Uniform* colors = program->getUniform("u_colors");
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->size, 3);
    EXPECT_EQ(colors->type, static_cast<GLenum>(GL_FLOAT_VEC4));
    // The table's location for the array is the one GL gives its bare name, that is element 0. An
    // element name such as u_colors[0] is not a key.
    EXPECT_EQ(colors->location, program->getUniformLocation("u_colors"));
    EXPECT_EQ(program->getUniform("u_colors[0]"), nullptr);
    EXPECT_EQ(program->getUniform("EN_MVPMatrix"), nullptr);
    // EN_MVPMatrix is used by the vertex shader, so it has a location though no table entry.
    // EN_PMatrix is unused, so GL treats it as inactive and reports -1.
    EXPECT_NE(program->getUniformLocation("EN_MVPMatrix"), -1);
    EXPECT_EQ(program->getUniformLocation("EN_PMatrix"), -1);

    // The shader objects are gone once linked.
    char expected[128];
    // The expected text follows the description's format: the object's address as at least eight
    // hex digits, then the GL program handle.
    std::snprintf(expected, sizeof expected, "<GLProgram = %08zX | Program = %i, VertexShader = 0, FragmentShader = 0>",
                  reinterpret_cast<size_t>(program.get()), static_cast<int>(program->getProgram()));
    EXPECT_EQ(program->getDescription(), expected);
}

TEST_F(GLProgramTest, BuiltinsSendOnlyWhatTheProgramUsesAndOnlyWhenItChanged) {
    programtest::Owned<GLProgram> program(new GLProgram());
    // The log starts before init, so its last entry is the last call made by updateUniforms.
    GLCallLog log;
    ASSERT_TRUE(program->initWithByteArrays(kTextureVertex, kTextureFragment));
    program->link();
    program->updateUniforms();
    const std::string lastCall = log.calls().back();
    // The sampler is pointed at unit 0 once, when the uniforms are looked up.
    EXPECT_EQ(lastCall, GLCallLog::call("glUniform1i", program->getUniformLocation("EN_Texture0"), 0));
    // Only one glUniform1i is made: EN_Texture0 is the one built-in sampler these shaders use.
    EXPECT_EQ(log.count("glUniform1i"), 1);

    Mat4 modelView;
    modelView.translate(0.25f, 0.5f, 0.0f);
    const GLint mvpLocation = program->getUniformLocation("EN_MVPMatrix");
    log.clear();
    program->setUniformsForBuiltins(modelView);
    // The MVP matrix is the only built-in matrix active in these shaders, so exactly one matrix
    // upload is sent.
    EXPECT_EQ(log.calls(),
              std::vector<std::string>{GLCallLog::call("glUniformMatrix4fv", mvpLocation, 1, GL_FALSE, modelView.m)});
    // The same matrix again is skipped and the log stays at one call. Moving it by (1, 0, 0)
    // changes the data, which causes a second upload.
    program->setUniformsForBuiltins(modelView);
    EXPECT_EQ(log.calls().size(), 1u);
    modelView.translate(1.0f, 0.0f, 0.0f);
    program->setUniformsForBuiltins(modelView);
    EXPECT_EQ(log.count("glUniformMatrix4fv"), 2);
}

TEST_F(GLProgramTest, CachedSettersSkipARepeatedValueAndAnUnknownLocation) {
    const auto program = buildProgram(kTextureVertex, kTextureFragment);
    ASSERT_NE(program, nullptr);
    program->use();
    const GLint colors = program->getUniformLocation("u_colors");
    GLCallLog log;

    // Each setter compares with the last value sent to its location. The repeat is skipped, a
    // changed last component is sent, and location -1 is ignored without any GL call.
    program->setUniformLocationWith4f(colors, 1, 2, 3, 4);
    program->setUniformLocationWith4f(colors, 1, 2, 3, 4);
    EXPECT_EQ(log.count("glUniform4f"), 1);
    program->setUniformLocationWith4f(colors, 1, 2, 3, 5);
    EXPECT_EQ(log.count("glUniform4f"), 2);
    program->setUniformLocationWith4f(-1, 9, 9, 9, 9);
    EXPECT_EQ(log.count("glUniform4f"), 2);

    // The array version shares the location's cache: the first element is already (1, 2, 3, 5).
    const GLfloat three[] = {1, 2, 3, 5, 0, 0, 0, 0, 6, 7, 8, 9};
    // The 12 floats are longer than the 16 bytes cached from the 4f calls, so they are sent
    // although the first four match. The identical repeat then matches all 48 cached bytes and is
    // skipped.
    program->setUniformLocationWith4fv(colors, three, 3);
    program->setUniformLocationWith4fv(colors, three, 3);
    EXPECT_EQ(log.count("glUniform4fv"), 1);

    GLfloat sent[4] = {};
    // Reading element 2 back shows that the whole array reached GL, not just the first vec4.
    gl::glGetUniformfv(program->getProgram(), program->getUniformLocation("u_colors[2]"), sent);
    EXPECT_EQ(sent[0], 6.0f);
    EXPECT_EQ(sent[3], 9.0f);
}

TEST_F(GLProgramTest, ValueCacheComparesOnlyTheNewBytesAndKeepsALongerValue) {
    const auto program = buildProgram(kTextureVertex, kTextureFragment);
    ASSERT_NE(program, nullptr);
    const GLint location = 7;  // the cache is keyed by location alone; GL is not called
    const float one = 1.0f;
    const float three = 3.0f;
    const float oneTwo[] = {1.0f, 2.0f};
    const float threeTwo[] = {3.0f, 2.0f};
    const float threeTwoOne[] = {3.0f, 2.0f, 1.0f};

    struct Step {
        const void* data;
        unsigned int bytes;
        bool mustSend;
    };
    const Step steps[] = {
        {oneTwo, 8, true},     // first value at the location
        {oneTwo, 8, false},    // unchanged
        {&one, 4, false},      // the start of the stored value
        {&three, 4, true},     // changed: the stored copy becomes (3, 2) and keeps 8 bytes
        {threeTwo, 8, false},  // so the longer value is unchanged
        {threeTwoOne, 12, true},  // longer than stored
    };
    // updateUniformLocation returns true when the caller must send. It compares only as many bytes
    // as it is given, copies them over the start of the stored value, and grows the stored copy
    // when the new value is longer.
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(program->updateUniformLocation(location, steps[i].data, steps[i].bytes), steps[i].mustSend)
            << "step " << i;
    }
    // Location -1 never needs sending.
    EXPECT_FALSE(program->updateUniformLocation(-1, oneTwo, 8));
}

TEST_F(GLProgramTest, BuiltinMatricesComeFromTheDirectorAndTheModelView) {
    const char* const vertex = R"(
attribute vec4 a_position;
attribute vec3 a_normal;
varying vec4 v_color;
void main() {
    gl_Position = EN_PMatrix * EN_MVMatrix * a_position + EN_MVPMatrix * a_position;
    v_color = vec4(EN_NormalMatrix * a_normal, 1.0) + EN_Time + EN_SinTime + EN_CosTime + EN_Random01;
}
)";
    const char* const fragment = "varying vec4 v_color; void main() { gl_FragColor = v_color; }";
    const auto program = buildProgram(vertex, fragment);
    ASSERT_NE(program, nullptr);
    engine::Director* director = engine::Director::getInstance();
    Mat4 projection;
    Mat4::createOrthographicOffCenter(0, 256, 0, 192, -1, 1, &projection);
    director->loadMatrix(engine::Director::MatrixStackType::PROJECTION, projection);
    const Mat4 modelView(2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1);  // scale (2, 4), then move

    program->use();
    program->setUniformsForBuiltins(modelView);

    // The 16 slots start at -1 so that a short read shows. The first count values are kept: 16 for
    // a 4×4 matrix, 9 for the 3×3 normal matrix, 4 for a vec4.
    const auto read = [&](const char* name, int count) {
        std::vector<GLfloat> values(16, -1.0f);
        gl::glGetUniformfv(program->getProgram(), program->getUniformLocation(name), values.data());
        values.resize(count);
        return values;
    };
    // The MVP uniform must equal projection × modelView as computed here with the same Mat4
    // product.
    const Mat4 mvp = projection * modelView;
    EXPECT_EQ(read("EN_PMatrix", 16), std::vector<GLfloat>(projection.m, projection.m + 16));
    EXPECT_EQ(read("EN_MVMatrix", 16), std::vector<GLfloat>(modelView.m, modelView.m + 16));
    EXPECT_EQ(read("EN_MVPMatrix", 16), std::vector<GLfloat>(mvp.m, mvp.m + 16));
    // Normals undo the scale and ignore the move.
    EXPECT_EQ(read("EN_NormalMatrix", 9), (std::vector<GLfloat>{0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 1}));
    // No frame has run yet: time 0, whose cosine is 1.
    EXPECT_EQ(read("EN_Time", 4), (std::vector<GLfloat>{0, 0, 0, 0}));
    EXPECT_EQ(read("EN_CosTime", 4), (std::vector<GLfloat>{0, 0, 0, 1}));
    // EN_Random01 changes between calls, so it is only checked to lie in [0, 1).
    for (GLfloat random : read("EN_Random01", 4)) {
        EXPECT_GE(random, 0.0f);
        EXPECT_LT(random, 1.0f);
    }
}

} // namespace
