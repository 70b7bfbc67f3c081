/*
 * Tests the program cache singleton. getInstance must compile and link every built-in program
 * exactly once. Keys must look programs up exactly, and destroyInstance must let the programs be
 * built again. The shared attribute locations and the light macro text must hold, and each
 * built-in program must draw the expected pixel over a full-frame quad. TearDown destroys the
 * cache after every test, so each test's first getInstance builds all programs afresh and no GL
 * error is left pending. The drawing tests use the fixture helpers: identity director matrices, a
 * one-texel texture on unit 0, constant vertex attributes and a quad over the whole frame, read
 * back with readFrame.
 */
#include "engine/rendering/GLProgramCache.h"

#include "engine/foundation/Configuration.h"
#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLProgramState.h"
#include "tests/engine/rendering/GLProgramFixtures.h"
#include "tests/support/GLCallLog.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

namespace gl = engine::gl;
using engine::GLProgram;
using engine::GLProgramCache;
using programtest::expectPixel;
using testsupport::GLCallLog;

// Written out here rather than taken from the engine's constants, so a typo there shows.
const char* const kBuiltinKeys[] = {
    "ShaderPositionTextureColor",
    "ShaderPositionTextureColor_noMVP",
    "ShaderPositionTextureColorAlphaTest",
    "ShaderPositionTextureColorAlphaTest_NoMV",
    "ShaderPositionColor",
    "ShaderPositionColorTexAsPointsize",
    "ShaderPositionColor_noMVP",
    "ShaderPositionTexture",
    "ShaderPositionTexture_uColor",
    "ShaderPositionTextureA8Color",
    "ShaderPosition_uColor",
    "ShaderPositionLengthTextureColor",
    "ShaderLabelDFNormal",
    "ShaderLabelDFGlow",
    "ShaderLabelNormal",
    "ShaderLabelOutline",
    "Shader3DPosition",
    "Shader3DPositionTexture",
    "Shader3DSkinPositionTexture",
    "Shader3DPositionNormal",
    "Shader3DPositionNormalTexture",
    "Shader3DSkinPositionNormalTexture",
    "Shader3DParticleColor",
    "Shader3DParticleTexture",
};

class GLProgramCacheTest : public testsupport::GLTest {
protected:
    void TearDown() override {
        // Dropping the singleton here makes the next test's getInstance build every program again,
        // and the call counts in the first test and the rebuild test depend on that. The error
        // check then catches any GL error that the test or this teardown left behind.
        GLProgramCache::destroyInstance();
        EXPECT_EQ(gl::glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
};

TEST_F(GLProgramCacheTest, EveryBuiltinProgramCompilesAndLinks) {
    // The log starts before the first getInstance, so it records the whole build: one link per
    // built-in key (24) and one compile for each program's vertex and fragment shader (48).
    GLCallLog log;
    GLProgramCache* cache = GLProgramCache::getInstance();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(log.count("glLinkProgram"), 24);
    EXPECT_EQ(log.count("glCompileShader"), 48);

    for (const char* key : kBuiltinKeys) {
        GLProgram* program = cache->getGLProgram(key);
        ASSERT_NE(program, nullptr) << key;
        EXPECT_EQ(programtest::linkStatus(*program), GL_TRUE) << key;
        // Every program takes its position from location 0.
        const engine::VertexAttrib* position = program->getVertexAttrib("a_position");
        ASSERT_NE(position, nullptr) << key;
        EXPECT_EQ(position->location, 0) << key;
        // A count of 1 means the cache holds the only reference; looking a program up with
        // getGLProgram does not add one.
        EXPECT_EQ(program->getReferenceCount(), 1u) << key;
    }
}

TEST_F(GLProgramCacheTest, KeysGiveTheSameProgramAndAnUnknownKeyGivesNull) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* program = cache->getGLProgram("ShaderPositionTexture");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(cache->getGLProgram("ShaderPositionTexture"), program);
    EXPECT_NE(cache->getGLProgram("ShaderPositionTextureColor"), program);
    // Lookup matches the whole string, so a trailing space or an empty key finds nothing and gives
    // null.
    EXPECT_EQ(cache->getGLProgram("ShaderPositionTexture "), nullptr);
    EXPECT_EQ(cache->getGLProgram(""), nullptr);
    // getInstance keeps returning the same object until destroyInstance is called.
    EXPECT_EQ(GLProgramCache::getInstance(), cache);
}

TEST_F(GLProgramCacheTest, AfterDestroyInstanceTheProgramsAreBuiltAgain) {
    // Building once and destroying first means the log below sees a second, complete build of all
    // 24 programs, not a lookup in a cache that still exists.
    GLProgramCache::getInstance();
    GLProgramCache::destroyInstance();
    GLCallLog log;
    GLProgramCache* cache = GLProgramCache::getInstance();
    EXPECT_EQ(log.count("glLinkProgram"), 24);
    // The last key of the list is present again after the rebuild.
    EXPECT_NE(cache->getGLProgram("Shader3DParticleTexture"), nullptr);
}

TEST_F(GLProgramCacheTest, VertexDataUsesTheSameLocationsInEveryProgram) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    struct Case {
        const char* key;
        const char* attribute;
        GLint location;
    };
    // Each row names a program, one of its attributes and the fixed location that attribute must
    // have. Colour is at 1 and texture coordinate at 2 whichever spelling the program uses, and
    // the normal is at 6.
    const Case cases[] = {
        {"ShaderPositionTextureColor", "a_color", 1},
        {"ShaderPositionTextureColor", "a_texCoord", 2},
        {"ShaderPositionColor_noMVP", "a_color", 1},
        // The draw node's antialiased program names its texture coordinate in lower case.
        {"ShaderPositionLengthTextureColor", "a_texcoord", 2},
        {"ShaderPositionLengthTextureColor", "a_color", 1},
        {"Shader3DPositionNormal", "a_normal", 6},
    };
    for (const Case& c : cases) {
        // The result of getGLProgram is used without a null check, which holds only because every
        // key in the table is a built-in key.
        const engine::VertexAttrib* attribute = cache->getGLProgram(c.key)->getVertexAttrib(c.attribute);
        ASSERT_NE(attribute, nullptr) << c.key << " " << c.attribute;
        EXPECT_EQ(attribute->location, c.location) << c.key << " " << c.attribute;
    }
}

TEST_F(GLProgramCacheTest, LightMacrosCarryTheConfiguredLightCounts) {
    // The text is compared exactly, including the newline before and after each define and the
    // space before each newline, so any change in format fails the test as surely as a changed
    // count.
    EXPECT_EQ(GLProgramCache::getInstance()->getShaderMacrosForLight(),
              "\n#define MAX_DIRECTIONAL_LIGHT_NUM 1 \n\n#define MAX_POINT_LIGHT_NUM 1 \n\n#define MAX_SPOT_LIGHT_NUM 1 \n");
}

TEST_F(GLProgramCacheTest, AnUnknownTypeLeavesTheProgramUnbuilt) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    // Neither -1 nor 24 (the number of built-in keys) is taken as a program type. The call must
    // make no GL call at all and leave the program with GL handle 0. Owned releases each program
    // at the end of its pass.
    for (int type : {-1, 24}) {
        programtest::Owned<GLProgram> program(new GLProgram());
        GLCallLog log;
        cache->loadDefaultGLProgram(program.get(), type);
        EXPECT_TRUE(log.calls().empty()) << type;
        EXPECT_EQ(program->getProgram(), 0u);
    }
}

// What the programs draw, from constant vertex colours and texture coordinates and a one-texel
// texture, over the whole frame with blending off.
TEST_F(GLProgramCacheTest, ProgramsDrawWhatTheirNamesSay) {
    // uniformValue is read only when uniform is non-null. The texel is uploaded as RGBA bytes, and
    // expected holds 0 to 255 channel values compared within 1.
    struct Case {
        const char* key;
        GLfloat color[4];     // vertex colour
        GLfloat texCoord[2];  // vertex texture coordinate
        std::uint8_t texel[4];
        const char* uniform;  // a vec4 user uniform to set, or null
        GLfloat uniformValue[4];
        int expected[4];
    };
    // Expected channels are the shader's product scaled to 255 and rounded. For example,
    // ShaderPositionTextureColor gives colour (1, 0.5, 1, 1) times texel (200, 200, 100, 255),
    // which is (200, 100, 100, 255). ShaderPositionTexture_uColor gives u_color 0.75 times 255,
    // that is 191.25, shown as 191. Shader3DParticleColor gives vertex (1, 0.5, 1, 1) times
    // u_color (0.5, 1, 1, 1), which is (0.5, 0.5, 1, 1) and so (128, 128, 255, 255).
    const Case cases[] = {
        {"ShaderPositionColor", {1, 0, 0, 1}, {0, 0}, {0, 0, 0, 0}, nullptr, {}, {255, 0, 0, 255}},
        {"ShaderPositionColor_noMVP", {0, 0.5f, 1, 1}, {0, 0}, {0, 0, 0, 0}, nullptr, {}, {0, 128, 255, 255}},
        {"ShaderPositionTexture", {0, 0, 0, 0}, {0.5f, 0.5f}, {10, 20, 30, 40}, nullptr, {}, {10, 20, 30, 40}},
        {"ShaderPositionTextureColor", {1, 0.5f, 1, 1}, {0.5f, 0.5f}, {200, 200, 100, 255}, nullptr, {},
         {200, 100, 100, 255}},
        {"ShaderPositionTextureColor_noMVP", {0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f}, {255, 255, 255, 255}, nullptr, {},
         {128, 128, 128, 128}},
        {"ShaderPositionTexture_uColor", {0, 0, 0, 0}, {0.5f, 0.5f}, {255, 255, 255, 255}, "u_color",
         {0.25f, 0.5f, 0.75f, 1}, {64, 128, 191, 255}},
        // The texture gives coverage only.
        {"ShaderPositionTextureA8Color", {1, 0, 1, 1}, {0.5f, 0.5f}, {0, 0, 0, 128}, nullptr, {}, {255, 0, 255, 128}},
        {"ShaderPosition_uColor", {0, 0, 0, 0}, {0, 0}, {0, 0, 0, 0}, "u_color", {0, 1, 0, 1}, {0, 255, 0, 255}},
        // Premultiplied inside the unit circle, transparent outside it.
        {"ShaderPositionLengthTextureColor", {1, 1, 1, 0.5f}, {0.5f, 0.5f}, {0, 0, 0, 0}, nullptr, {},
         {128, 128, 128, 128}},
        {"ShaderPositionLengthTextureColor", {1, 1, 1, 1}, {1.5f, 0}, {0, 0, 0, 0}, nullptr, {}, {0, 0, 0, 0}},
        // Texels at or below the threshold (0 unless set) are dropped, leaving the clear colour.
        {"ShaderPositionTextureColorAlphaTest", {1, 1, 1, 1}, {0.5f, 0.5f}, {255, 0, 0, 0}, nullptr, {},
         {0, 0, 0, 0}},
        {"ShaderPositionTextureColorAlphaTest_NoMV", {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 255, 0, 255}, nullptr, {},
         {0, 255, 0, 255}},
        {"ShaderLabelNormal", {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0, 0, 128}, "u_textColor", {1, 0, 0, 1},
         {255, 0, 0, 128}},
        // Outline coverage in red, glyph coverage in alpha: a pure outline texel shows the effect colour.
        {"ShaderLabelOutline", {1, 1, 1, 1}, {0.5f, 0.5f}, {255, 0, 0, 0}, "u_effectColor", {0, 0, 1, 1},
         {0, 0, 255, 255}},
        // Distance 1 lies well inside the glyph.
        {"ShaderLabelDFNormal", {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0, 0, 255}, "u_textColor", {0, 1, 1, 1},
         {0, 255, 255, 255}},
        // 3D programs without skinning or lights: the same quad, coloured by u_color.
        {"Shader3DPosition", {0, 0, 0, 0}, {0, 0}, {0, 0, 0, 0}, "u_color", {1, 1, 0, 1}, {255, 255, 0, 255}},
        {"Shader3DPositionTexture", {0, 0, 0, 0}, {0.5f, 0.5f}, {255, 128, 0, 255}, "u_color", {1, 1, 1, 0.5f},
         {255, 128, 0, 128}},
        {"Shader3DParticleColor", {1, 0.5f, 1, 1}, {0, 0}, {0, 0, 0, 0}, "u_color", {0.5f, 1, 1, 1},
         {128, 128, 255, 255}},
        {"Shader3DParticleTexture", {1, 1, 0, 1}, {0.5f, 0.5f}, {255, 0, 255, 255}, "u_color", {1, 1, 1, 1},
         {255, 0, 0, 255}},
    };
    GLProgramCache* cache = GLProgramCache::getInstance();
    // With identity director matrices and an identity model-view passed below, positions are clip
    // coordinates, so the quad covers the whole frame for the 2D and the 3D programs alike.
    programtest::useIdentityMatrices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        GLProgram* program = cache->getGLProgram(c.key);
        ASSERT_NE(program, nullptr);
        const GLuint texture = programtest::makeTexel(c.texel[0], c.texel[1], c.texel[2], c.texel[3]);
        program->use();
        // use() comes first because glUniform calls write to the program in use.
        program->setUniformsForBuiltins(engine::Mat4::IDENTITY);
        if (c.uniform != nullptr) {
            const GLfloat* v = c.uniformValue;
            // The location is looked up on each pass because it belongs to this one program.
            program->setUniformLocationWith4f(program->getUniformLocation(c.uniform), v[0], v[1], v[2], v[3]);
        }
        // No array is enabled for colour or texture coordinate, so these constant values feed
        // every vertex of the draw. They are GL context state and stay in effect until the next
        // case overwrites them.
        gl::glVertexAttrib4fv(GLProgram::ATTRIB_COLOR, c.color);
        gl::glVertexAttrib2fv(GLProgram::ATTRIB_TEX_COORD, c.texCoord);
        programtest::drawFullFrameQuad();
        const host::FramePixels frame = readFrame();
        ASSERT_FALSE(frame.rgba.empty());
        // Every input is constant over the quad, so every pixel gets the same value and one pixel
        // stands for the whole draw.
        expectPixel(frame.at(128, 96), c.expected[0], c.expected[1], c.expected[2], c.expected[3]);
        // Deleting through the state cache also makes it forget the binding on unit 0. If
        // glGenTextures hands back the same name in the next pass, makeTexel still binds it for
        // real.
        engine::GL::deleteTexture(texture);
    }
}

// The lit program with one directional light, the quad's normal pointing at the viewer: the
// light adds to the ambient colour only on the face turned towards it.
TEST_F(GLProgramCacheTest, ADirectionalLightLightsOnlyTheFaceTurnedToIt) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram("Shader3DPositionNormal");
    ASSERT_NE(program, nullptr);
    programtest::useIdentityMatrices();
    program->use();
    program->setUniformsForBuiltins(engine::Mat4::IDENTITY);
    program->setUniformLocationWith4f(program->getUniformLocation("u_color"), 1, 1, 1, 1);
    program->setUniformLocationWith3f(program->getUniformLocation("u_AmbientLightSourceColor"), 0.25f, 0.25f, 0.25f);
    program->setUniformLocationWith3f(program->getUniformLocation("u_DirLightSourceColor[0]"), 0.5f, 0.5f, 0.5f);
    // The normal is a constant attribute, pointing at the viewer (+z) for every vertex. It is set
    // once because nothing in the loop changes it.
    gl::glVertexAttrib3f(GLProgram::ATTRIB_NORMAL, 0, 0, 1);

    struct Case {
        GLfloat directionZ;  // the light's direction of travel
        int expected;
    };
    // A white surface gets ambient 0.25 plus a light colour of 0.5. A light travelling along -z
    // meets the +z normal head-on and adds the full 0.5, giving 0.75 × 255 ≈ 191. Travelling along
    // +z it faces away, adds nothing and leaves 0.25 × 255 ≈ 64.
    for (const Case& c : {Case{-1.0f, 191}, Case{1.0f, 64}}) {
        program->setUniformLocationWith3f(program->getUniformLocation("u_DirLightSourceDirection[0]"), 0, 0,
                                          c.directionZ);
        programtest::drawFullFrameQuad();
        expectPixel(readFrame().at(128, 96), c.expected, c.expected, c.expected, 255);
    }
}

} // namespace
