// Sources of the label programs. Glyph textures keep coverage (or distance) in alpha; the outline
// atlas keeps the outline's coverage in red. u_textColor and u_effectColor are set by the label.

#include "engine/rendering/shaders/ShaderSources.h"

namespace engine::shaders {

// Distance-field glyphs: alpha 0.5 is the outline of the glyph; the edge is smoothed over
// 0.04 either side of it.
const char* const labelDistanceFieldNormalFrag = R"(
uniform vec4 u_textColor;

void main()
{
    float dist = texture2D(EN_Texture0, v_texCoord).a;
    float width = 0.04;
    float alpha = smoothstep(0.5 - width, 0.5 + width, dist) * u_textColor.a;
    gl_FragColor = v_fragmentColor * vec4(u_textColor.rgb, alpha);
}
)";

// The glow fades out from the glyph's edge (distance 0.5) to the far side of the field.
const char* const labelDistanceFieldGlowFrag = R"(
uniform vec4 u_effectColor;
uniform vec4 u_textColor;

void main()
{
    float dist = texture2D(EN_Texture0, v_texCoord).a;
    float width = 0.04;
    float alpha = smoothstep(0.5 - width, 0.5 + width, dist);
    float mu = smoothstep(0.5, 1.0, sqrt(dist));
    vec4 color = u_effectColor * (1.0 - alpha) + u_textColor * alpha;
    gl_FragColor = v_fragmentColor * vec4(color.rgb, max(alpha, mu) * color.a);
}
)";

const char* const labelNormalFrag = R"(
uniform vec4 u_textColor;

void main()
{
    gl_FragColor = v_fragmentColor * vec4(u_textColor.rgb, u_textColor.a * texture2D(EN_Texture0, v_texCoord).a);
}
)";

const char* const labelOutlineFrag = R"(
uniform vec4 u_effectColor;
uniform vec4 u_textColor;

void main()
{
    vec4 texel = texture2D(EN_Texture0, v_texCoord);
    float fontAlpha = texel.a;
    float outlineAlpha = texel.r;
    if (outlineAlpha > 0.0) {
        vec4 color = u_textColor * fontAlpha + u_effectColor * (1.0 - fontAlpha);
        gl_FragColor = v_fragmentColor * vec4(color.rgb, max(fontAlpha, outlineAlpha) * color.a);
    } else {
        discard;
    }
}
)";

} // namespace engine::shaders
