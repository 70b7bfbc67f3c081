/*
 * Keeps the built-in programs in a process-wide cache keyed by program key. The first getInstance
 * creates the cache and loads each built-in program: its sources come from the shader library with
 * the light-count macros in front, it is compiled, given extra attribute names where its type
 * needs them, linked and readied, then stored under its key. destroyInstance drops the cache's
 * reference, and a later getInstance loads everything again.
 */
#include "engine/rendering/GLProgramCache.h"

#include "engine/foundation/Configuration.h"
#include "engine/rendering/GLProgram.h"
#include "engine/rendering/ProgramKeys.h"
#include "engine/rendering/shaders/BuiltinShaders.h"

#include <cstdio>
#include <iterator>
#include <new>

namespace engine {

namespace {

// Created in getInstance, released and set back to null in destroyInstance.
GLProgramCache* sharedCache = nullptr;

struct BuiltinProgram {
    const char* key;
    int type;
};

// In load order. The two particle programs are loaded with their types the other way round.
constexpr BuiltinProgram kBuiltinPrograms[] = {
    {program_keys::kPositionTextureColor, shaders::POSITION_TEXTURE_COLOR},
    {program_keys::kPositionTextureColorNoMvp, shaders::POSITION_TEXTURE_COLOR_NO_MVP},
    {program_keys::kPositionTextureColorAlphaTest, shaders::POSITION_TEXTURE_COLOR_ALPHA_TEST},
    {program_keys::kPositionTextureColorAlphaTestNoMv, shaders::POSITION_TEXTURE_COLOR_ALPHA_TEST_NO_MV},
    {program_keys::kPositionColor, shaders::POSITION_COLOR},
    {program_keys::kPositionColorTexAsPointsize, shaders::POSITION_COLOR_TEX_AS_POINTSIZE},
    {program_keys::kPositionColorNoMvp, shaders::POSITION_COLOR_NO_MVP},
    {program_keys::kPositionTexture, shaders::POSITION_TEXTURE},
    {program_keys::kPositionTextureUColor, shaders::POSITION_TEXTURE_U_COLOR},
    {program_keys::kPositionTextureA8Color, shaders::POSITION_TEXTURE_A8_COLOR},
    {program_keys::kPositionUColor, shaders::POSITION_U_COLOR},
    {program_keys::kPositionLengthTextureColor, shaders::POSITION_LENGTH_TEXTURE_COLOR},
    {program_keys::kLabelDistanceFieldNormal, shaders::LABEL_DISTANCE_FIELD_NORMAL},
    {program_keys::kLabelDistanceFieldGlow, shaders::LABEL_DISTANCE_FIELD_GLOW},
    {program_keys::kLabelNormal, shaders::LABEL_NORMAL},
    {program_keys::kLabelOutline, shaders::LABEL_OUTLINE},
    {program_keys::k3DPosition, shaders::POSITION_3D},
    {program_keys::k3DPositionTexture, shaders::POSITION_TEXTURE_3D},
    {program_keys::k3DSkinPositionTexture, shaders::SKIN_POSITION_TEXTURE_3D},
    {program_keys::k3DPositionNormal, shaders::POSITION_NORMAL_3D},
    {program_keys::k3DPositionNormalTexture, shaders::POSITION_NORMAL_TEXTURE_3D},
    {program_keys::k3DSkinPositionNormalTexture, shaders::SKIN_POSITION_NORMAL_TEXTURE_3D},
    {program_keys::k3DParticleColor, shaders::PARTICLE_COLOR_3D},
    {program_keys::k3DParticleTexture, shaders::PARTICLE_TEXTURE_3D},
};
// Ties the table's length to the shader library's type count, so loading covers every built-in
// type exactly once.
static_assert(std::size(kBuiltinPrograms) == shaders::BUILTIN_PROGRAM_TYPE_COUNT);

// The longest light-macro text kept, in characters.
constexpr size_t kMaxLightMacrosLength = 255;

// A second name for the stencil drawing's position, sharing location 0 with the predefined one.
constexpr const char* kLegacyPositionAttribute = "aVertex";
// The draw node feeds this program's texture coordinate, whose name differs in case from the
// predefined one, at the usual texture coordinate location.
constexpr const char* kLengthTexCoordAttribute = "a_texcoord";

} // namespace

GLProgramCache* GLProgramCache::getInstance() {
    if (sharedCache == nullptr) {
        // With nothrow, a failed allocation yields null, which is returned as is; the next call
        // tries again.
        sharedCache = new (std::nothrow) GLProgramCache();
        if (sharedCache != nullptr) {
            sharedCache->loadDefaultGLPrograms();
        }
    }
    return sharedCache;
}

void GLProgramCache::destroyInstance() {
    if (sharedCache != nullptr) {
        sharedCache->release();
        sharedCache = nullptr;
    }
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) const {
    return programs_.at(key);
}

void GLProgramCache::loadDefaultGLPrograms() {
    for (const BuiltinProgram& builtin : kBuiltinPrograms) {
        // A key that already holds a program is kept, so calling this again builds only what is
        // missing.
        if (programs_.at(builtin.key) != nullptr) {
            continue;
        }
        auto* program = new (std::nothrow) GLProgram();
        if (program == nullptr) {
            continue;
        }
        // The program is stored whatever loadDefaultGLProgram managed, so every key in the table
        // gets an entry.
        loadDefaultGLProgram(program, builtin.type);
        programs_.insert(builtin.key, program);
        // Drops the reference from creation, leaving the cache's as the only one; a program then
        // lives while the cache or a retaining node holds it.
        program->release();
    }
}

void GLProgramCache::loadDefaultGLProgram(GLProgram* program, int type) {
    shaders::ProgramSources sources;
    if (!shaders::getBuiltinSources(type, getShaderMacrosForLight(), &sources)) {
        return;
    }
    // A compile failure is logged by the program; it is linked anyway and then draws nothing.
    program->initWithByteArrays(sources.vertex.c_str(), sources.fragment.c_str());
    if (type == shaders::POSITION_U_COLOR) {
        // Bound before link so that both "aVertex" and the predefined a_position take location 0;
        // whichever name the source uses is fed from it.
        program->bindAttribLocation(kLegacyPositionAttribute, GLProgram::ATTRIB_POSITION);
    } else if (type == shaders::POSITION_LENGTH_TEXTURE_COLOR) {
        // "a_texcoord" is a different name from a_texCoord, so without this binding GL would
        // choose its location itself.
        program->bindAttribLocation(kLengthTexCoordAttribute, GLProgram::ATTRIB_TEX_COORD);
    }
    program->link();
    program->updateUniforms();
}

std::string GLProgramCache::getShaderMacrosForLight() const {
    const Configuration* configuration = Configuration::getInstance();
    // snprintf truncates to 255 characters plus the terminator; with one-digit counts the three
    // definitions take 101 characters.
    char text[kMaxLightMacrosLength + 1];
    std::snprintf(text, sizeof text,
                  "\n#define MAX_DIRECTIONAL_LIGHT_NUM %d \n"
                  "\n#define MAX_POINT_LIGHT_NUM %d \n"
                  "\n#define MAX_SPOT_LIGHT_NUM %d \n",
                  configuration->getMaxSupportDirLightInShader(), configuration->getMaxSupportPointLightInShader(),
                  configuration->getMaxSupportSpotLightInShader());
    return text;
}

} // namespace engine
