/*
 * Looks up a built-in program type in a fixed table of source pieces and joins each stage's
 * pieces, in order, into one string. The light macros go in front of both stages only for the
 * lighting types. Several types share pieces and differ only in their last fragment piece.
 */
#include "engine/rendering/shaders/BuiltinShaders.h"

#include "engine/rendering/shaders/ShaderSources.h"

namespace engine::shaders {

namespace {

// The longest stages, such as the skinned lit vertex stage, have three pieces; a longer list would
// need this raised.
constexpr int kMaxPieces = 3;

// The pieces of one program's stages, joined in order; unused slots are null.
struct PieceList {
    // Aggregate initialisation leaves the slots after the listed pieces null, which ends the join.
    const char* vertex[kMaxPieces];
    const char* fragment[kMaxPieces];
    bool usesLights = false;  // the light macros go in front of both stages
};

// Stops at the first null slot or after kMaxPieces; for example, {positionColorVert} with an empty
// prefix yields that text alone.
std::string join(const char* const (&pieces)[kMaxPieces], const std::string& prefix) {
    std::string text = prefix;
    for (int i = 0; i < kMaxPieces && pieces[i] != nullptr; ++i) {
        text += pieces[i];
    }
    return text;
}

} // namespace

bool getBuiltinSources(int type, const std::string& lightMacros, ProgramSources* out) {
    // Indexed by type number.
    static const PieceList table[BUILTIN_PROGRAM_TYPE_COUNT] = {
        {{colorTexCoordVert, positionTextureColorVert}, {lowPrecisionFrag, colorTexCoordFrag, positionTextureColorFrag}},
        {{colorTexCoordVert, positionTextureColorNoMvpVert},
         {lowPrecisionFrag, colorTexCoordFrag, positionTextureColorFrag}},
        {{colorTexCoordVert, positionTextureColorVert},
         {lowPrecisionFrag, colorTexCoordFrag, positionTextureColorAlphaTestFrag}},
        {{colorTexCoordVert, positionTextureColorNoMvpVert},
         {lowPrecisionFrag, colorTexCoordFrag, positionTextureColorAlphaTestFrag}},
        {{positionColorVert}, {lowPrecisionFrag, positionColorFrag}},
        {{positionColorTexAsPointsizeVert}, {lowPrecisionFrag, positionColorFrag}},
        {{colorTexCoordVert, positionTextureColorNoMvpVert}, {lowPrecisionFrag, positionColorFrag}},
        {{positionTextureVert}, {lowPrecisionFrag, positionTextureFrag}},
        {{positionTextureVert}, {lowPrecisionFrag, positionTextureUColorFrag}},
        {{colorTexCoordVert, positionTextureColorVert},
         {lowPrecisionFrag, colorTexCoordFrag, positionTextureA8ColorFrag}},
        {{positionUColorVert}, {lowPrecisionFrag, positionColorFrag}},
        {{positionLengthTextureColorVert}, {lowPrecisionFrag, positionLengthTextureColorFrag}},
        {{colorTexCoordVert, positionTextureColorVert},
         {lowPrecisionFrag, colorTexCoordFrag, labelDistanceFieldNormalFrag}},
        {{colorTexCoordVert, positionTextureColorVert},
         {lowPrecisionFrag, colorTexCoordFrag, labelDistanceFieldGlowFrag}},
        {{colorTexCoordVert, positionTextureColorVert}, {lowPrecisionFrag, colorTexCoordFrag, labelNormalFrag}},
        {{colorTexCoordVert, positionTextureColorVert}, {lowPrecisionFrag, colorTexCoordFrag, labelOutlineFrag}},
        {{position3DVert}, {uColor3DFrag}},
        {{position3DVert}, {textureUColor3DFrag}},
        {{skinningVert, skinPositionTextureVert}, {textureUColor3DFrag}},
        {{lightingVert, positionNormalVert}, {lightingFrag, positionNormalFrag}, true},
        {{lightingVert, positionNormalVert}, {lightingFrag, positionNormalTextureFrag}, true},
        {{skinningVert, lightingVert, skinPositionNormalVert}, {lightingFrag, positionNormalTextureFrag}, true},
        {{particleVert}, {particleTextureFrag}},
        {{particleVert}, {particleColorFrag}},
    };
    // A negative or too large type returns before out is written.
    if (type < 0 || type >= BUILTIN_PROGRAM_TYPE_COUNT) {
        return false;
    }
    const PieceList& pieces = table[type];
    // Only types 19 to 21 are marked as using lights, so only they get the macros. Type 4, for
    // example, yields lowPrecisionFrag followed by positionColorFrag with no prefix.
    const std::string prefix = pieces.usesLights ? lightMacros : std::string();
    out->vertex = join(pieces.vertex, prefix);
    // The same prefix goes in front of the fragment stage too, since lightingFrag also depends on
    // the light counts.
    out->fragment = join(pieces.fragment, prefix);
    return true;
}

} // namespace engine::shaders
