#pragma once
// The built-in programs' type numbers and their GLSL sources, joined from shared pieces.

#include <string>

namespace engine::shaders {

/// The type number GLProgramCache loads each built-in key with; it picks the sources.
enum BuiltinProgramType : int {
    POSITION_TEXTURE_COLOR = 0,
    POSITION_TEXTURE_COLOR_NO_MVP = 1,
    POSITION_TEXTURE_COLOR_ALPHA_TEST = 2,
    POSITION_TEXTURE_COLOR_ALPHA_TEST_NO_MV = 3,
    POSITION_COLOR = 4,
    POSITION_COLOR_TEX_AS_POINTSIZE = 5,
    POSITION_COLOR_NO_MVP = 6,
    POSITION_TEXTURE = 7,
    POSITION_TEXTURE_U_COLOR = 8,
    POSITION_TEXTURE_A8_COLOR = 9,
    POSITION_U_COLOR = 10,
    POSITION_LENGTH_TEXTURE_COLOR = 11,
    LABEL_DISTANCE_FIELD_NORMAL = 12,
    LABEL_DISTANCE_FIELD_GLOW = 13,
    LABEL_NORMAL = 14,
    LABEL_OUTLINE = 15,
    POSITION_3D = 16,
    POSITION_TEXTURE_3D = 17,
    SKIN_POSITION_TEXTURE_3D = 18,
    POSITION_NORMAL_3D = 19,
    POSITION_NORMAL_TEXTURE_3D = 20,
    SKIN_POSITION_NORMAL_TEXTURE_3D = 21,
    PARTICLE_TEXTURE_3D = 22,
    PARTICLE_COLOR_3D = 23,
    BUILTIN_PROGRAM_TYPE_COUNT = 24,
};

/// Both stages of one program, without what GLProgram puts in front of every source.
struct ProgramSources {
    std::string vertex;
    std::string fragment;
};

/// The sources of a built-in type; false, with `out` untouched, for a type outside the table.
/// Sources of a type that uses lights begin with `lightMacros`, which defines the light counts.
bool getBuiltinSources(int type, const std::string& lightMacros, ProgramSources* out);

} // namespace engine::shaders
