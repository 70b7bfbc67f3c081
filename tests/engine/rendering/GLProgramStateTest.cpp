/*
 * Tests GLProgramState, the per-program set of user-uniform values and vertex-attribute values
 * handed out through the state cache. It covers sharing and ownership, which uniforms get a value,
 * that unknown names change nothing, that apply sends only what changed, that uniform callbacks
 * run on each apply, and how a VertexAttribValue feeds GL. TearDown destroys the state cache first
 * and then the program cache, and checks that no GL error is pending.
 */
#include "engine/rendering/GLProgramState.h"

#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLProgramCache.h"
#include "engine/rendering/GLProgramStateCache.h"
#include "engine/rendering/VertexAttribValue.h"
#include "tests/engine/rendering/GLProgramFixtures.h"
#include "tests/support/GLCallLog.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace gl = engine::gl;
using engine::GLProgram;
using engine::GLProgramState;
using engine::Mat4;
using engine::Vec4;
using programtest::expectPixel;
using testsupport::GLCallLog;
using Calls = std::vector<std::string>;

class GLProgramStateTest : public testsupport::GLTest {
protected:
    void TearDown() override {
        engine::GLProgramStateCache::destroyInstance();
        engine::GLProgramCache::destroyInstance();
        EXPECT_EQ(gl::glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
};

TEST_F(GLProgramStateTest, OneKeyGivesOneSharedStateOwnedByTheStateCache) {
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor_noMVP");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor_noMVP"), state);
    GLProgram* program = engine::GLProgramCache::getInstance()->getGLProgram("ShaderPositionTextureColor_noMVP");
    EXPECT_EQ(state->getGLProgram(), program);
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(program), state);
    // The state cache holds the only reference to the state; getOrCreate hands it out without
    // retaining it.
    EXPECT_EQ(state->getReferenceCount(), 1u);
    EXPECT_EQ(program->getReferenceCount(), 2u);  // the program cache and the state
    // An unknown program name gives no state at all rather than an empty one.
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName("NoSuchProgram"), nullptr);

    // A node that keeps the state keeps it past the cache.
    state->retain();
    // Thanks to the extra retain, destroying the state cache drops only the cache's reference and
    // the state survives with count 1. The release below frees the state, which returns its
    // reference to the program and leaves only the program cache's.
    engine::GLProgramStateCache::destroyInstance();
    EXPECT_EQ(state->getReferenceCount(), 1u);
    state->release();
    EXPECT_EQ(program->getReferenceCount(), 1u);
}

TEST_F(GLProgramStateTest, AStateHasAValueForEachUserUniformOnly) {
    struct Case {
        const char* key;
        ssize_t uniformCount;
        const char* uniform;  // one of them, or null
    };
    // uniformCount counts user uniforms only. The first program's uniforms are all engine
    // built-ins, so its count is 0. ShaderPosition_uColor has two, u_pointSize among them.
    const Case cases[] = {
        {"ShaderPositionTextureColor_noMVP", 0, nullptr},  // only built-in uniforms
        {"ShaderPositionTexture_uColor", 1, "u_color"},
        {"ShaderPosition_uColor", 2, "u_pointSize"},
        {"ShaderLabelOutline", 2, "u_effectColor"},
    };
    for (const Case& c : cases) {
        GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(c.key);
        ASSERT_NE(state, nullptr) << c.key;
        EXPECT_EQ(state->getUniformCount(), c.uniformCount) << c.key;
        if (c.uniform != nullptr) {
            EXPECT_NE(state->getUniformValue(c.uniform), nullptr) << c.key;
        }
        // A built-in uniform never gets a value, and a fresh state has no attribute value enabled
        // (flags 0).
        EXPECT_EQ(state->getUniformValue("EN_MVPMatrix"), nullptr) << c.key;
        EXPECT_EQ(state->getVertexAttribsFlags(), 0u) << c.key;
    }
}

TEST_F(GLProgramStateTest, AFreshStateAppliesNoAttributesAndUnknownNamesChangeNothing) {
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTexture_uColor");
    ASSERT_NE(state, nullptr);
    state->getGLProgram()->use();
    const GLint location = state->getGLProgram()->getUniformLocation("u_color");
    GLCallLog log;
    // No attribute value is enabled on a fresh state, so applying them, even with the argument
    // true, makes no GL call.
    state->applyAttributes(true);
    EXPECT_TRUE(log.calls().empty());

    // "u_colour" is not the program's uniform: the value stays zero.
    state->setUniformVec4("u_colour", Vec4(1, 1, 1, 1));
    state->setUniformCallback("u_colour", [](GLProgram*, engine::Uniform*) { FAIL() << "not the program's uniform"; });
    state->applyUniforms();
    // Only the real uniform u_color is sent, still holding its initial zero vector. The misspelled
    // name changed no value and installed no callback.
    EXPECT_EQ(log.calls(), Calls{GLCallLog::call("glUniform4f", location, 0.0f, 0.0f, 0.0f, 0.0f)});
}

// A colour set on the state reaches the frame; applying the same state again reaches GL only
// for what changed.
TEST_F(GLProgramStateTest, AColourSetOnTheStateIsDrawnAndRepeatedValuesAreNotResent) {
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName("ShaderPosition_uColor");
    ASSERT_NE(state, nullptr);
    programtest::useIdentityMatrices();

    state->setUniformVec4("u_color", Vec4(1.0f, 0.5f, 0.25f, 1.0f));
    state->apply(Mat4::IDENTITY);
    programtest::drawFullFrameQuad();
    expectPixel(readFrame().at(10, 10), 255, 128, 64, 255);

    GLCallLog log;
    // The same program is already in use, with the same matrix and the same values, so a second
    // apply reaches GL with nothing: no program switch, no matrix, no uniform.
    state->apply(Mat4::IDENTITY);
    EXPECT_EQ(log.count("glUseProgram"), 0);
    EXPECT_EQ(log.count("glUniformMatrix4fv"), 0);
    EXPECT_EQ(log.count("glUniform4f"), 0);
    EXPECT_EQ(log.count("glUniform1f"), 0);

    state->setUniformVec4("u_color", Vec4(0.0f, 0.0f, 1.0f, 0.5f));
    state->apply(Mat4::IDENTITY);
    // Changing u_color resends that one uniform. The MVP matrix is unchanged and stays unsent.
    EXPECT_EQ(log.count("glUniform4f"), 1);
    EXPECT_EQ(log.count("glUniformMatrix4fv"), 0);
    programtest::drawFullFrameQuad();
    // An alpha of 0.5 gives 127.5, drawn as 128 within expectPixel's tolerance of 1.
    expectPixel(readFrame().at(200, 150), 0, 0, 255, 128);
}

TEST_F(GLProgramStateTest, AUniformCallbackRunsAtEachApply) {
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName("ShaderPosition_uColor");
    ASSERT_NE(state, nullptr);
    programtest::useIdentityMatrices();
    int calls = 0;
    state->setUniformCallback("u_color", [&calls](GLProgram* program, engine::Uniform* uniform) {
        ++calls;
        program->setUniformLocationWith4f(uniform->location, 0.0f, 1.0f, 0.0f, 1.0f);
    });
    state->apply(Mat4::IDENTITY);
    state->applyUniforms();
    // Both apply and a bare applyUniforms run the callback, so the count is 2. The callback's own
    // setter puts opaque green into u_color, which the draw then shows.
    EXPECT_EQ(calls, 2);
    programtest::drawFullFrameQuad();
    expectPixel(readFrame().at(128, 96), 0, 255, 0, 255);
}

TEST_F(GLProgramStateTest, AnEnabledAttributeValueFeedsItsLocation) {
    GLProgram* program = engine::GLProgramCache::getInstance()->getGLProgram("ShaderPositionTextureColor");
    ASSERT_NE(program, nullptr);
    engine::VertexAttrib* color = program->getVertexAttrib("a_color");
    ASSERT_NE(color, nullptr);
    static const GLubyte colors[16] = {};

    engine::VertexAttribValue value(color);
    GLCallLog log;
    // Built from the attribute alone, the value has no source, so apply sends nothing.
    value.apply();
    EXPECT_TRUE(log.calls().empty()) << "disabled until a source is set";

    value.setPointer(4, GL_UNSIGNED_BYTE, GL_TRUE, 4, colors);
    value.apply();
    // a_color has location 1 in this program, hence GLuint{1}. Size 4, unsigned bytes, normalised,
    // stride 4 and the pointer pass through unchanged.
    EXPECT_EQ(log.calls(), Calls{GLCallLog::call("glVertexAttribPointer", GLuint{1}, 4, GL_UNSIGNED_BYTE, GL_TRUE, 4,
                                                 static_cast<const void*>(colors))});

    engine::VertexAttrib* received = nullptr;
    value.setCallback([&received](engine::VertexAttrib* attribute) { received = attribute; });
    log.clear();
    // A callback replaces the pointer as the source. apply hands it the attribute and makes no GL
    // call itself.
    value.apply();
    EXPECT_EQ(received, color);
    EXPECT_TRUE(log.calls().empty());

    value.setCallback(engine::VertexAttribValue::Callback());
    // An empty callback is allowed: apply must not throw.
    EXPECT_NO_THROW(value.apply());
}

} // namespace
