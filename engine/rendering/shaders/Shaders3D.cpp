// Sources of the 3D programs: meshes (plain, skinned, lit) and particles. Texture coordinates
// of 3D data run top-down, so every vertex stage flips y.

#include "engine/rendering/shaders/ShaderSources.h"

namespace engine::shaders {

// Transforms by the model-view-projection matrix and flips v, because 3D data stores texture rows
// top-down: an a_texCoord of (0.3, 0.25) leaves as (0.3, 0.75).
const char* const position3DVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;

varying vec2 v_texCoord;

void main()
{
    gl_Position = EN_MVPMatrix * a_position;
    v_texCoord = vec2(a_texCoord.x, 1.0 - a_texCoord.y);
}
)";

// Paints every fragment in the single uniform colour and reads no varyings, so any vertex stage
// that writes gl_Position can feed it.
const char* const uColor3DFrag = R"(
uniform vec4 u_color;

void main()
{
    gl_FragColor = u_color;
}
)";

// Tints the texel component by component: a texel of (0.8, 0.6, 0.4, 1) with a u_color of (1, 1,
// 1, 0.5) gives (0.8, 0.6, 0.4, 0.5). v_texCoord arrives already flipped by the 3D vertex stages.
const char* const textureUColor3DFrag = R"(
uniform vec4 u_color;

varying vec2 v_texCoord;

void main()
{
    gl_FragColor = texture2D(EN_Texture0, v_texCoord) * u_color;
}
)";

// Each joint's transform is three rows of a 3 x 4 matrix in the palette; a vertex blends up to
// four joints. A weight of 0 ends the vertex's list of joints.
const char* const skinningVert = R"(
attribute vec3 a_position;
attribute vec4 a_blendWeight;
attribute vec4 a_blendIndex;
attribute vec2 a_texCoord;

const int SKINNING_JOINT_COUNT = 60;
uniform vec4 u_matrixPalette[SKINNING_JOINT_COUNT * 3];

void skinRows(out vec4 row0, out vec4 row1, out vec4 row2)
{
    row0 = vec4(0.0);
    row1 = vec4(0.0);
    row2 = vec4(0.0);
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && a_blendWeight[i - 1] <= 0.0)
            break;
        float weight = a_blendWeight[i];
        int row = int(a_blendIndex[i]) * 3;
        row0 += u_matrixPalette[row] * weight;
        row1 += u_matrixPalette[row + 1] * weight;
        row2 += u_matrixPalette[row + 2] * weight;
    }
}

// A point when v.w is 1, a direction when it is 0.
vec3 skinned(vec4 v, vec4 row0, vec4 row1, vec4 row2)
{
    return vec3(dot(v, row0), dot(v, row1), dot(v, row2));
}
)";

// Declares none of a_position, a_texCoord, skinRows or skinned, so it compiles only with
// skinningVert's source placed ahead of it. An a_blendIndex of 5 reads palette rows 15, 16 and 17.
// Weights of (0.7, 0.3, 0, 0) add both joints, then add the third joint's zero contribution, and
// the loop stops at the fourth because the third weight is 0.
const char* const skinPositionTextureVert = R"(
varying vec2 v_texCoord;

void main()
{
    vec4 row0, row1, row2;
    skinRows(row0, row1, row2);
    gl_Position = EN_MVPMatrix * vec4(skinned(vec4(a_position, 1.0), row0, row1, row2), 1.0);
    v_texCoord = vec2(a_texCoord.x, 1.0 - a_texCoord.y);
}
)";

// Light positions are in eye space. A count of 0 removes that kind of light entirely (GLSL has
// no empty arrays); with no lights at all the normal is not passed either.
const char* const lightingVert = R"(
#if MAX_POINT_LIGHT_NUM > 0
uniform vec3 u_PointLightSourcePosition[MAX_POINT_LIGHT_NUM];
varying vec3 v_vertexToPointLight[MAX_POINT_LIGHT_NUM];
#endif
#if MAX_SPOT_LIGHT_NUM > 0
uniform vec3 u_SpotLightSourcePosition[MAX_SPOT_LIGHT_NUM];
varying vec3 v_vertexToSpotLight[MAX_SPOT_LIGHT_NUM];
#endif
#if MAX_DIRECTIONAL_LIGHT_NUM > 0 || MAX_POINT_LIGHT_NUM > 0 || MAX_SPOT_LIGHT_NUM > 0
varying vec3 v_normal;
#endif

void passLighting(vec4 eyePosition, vec3 normal)
{
#if MAX_POINT_LIGHT_NUM > 0
    for (int i = 0; i < MAX_POINT_LIGHT_NUM; ++i)
        v_vertexToPointLight[i] = u_PointLightSourcePosition[i] - eyePosition.xyz;
#endif
#if MAX_SPOT_LIGHT_NUM > 0
    for (int i = 0; i < MAX_SPOT_LIGHT_NUM; ++i)
        v_vertexToSpotLight[i] = u_SpotLightSourcePosition[i] - eyePosition.xyz;
#endif
#if MAX_DIRECTIONAL_LIGHT_NUM > 0 || MAX_POINT_LIGHT_NUM > 0 || MAX_SPOT_LIGHT_NUM > 0
    v_normal = EN_NormalMatrix * normal;
#endif
}
)";

// Needs lightingVert's passLighting ahead of it. The position is taken to eye space first because
// the light positions are in eye space and passLighting subtracts this position from them. The
// projection is then applied to that same eye position.
const char* const positionNormalVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec3 a_normal;

varying vec2 v_texCoord;

void main()
{
    vec4 eyePosition = EN_MVMatrix * a_position;
    passLighting(eyePosition, a_normal);
    v_texCoord = vec2(a_texCoord.x, 1.0 - a_texCoord.y);
    gl_Position = EN_PMatrix * eyePosition;
}
)";

// Needs both skinningVert and lightingVert ahead of it. The normal goes through the same blended
// rows with w = 0, so it takes the joints' rotation but not their translation column. The point
// uses w = 1 and so takes both.
const char* const skinPositionNormalVert = R"(
attribute vec3 a_normal;

varying vec2 v_texCoord;

void main()
{
    vec4 row0, row1, row2;
    skinRows(row0, row1, row2);
    vec4 eyePosition = EN_MVMatrix * vec4(skinned(vec4(a_position, 1.0), row0, row1, row2), 1.0);
    passLighting(eyePosition, skinned(vec4(a_normal, 0.0), row0, row1, row2));
    v_texCoord = vec2(a_texCoord.x, 1.0 - a_texCoord.y);
    gl_Position = EN_PMatrix * eyePosition;
}
)";

// Point and spot lights fade from full at the light to nothing at their range; a spot light
// also fades from its inner to its outer cone.
const char* const lightingFrag = R"(
#if MAX_DIRECTIONAL_LIGHT_NUM > 0
uniform vec3 u_DirLightSourceColor[MAX_DIRECTIONAL_LIGHT_NUM];
uniform vec3 u_DirLightSourceDirection[MAX_DIRECTIONAL_LIGHT_NUM];
#endif
#if MAX_POINT_LIGHT_NUM > 0
uniform vec3 u_PointLightSourceColor[MAX_POINT_LIGHT_NUM];
uniform float u_PointLightSourceRangeInverse[MAX_POINT_LIGHT_NUM];
varying vec3 v_vertexToPointLight[MAX_POINT_LIGHT_NUM];
#endif
#if MAX_SPOT_LIGHT_NUM > 0
uniform vec3 u_SpotLightSourceColor[MAX_SPOT_LIGHT_NUM];
uniform vec3 u_SpotLightSourceDirection[MAX_SPOT_LIGHT_NUM];
uniform float u_SpotLightSourceInnerAngleCos[MAX_SPOT_LIGHT_NUM];
uniform float u_SpotLightSourceOuterAngleCos[MAX_SPOT_LIGHT_NUM];
uniform float u_SpotLightSourceRangeInverse[MAX_SPOT_LIGHT_NUM];
varying vec3 v_vertexToSpotLight[MAX_SPOT_LIGHT_NUM];
#endif
#if MAX_DIRECTIONAL_LIGHT_NUM > 0 || MAX_POINT_LIGHT_NUM > 0 || MAX_SPOT_LIGHT_NUM > 0
uniform vec3 u_AmbientLightSourceColor;
varying vec3 v_normal;
#endif

uniform vec4 u_color;

varying vec2 v_texCoord;

vec3 diffuse(vec3 normal, vec3 toLight, vec3 color)
{
    return max(dot(normal, toLight), 0.0) * color;
}

float attenuation(vec3 vertexToLight, float rangeInverse)
{
    vec3 d = vertexToLight * rangeInverse;
    return clamp(1.0 - dot(d, d), 0.0, 1.0);
}

// What the lights add up to at this fragment; white when the program has no lights.
vec4 combinedLight()
{
#if MAX_DIRECTIONAL_LIGHT_NUM > 0 || MAX_POINT_LIGHT_NUM > 0 || MAX_SPOT_LIGHT_NUM > 0
    vec3 normal = normalize(v_normal);
    vec4 combined = vec4(u_AmbientLightSourceColor, 1.0);
#if MAX_DIRECTIONAL_LIGHT_NUM > 0
    for (int i = 0; i < MAX_DIRECTIONAL_LIGHT_NUM; ++i)
        combined.rgb += diffuse(normal, -normalize(u_DirLightSourceDirection[i]), u_DirLightSourceColor[i]);
#endif
#if MAX_POINT_LIGHT_NUM > 0
    for (int i = 0; i < MAX_POINT_LIGHT_NUM; ++i) {
        vec3 toLight = v_vertexToPointLight[i];
        combined.rgb += diffuse(normal, normalize(toLight), u_PointLightSourceColor[i])
                        * attenuation(toLight, u_PointLightSourceRangeInverse[i]);
    }
#endif
#if MAX_SPOT_LIGHT_NUM > 0
    for (int i = 0; i < MAX_SPOT_LIGHT_NUM; ++i) {
        vec3 toLight = v_vertexToSpotLight[i];
        vec3 toLightUnit = normalize(toLight);
        float cosine = dot(normalize(u_SpotLightSourceDirection[i]), -toLightUnit);
        float cone = clamp(smoothstep(u_SpotLightSourceOuterAngleCos[i], u_SpotLightSourceInnerAngleCos[i], cosine),
                           0.0, 1.0);
        combined.rgb += diffuse(normal, toLightUnit, u_SpotLightSourceColor[i])
                        * attenuation(toLight, u_SpotLightSourceRangeInverse[i]) * cone;
    }
#endif
    return combined;
#else
    return vec4(1.0);
#endif
}
)";

// Needs lightingFrag ahead of it for u_color and combinedLight. combinedLight's alpha is always 1,
// so the alpha comes from u_color alone, and with no lights compiled in the result is u_color
// unchanged. A point light with a range inverse of 0.1 at distance 5 attenuates by 1 - 0.5 x 0.5 =
// 0.75.
const char* const positionNormalFrag = R"(
void main()
{
    gl_FragColor = u_color * combinedLight();
}
)";

// Works as positionNormalFrag does, with the texel multiplied in; v_texCoord and u_color are
// declared in lightingFrag.
const char* const positionNormalTextureFrag = R"(
void main()
{
    gl_FragColor = texture2D(EN_Texture0, v_texCoord) * u_color * combinedLight();
}
)";

// Positions go through the projection matrix only, so particle vertices must arrive already in eye
// space. v is flipped as in the mesh stages.
const char* const particleVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;

varying vec4 v_color;
varying vec2 v_texCoord;

void main()
{
    v_color = a_color;
    v_texCoord = vec2(a_texCoord.x, 1.0 - a_texCoord.y);
    gl_Position = EN_PMatrix * a_position;
}
)";

// Multiplies the vertex colour by the tint component by component: (1, 0.5, 0, 1) times (1, 1, 1,
// 0.5) is (1, 0.5, 0, 0.5).
const char* const particleColorFrag = R"(
uniform vec4 u_color;

varying vec4 v_color;

void main()
{
    gl_FragColor = v_color * u_color;
}
)";

// The texel, vertex colour and tint all multiply together, so an alpha of 0 in any one of them
// makes the fragment fully transparent.
const char* const particleTextureFrag = R"(
uniform vec4 u_color;

varying vec4 v_color;
varying vec2 v_texCoord;

void main()
{
    gl_FragColor = texture2D(EN_Texture0, v_texCoord) * v_color * u_color;
}
)";

} // namespace engine::shaders
