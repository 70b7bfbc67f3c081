#pragma once
// The keys of the built-in programs in GLProgramCache, declared once for every caller.

namespace engine::program_keys {

// Sprites, atlas nodes (vertices in model-view space), sprite batches and progress timers.
constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
constexpr const char* kPositionTextureColorNoMvp = "ShaderPositionTextureColor_noMVP";
constexpr const char* kPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
constexpr const char* kPositionTextureColorAlphaTestNoMv = "ShaderPositionTextureColorAlphaTest_NoMV";
// Coloured geometry: layers, draw nodes, stencils.
constexpr const char* kPositionColor = "ShaderPositionColor";
constexpr const char* kPositionColorTexAsPointsize = "ShaderPositionColorTexAsPointsize";
constexpr const char* kPositionColorNoMvp = "ShaderPositionColor_noMVP";
// Textures drawn on their own.
constexpr const char* kPositionTexture = "ShaderPositionTexture";
constexpr const char* kPositionTextureUColor = "ShaderPositionTexture_uColor";
constexpr const char* kPositionTextureA8Color = "ShaderPositionTextureA8Color";
constexpr const char* kPositionUColor = "ShaderPosition_uColor";
constexpr const char* kPositionLengthTextureColor = "ShaderPositionLengthTextureColor";
// Labels.
constexpr const char* kLabelDistanceFieldNormal = "ShaderLabelDFNormal";
constexpr const char* kLabelDistanceFieldGlow = "ShaderLabelDFGlow";
constexpr const char* kLabelNormal = "ShaderLabelNormal";
constexpr const char* kLabelOutline = "ShaderLabelOutline";
// 3D meshes and particles.
constexpr const char* k3DPosition = "Shader3DPosition";
constexpr const char* k3DPositionTexture = "Shader3DPositionTexture";
constexpr const char* k3DSkinPositionTexture = "Shader3DSkinPositionTexture";
constexpr const char* k3DPositionNormal = "Shader3DPositionNormal";
constexpr const char* k3DPositionNormalTexture = "Shader3DPositionNormalTexture";
constexpr const char* k3DSkinPositionNormalTexture = "Shader3DSkinPositionNormalTexture";
constexpr const char* k3DParticleColor = "Shader3DParticleColor";
constexpr const char* k3DParticleTexture = "Shader3DParticleTexture";

} // namespace engine::program_keys
