/*
 * Checks what a UniformValue sends to GL when it is applied, by recording GL calls in a GLCallLog
 * and comparing them with expected call strings. The fixture links one program holding a uniform
 * of each kind, makes it current, and wraps named uniforms with valueOf; TearDown then requires
 * that no GL error was left behind. The tests cover the default send for each type, sending again
 * only after a change, and how a callback and a plain value replace each other.
 */
#include "engine/rendering/UniformValue.h"

#include "engine/rendering/GLProgram.h"
#include "tests/engine/rendering/GLProgramFixtures.h"
#include "tests/support/GLCallLog.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace gl = engine::gl;
using engine::GLProgram;
using engine::UniformValue;
using engine::Vec4;
using testsupport::GLCallLog;
using Calls = std::vector<std::string>;

// One user uniform of each type a value knows how to send, and one (mat3) it does not.
const char* const kVertex = R"(
attribute vec4 a_position;
uniform mat4 u_mat4;
uniform mat3 u_mat3;
uniform float u_float;
void main() {
    gl_Position = u_mat4 * a_position * u_float + vec4(u_mat3 * a_position.xyz, 0.0);
}
)";
// Every uniform takes part in the output, so the linker keeps it active and getUniform can find
// it.
const char* const kFragment = R"(
uniform int u_int;
uniform vec2 u_vec2;
uniform vec3 u_vec3;
uniform vec4 u_vec4;
uniform sampler2D u_sampler;
void main() {
    gl_FragColor = texture2D(u_sampler, u_vec2) * float(u_int) + vec4(u_vec3, 1.0) + u_vec4;
}
)";

class UniformValueTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        program_ = programtest::buildProgram(kVertex, kFragment);
        ASSERT_NE(program_, nullptr);
        // glUniform calls act on the program in use, so it is made current once before any value
        // is applied.
        program_->use();
    }
    // Any GL error raised by a test's sends is still pending here and fails that test.
    void TearDown() override { EXPECT_EQ(gl::glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

    // A missing uniform is reported with its name but still wrapped, so the test goes on to its
    // own checks.
    UniformValue valueOf(const char* name) {
        engine::Uniform* uniform = program_->getUniform(name);
        EXPECT_NE(uniform, nullptr) << name;
        return UniformValue(uniform, program_.get());
    }
    GLint location(const char* name) const { return program_->getUniformLocation(name); }

    programtest::Owned<GLProgram> program_;
};

// Which unit is active before is not this test's business.
Calls withoutActiveTexture(Calls calls) {
    // rfind with start 0 only matches at the front, so only calls that begin with glActiveTexture
    // are dropped.
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [](const std::string& call) { return call.rfind("glActiveTexture(", 0) == 0; }),
                calls.end());
    return calls;
}

TEST_F(UniformValueTest, APlainValueIsSentAsTheUniformsTypeNeeds) {
    const GLfloat* anyMatrix = engine::Mat4::IDENTITY.m;  // the log writes pointers as "ptr"
    struct Case {
        const char* name;
        Calls expected;
    };
    // A fresh value holds zeros, so every send carries zero arguments; u_mat3 has no send and
    // expects an empty log.
    const Case cases[] = {
        {"u_int", {GLCallLog::call("glUniform1i", location("u_int"), 0)}},
        {"u_float", {GLCallLog::call("glUniform1f", location("u_float"), 0.0f)}},
        {"u_vec2", {GLCallLog::call("glUniform2f", location("u_vec2"), 0.0f, 0.0f)}},
        {"u_vec3", {GLCallLog::call("glUniform3f", location("u_vec3"), 0.0f, 0.0f, 0.0f)}},
        {"u_vec4", {GLCallLog::call("glUniform4f", location("u_vec4"), 0.0f, 0.0f, 0.0f, 0.0f)}},
        {"u_mat4", {GLCallLog::call("glUniformMatrix4fv", location("u_mat4"), 1, GL_FALSE, anyMatrix)}},
        // A sampler names its unit and binds its texture there (both 0 until set).
        {"u_sampler", {GLCallLog::call("glUniform1i", location("u_sampler"), 0),
                       GLCallLog::call("glBindTexture", GL_TEXTURE_2D, 0)}},
        {"u_mat3", {}},
    };
    for (const Case& c : cases) {
        UniformValue value = valueOf(c.name);
        // Each case gets its own log, made just before apply, so it holds that case's calls alone.
        GLCallLog log;
        value.apply();
        EXPECT_EQ(withoutActiveTexture(log.calls()), c.expected) << c.name;
    }
}

TEST_F(UniformValueTest, AVec4IsSentOnceUntilItChanges) {
    UniformValue value = valueOf("u_vec4");
    const GLint vec4 = location("u_vec4");
    GLCallLog log;
    value.setVec4(Vec4(0.25f, 0.5f, 0.75f, 1.0f));
    value.apply();
    // The repeat with an unchanged value adds no call: three applies, two expected sends.
    value.apply();
    value.setVec4(Vec4(1.0f, 0.5f, 0.75f, 1.0f));
    value.apply();
    EXPECT_EQ(log.calls(), (Calls{GLCallLog::call("glUniform4f", vec4, 0.25f, 0.5f, 0.75f, 1.0f),
                                  GLCallLog::call("glUniform4f", vec4, 1.0f, 0.5f, 0.75f, 1.0f)}));
}

TEST_F(UniformValueTest, ACallbackSendsInsteadOfTheValueUntilAValueIsSet) {
    UniformValue value = valueOf("u_vec4");
    std::vector<std::pair<GLProgram*, engine::Uniform*>> received;
    // The callback is handed the program and the uniform and does the sending itself, here with 9,
    // 8, 7, 6.
    value.setCallback([&](GLProgram* program, engine::Uniform* uniform) {
        received.emplace_back(program, uniform);
        program->setUniformLocationWith4f(uniform->location, 9, 8, 7, 6);
    });
    const GLint vec4 = location("u_vec4");
    GLCallLog log;
    value.apply();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, program_.get());
    EXPECT_EQ(received[0].second, program_->getUniform("u_vec4"));

    // Setting a value drops the callback: received stays at one and the next apply sends 1, 2, 3,
    // 4.
    value.setVec4(Vec4(1, 2, 3, 4));
    value.apply();
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(log.calls(), (Calls{GLCallLog::call("glUniform4f", vec4, 9.0f, 8.0f, 7.0f, 6.0f),
                                  GLCallLog::call("glUniform4f", vec4, 1.0f, 2.0f, 3.0f, 4.0f)}));
}

TEST_F(UniformValueTest, AnEmptyCallbackSendsNothing) {
    UniformValue value = valueOf("u_vec4");
    value.setVec4(Vec4(1, 2, 3, 4));
    // An empty callback set after a value replaces it, so apply neither calls anything nor falls
    // back to the value.
    value.setCallback(UniformValue::Callback());
    GLCallLog log;
    EXPECT_NO_THROW(value.apply());
    EXPECT_TRUE(log.calls().empty());
}

} // namespace
