/*
 * Tests the GL state cache, the engine's layer in front of program use, blend function, per-unit
 * texture binding, vertex-attribute enabling and VAO binding. The cache passes a call to GL only
 * when its remembered state differs. Each test records with GLCallLog the calls that actually
 * reach GL and also queries GL's own state back, so both redundant calls and wrong state show up.
 * invalidateStateCache clears what the cache remembers, and so do deleteProgram and deleteTexture
 * for the object deleted. The VAO test runs with vertex array objects reported present and absent.
 * The last test checks that invalidation also resets the director's matrix stacks.
 */
#include "engine/rendering/GLStateCache.h"

#include "engine/foundation/Configuration.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Mat4.h"
#include "tests/support/GLCallLog.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace GL = engine::GL;
namespace gl = engine::gl;
using Calls = std::vector<std::string>;
using testsupport::GLCallLog;

// The smallest program GL will use: it only has to link.
GLuint linkProgram() {
    const char* vertexSource = "attribute vec4 a_position; void main() { gl_Position = a_position; }";
    const char* fragmentSource = "void main() { gl_FragColor = vec4(1.0); }";
    const GLuint program = gl::glCreateProgram();
    const std::pair<GLenum, const char*> stages[] = {{GL_VERTEX_SHADER, vertexSource},
                                                     {GL_FRAGMENT_SHADER, fragmentSource}};
    for (const auto& [type, source] : stages) {
        const GLuint shader = gl::glCreateShader(type);
        gl::glShaderSource(shader, 1, &source, nullptr);
        gl::glCompileShader(shader);
        gl::glAttachShader(program, shader);
        // Deleting each shader right after attaching only flags it for deletion; GL frees it
        // together with the program.
        gl::glDeleteShader(shader);
    }
    gl::glLinkProgram(program);
    return program;
}

GLint glInteger(GLenum name) {
    // Starting at -1 makes a query that writes nothing show up in the comparisons.
    GLint value = -1;
    gl::glGetIntegerv(name, &value);
    return value;
}

// Every test leaves GL without errors: the cache only makes valid calls.
class GLStateCacheTest : public testsupport::GLTest {
protected:
    void TearDown() override { EXPECT_EQ(gl::glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }
};

TEST_F(GLStateCacheTest, UseProgramReachesGLOnlyWhenTheProgramChanges) {
    const GLuint first = linkProgram();
    const GLuint second = linkProgram();
    GLCallLog log;

    GL::useProgram(first);
    GL::useProgram(first);
    // The repeated call with the same program is absorbed. Switching away and back costs two more
    // calls, three in all.
    EXPECT_EQ(log.calls(), Calls{GLCallLog::call("glUseProgram", first)});
    GL::useProgram(second);
    GL::useProgram(first);
    EXPECT_EQ(log.count("glUseProgram"), 3);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(first));

    // After an invalidation, or once the current program is deleted, the same program reaches
    // GL again.
    log.clear();
    // Invalidation forgets the current program, so useProgram(first) reaches GL even though first
    // is already current.
    GL::invalidateStateCache();
    GL::useProgram(first);
    // Deleting through the cache also forgets first as current, so the next useProgram(first) is
    // sent again.
    GL::deleteProgram(first);
    GL::useProgram(first);
    EXPECT_EQ(log.calls(), (Calls{GLCallLog::call("glUseProgram", first), GLCallLog::call("glDeleteProgram", first),
                                  GLCallLog::call("glUseProgram", first)}));

    // Making program 0 current lets GL free first, whose deletion waited while it was in use, and
    // means second is not in use when it is deleted.
    GL::useProgram(0);
    GL::deleteProgram(second);
}

TEST_F(GLStateCacheTest, BlendFuncSwitchesBlendingAndSkipsARepeatedPair) {
    const std::string disable = GLCallLog::call("glDisable", GL_BLEND);
    const std::string enable = GLCallLog::call("glEnable", GL_BLEND);
    struct Step {
        GLenum source;
        GLenum destination;
        bool invalidateFirst;
        Calls expected;
    };
    // The pair (GL_ONE, GL_ZERO) counts as no blending: it disables GL_BLEND and sends no
    // glBlendFunc. Any other pair enables blending and sends the pair, and glEnable is sent again
    // even when blending is already on. A repeated pair sends nothing, but after an invalidation
    // even a repeated pair is sent again.
    const Step steps[] = {
        {GL_ONE, GL_ZERO, false, {disable}},
        {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, false,
         {enable, GLCallLog::call("glBlendFunc", GL_ONE, GL_ONE_MINUS_SRC_ALPHA)}},
        {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, false, {}},
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, false,
         {enable, GLCallLog::call("glBlendFunc", GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)}},
        {GL_ONE, GL_ZERO, false, {disable}},
        {GL_ONE, GL_ZERO, false, {}},
        {GL_ONE, GL_ZERO, true, {disable}},
    };
    for (const Step& step : steps) {
        if (step.invalidateFirst) {
            GL::invalidateStateCache();
        }
        GLCallLog log;
        GL::blendFunc(step.source, step.destination);
        EXPECT_EQ(log.calls(), step.expected) << step.source << ", " << step.destination;

        // GL's own state must agree: blending is on exactly when the pair is not (ONE, ZERO), and
        // then GL holds the same two factors.
        const bool blending = !(step.source == GL_ONE && step.destination == GL_ZERO);
        EXPECT_EQ(gl::glIsEnabled(GL_BLEND), blending ? GL_TRUE : GL_FALSE);
        if (blending) {
            EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB), static_cast<GLint>(step.source));
            EXPECT_EQ(glInteger(GL_BLEND_DST_RGB), static_cast<GLint>(step.destination));
        }
    }
}

TEST_F(GLStateCacheTest, TextureBindingsAreRememberedPerUnit) {
    GLuint textures[2];
    gl::glGenTextures(2, textures);
    const GLuint t = textures[0];
    const GLuint u = textures[1];
    // t is already bound on unit 0 before the log starts.
    GL::bindTexture2D(t);
    const auto boundOn = [](GLenum unit) {
        gl::glActiveTexture(unit);
        return glInteger(GL_TEXTURE_BINDING_2D);
    };

    GLCallLog log;
    // Unit 1 has nothing cached yet, so the cache activates unit 1 and then binds.
    GL::bindTexture2DN(1, t);
    EXPECT_EQ(log.calls(), (Calls{GLCallLog::call("glActiveTexture", GL_TEXTURE1),
                                  GLCallLog::call("glBindTexture", GL_TEXTURE_2D, t)}));
    log.clear();
    GL::bindTexture2D(t);  // unit 0 already has it: not even the unit is activated
    EXPECT_EQ(log.calls(), Calls{});
    // Binding a different texture on unit 0 first switches the active unit back from 1.
    GL::bindTexture2D(u);
    EXPECT_EQ(log.calls(), (Calls{GLCallLog::call("glActiveTexture", GL_TEXTURE0),
                                  GLCallLog::call("glBindTexture", GL_TEXTURE_2D, u)}));
    log.clear();
    // Unit 1 still remembers t even though unit 0 has changed since.
    GL::bindTexture2DN(1, t);
    EXPECT_EQ(log.calls(), Calls{});

    // boundOn switches units through raw GL, behind the cache's back, so the order of these two
    // queries decides which unit GL leaves active.
    EXPECT_EQ(boundOn(GL_TEXTURE1), static_cast<GLint>(t));
    EXPECT_EQ(boundOn(GL_TEXTURE0), static_cast<GLint>(u));  // leaves unit 0 active, as cached
    GL::deleteTexture(t);
    GL::deleteTexture(u);
}

TEST_F(GLStateCacheTest, DeletingATextureForgetsItOnEveryUnit) {
    GLuint textures[2];
    gl::glGenTextures(2, textures);
    const GLuint t = textures[0];
    GL::bindTexture2DN(0, t);
    GL::bindTexture2DN(3, t);
    GL::bindTexture2DN(5, textures[1]);

    GLCallLog log;
    // deleteTexture makes only the delete call: no rebinding and no change of active unit.
    GL::deleteTexture(t);
    EXPECT_EQ(log.calls(), Calls{GLCallLog::call("glDeleteTextures", 1, &t)});
    log.clear();
    GL::bindTexture2DN(0, t);
    GL::bindTexture2DN(3, t);
    GL::bindTexture2DN(5, textures[1]);  // not deleted, still remembered
    // Units 0 and 3 have forgotten t, so each is activated and binds it again. Unit 5 still holds
    // textures[1] and gets no call, not even an activation.
    EXPECT_EQ(log.calls(), (Calls{GLCallLog::call("glActiveTexture", GL_TEXTURE0),
                                  GLCallLog::call("glBindTexture", GL_TEXTURE_2D, t),
                                  GLCallLog::call("glActiveTexture", GL_TEXTURE3),
                                  GLCallLog::call("glBindTexture", GL_TEXTURE_2D, t)}));

    GL::deleteTexture(t);
    GL::deleteTexture(textures[1]);
}

TEST_F(GLStateCacheTest, VertexAttribArraysChangeOnlyWhereTheMaskChanges) {
    const auto enabled = [](GLuint location) {
        GLint value = -1;
        gl::glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value);
        return value != 0;
    };
    struct Step {
        std::uint32_t flags;
        Calls expected;
    };
    // Each mask bit is an attribute location: 7 is locations 0 to 2, 3 drops location 2, and
    // 0x8004 is locations 2 and 15. Only changed bits produce calls, in ascending location order
    // with disables and enables interleaved.
    const Step steps[] = {
        {7,
         {GLCallLog::call("glEnableVertexAttribArray", 0), GLCallLog::call("glEnableVertexAttribArray", 1),
          GLCallLog::call("glEnableVertexAttribArray", 2)}},
        {7, {}},
        {3, {GLCallLog::call("glDisableVertexAttribArray", 2)}},
        {0x8004,
         {GLCallLog::call("glDisableVertexAttribArray", 0), GLCallLog::call("glDisableVertexAttribArray", 1),
          GLCallLog::call("glEnableVertexAttribArray", 2), GLCallLog::call("glEnableVertexAttribArray", 15)}},
        {0, {GLCallLog::call("glDisableVertexAttribArray", 2), GLCallLog::call("glDisableVertexAttribArray", 15)}},
    };
    for (const Step& step : steps) {
        GLCallLog log;
        GL::enableVertexAttribs(step.flags);
        EXPECT_EQ(log.calls(), step.expected) << "flags " << step.flags;
        // Every location below kMaxVertexAttribs is checked against GL, including those the mask
        // leaves clear.
        for (GLuint location = 0; location < GL::kMaxVertexAttribs; ++location) {
            EXPECT_EQ(enabled(location), (step.flags >> location & 1u) != 0) << "location " << location;
        }
    }
}

// Both paths of every VAO user: the GPU's vertex array objects on, and reported absent.
class GLStateCacheVAOTest : public GLStateCacheTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GLStateCacheVAOTest, BindVAOCallsGLOnlyWithVAOSupportAndAChange) {
    const bool withVAO = GetParam();
    // The first capability field decides what supportsShareableVAO reports, as the next assertion
    // checks.
    ASSERT_TRUE(testsupport::applyGLCapabilities({withVAO, true}));
    ASSERT_EQ(engine::Configuration::getInstance()->supportsShareableVAO(), withVAO);
    GLuint vao = 0;
    if (withVAO) {
        gl::glGenVertexArraysOES(1, &vao);
    } else {
        // Without VAO support bindVAO never calls GL, so any name will do.
        vao = 5;  // never reaches GL
    }

    GLCallLog log;
    GL::bindVAO(vao);
    GL::bindVAO(vao);
    // The second bind of the same VAO is absorbed. Without support neither bind reaches GL.
    EXPECT_EQ(log.calls(), withVAO ? Calls{GLCallLog::call("glBindVertexArrayOES", vao)} : Calls{});
    if (withVAO) {
        EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING_OES), static_cast<GLint>(vao));
    }

    // Enabling attributes unbinds the VAO first, so they apply to the default vertex state.
    log.clear();
    GL::enableVertexAttribs(1);
    const std::string enablePosition = GLCallLog::call("glEnableVertexAttribArray", 0);
    const Calls unbindThenEnable = {GLCallLog::call("glBindVertexArrayOES", 0), enablePosition};
    EXPECT_EQ(log.calls(), withVAO ? unbindThenEnable : Calls{enablePosition});
    // In both modes GL ends up with no VAO bound.
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING_OES), 0);

    // Binding a VAO leaves the remembered mask alone: the same mask again only unbinds it.
    GL::bindVAO(vao);
    log.clear();
    GL::enableVertexAttribs(1);
    // The remembered mask is still 1, so with VAO support the only call is the unbind; without
    // support nothing is sent.
    EXPECT_EQ(log.calls(), withVAO ? Calls{GLCallLog::call("glBindVertexArrayOES", 0)} : Calls{});

    // Clearing the mask and deleting the VAO undo what this test set up.
    GL::enableVertexAttribs(0);
    if (withVAO) {
        gl::glDeleteVertexArraysOES(1, &vao);
    }
}

// Runs the suite for false and true, named Off and On in the test names.
INSTANTIATE_TEST_SUITE_P(VAO, GLStateCacheVAOTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

TEST_F(GLStateCacheTest, InvalidationResetsTheDirectorsMatrixStacksWhenThereIsADirector) {
    // The director is a process-wide singleton. Recording whether one already existed lets the
    // test end only a director it created itself.
    const bool hadDirector = engine::Director::getInstanceIfCreated() != nullptr;
    if (!hadDirector) {
        // With no director present, invalidation must not create one just to reset its stacks.
        GL::invalidateStateCache();
        EXPECT_EQ(engine::Director::getInstanceIfCreated(), nullptr);  // none is built for it
    }

    using Stack = engine::Director::MatrixStackType;
    engine::Director* director = engine::Director::getInstance();
    engine::Mat4 moved;
    engine::Mat4::createTranslation(10, 20, 0, &moved);
    director->loadMatrix(Stack::MODELVIEW, moved);
    director->pushMatrix(Stack::PROJECTION);
    // The model-view is moved, and the projection is pushed and then replaced, so both stacks have
    // a non-identity top before the invalidation.
    director->loadMatrix(Stack::PROJECTION, moved);

    GL::invalidateStateCache();
    for (Stack stack : {Stack::MODELVIEW, Stack::PROJECTION}) {
        // Each top matrix is compared byte for byte with the identity.
        EXPECT_EQ(std::memcmp(&director->getMatrix(stack), &engine::Mat4::IDENTITY, sizeof(engine::Mat4)), 0);
    }
    if (!hadDirector) {
        // Only a director created by this test is ended, with mainLoop run after end; a director
        // found already present is not ended.
        director->end();
        director->mainLoop();
    }
}

} // namespace
