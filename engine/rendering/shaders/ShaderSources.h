#pragma once
// The GLSL ES 1.00 texts of the built-in programs, as pieces that BuiltinShaders joins per program.
//
// Every text relies on what GLProgram puts in front of it: the precision line and the built-in
// uniform block (EN_MVPMatrix, EN_Texture0, ...), so none of them declares those. Vertex inputs
// use the attribute names GLProgram binds to fixed locations.

namespace engine::shaders {

// 2D vertex stages.
extern const char* const colorTexCoordVert;              // attributes, varyings, passColorAndTexCoord()
extern const char* const positionTextureColorVert;       // main(), EN_MVPMatrix; needs colorTexCoordVert
extern const char* const positionTextureColorNoMvpVert;  // main(), EN_PMatrix: vertices already in model-view space
extern const char* const positionColorVert;
extern const char* const positionColorTexAsPointsizeVert;
extern const char* const positionTextureVert;
extern const char* const positionUColorVert;
extern const char* const positionLengthTextureColorVert;

// 2D fragment stages, all after lowPrecisionFrag; those that read both the colour and the
// texture coordinate also after colorTexCoordFrag.
extern const char* const lowPrecisionFrag;
extern const char* const colorTexCoordFrag;
extern const char* const positionTextureColorFrag;
extern const char* const positionTextureColorAlphaTestFrag;
extern const char* const positionColorFrag;  // the interpolated colour alone
extern const char* const positionTextureFrag;
extern const char* const positionTextureUColorFrag;
extern const char* const positionTextureA8ColorFrag;
extern const char* const positionLengthTextureColorFrag;

// Label fragment stages, after lowPrecisionFrag and colorTexCoordFrag (their vertex stage is
// positionTextureColorVert).
extern const char* const labelDistanceFieldNormalFrag;
extern const char* const labelDistanceFieldGlowFrag;
extern const char* const labelNormalFrag;
extern const char* const labelOutlineFrag;

// 3D pieces. Lighting pieces need the light macros in front of them.
extern const char* const position3DVert;
extern const char* const uColor3DFrag;
extern const char* const textureUColor3DFrag;
extern const char* const skinningVert;             // attributes, palette and skinRows()
extern const char* const skinPositionTextureVert;  // main(); needs skinningVert
extern const char* const lightingVert;             // light varyings and passLighting()
extern const char* const positionNormalVert;       // main(); needs lightingVert
extern const char* const skinPositionNormalVert;   // main(); needs skinningVert and lightingVert
extern const char* const lightingFrag;             // light uniforms and combinedLight()
extern const char* const positionNormalFrag;       // main(); needs lightingFrag
extern const char* const positionNormalTextureFrag;
extern const char* const particleVert;
extern const char* const particleColorFrag;
extern const char* const particleTextureFrag;

} // namespace engine::shaders
