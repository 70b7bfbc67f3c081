// Sources of the 2D built-in programs: sprites, batches, coloured layers, primitives.

#include "engine/rendering/shaders/ShaderSources.h"

namespace engine::shaders {

const char* const colorTexCoordVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

void passColorAndTexCoord()
{
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const positionTextureColorVert = R"(
void main()
{
    gl_Position = EN_MVPMatrix * a_position;
    passColorAndTexCoord();
}
)";

const char* const positionTextureColorNoMvpVert = R"(
void main()
{
    gl_Position = EN_PMatrix * a_position;
    passColorAndTexCoord();
}
)";

const char* const positionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;

varying vec4 v_fragmentColor;

void main()
{
    gl_Position = EN_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

// The draw node's dots carry their diameter in the texture coordinate's x.
const char* const positionColorTexAsPointsizeVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;

varying vec4 v_fragmentColor;

void main()
{
    gl_Position = EN_MVPMatrix * a_position;
    gl_PointSize = a_texCoord.x;
    v_fragmentColor = a_color;
}
)";

const char* const positionTextureVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;

varying vec2 v_texCoord;

void main()
{
    gl_Position = EN_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

const char* const positionUColorVert = R"(
attribute vec4 a_position;

uniform vec4 u_color;
uniform float u_pointSize;

varying vec4 v_fragmentColor;

void main()
{
    gl_Position = EN_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

// The draw node's antialiased lines and dots: the texture coordinate runs from the centre (0) to
// the rim (length 1), and the colour arrives straight, so it is premultiplied here.
const char* const positionLengthTextureColorVert = R"(
attribute vec4 a_position;
attribute vec2 a_texcoord;
attribute vec4 a_color;

varying vec4 v_color;
varying vec2 v_texcoord;

void main()
{
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texcoord = a_texcoord;
    gl_Position = EN_MVPMatrix * a_position;
}
)";

// Colours need no more than 8 bits a channel.
const char* const lowPrecisionFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
)";

const char* const colorTexCoordFrag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
)";

const char* const positionTextureColorFrag = R"(
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(EN_Texture0, v_texCoord);
}
)";

// EN_alpha_value is the threshold at or below which a texel is dropped.
const char* const positionTextureColorAlphaTestFrag = R"(
uniform float EN_alpha_value;

void main()
{
    vec4 texColor = texture2D(EN_Texture0, v_texCoord);
    if (texColor.a <= EN_alpha_value)
        discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

const char* const positionColorFrag = R"(
varying lowp vec4 v_fragmentColor;

void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

const char* const positionTextureFrag = R"(
varying mediump vec2 v_texCoord;

void main()
{
    gl_FragColor = texture2D(EN_Texture0, v_texCoord);
}
)";

const char* const positionTextureUColorFrag = R"(
uniform vec4 u_color;

varying mediump vec2 v_texCoord;

void main()
{
    gl_FragColor = texture2D(EN_Texture0, v_texCoord) * u_color;
}
)";

// Alpha-only textures (glyphs, masks): the texture gives coverage, the vertex colour the colour.
const char* const positionTextureA8ColorFrag = R"(
void main()
{
    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(EN_Texture0, v_texCoord).a);
}
)";

// Fragments whose texture coordinate lies outside the unit circle come out transparent.
const char* const positionLengthTextureColorFrag = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texcoord;

void main()
{
    gl_FragColor = v_color * step(0.0, 1.0 - length(v_texcoord));
}
)";

} // namespace engine::shaders
