// Label: text and effect colours, outline, glow and shadow, the choice of program, and the
// colour and opacity written into the quads.

#include "engine/scene/Label.h"

#include "engine/foundation/Director.h"
#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLProgramState.h"
#include "engine/rendering/ProgramKeys.h"
#include "engine/rendering/TextureAtlas.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// refreshUniformLocations looks up these two names in each program; a program without one gets -1,
// and onDraw then skips that upload.
constexpr const char* kEffectColorUniform = "u_effectColor";
constexpr const char* kTextColorUniform = "u_textColor";

// Each 0–255 channel becomes 0–1; for example, 128 becomes about 0.502.
Color4F toColor4F(const Color4B& color) {
    return Color4F(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

// Scales the label's own channel by the parent's and truncates. Own 200 with parent 128 gives
// 200·128/255 ≈ 100.4, so 100; a parent of 255 leaves the own value unchanged.
std::uint8_t modulate(std::uint8_t own, std::uint8_t parent) {
    return static_cast<std::uint8_t>(static_cast<double>(own) * parent / 255.0);
}

} // namespace

// Both forms are kept: onDraw uploads the float colour, and only for TrueType labels.
void Label::setTextColor(const Color4B& color) {
    textColor_ = color;
    textColorF_ = toColor4F(color);
}

// Alpha becomes the shadow opacity, and the offset is scaled by the content scale factor, so (2,
// -2) at factor 2 becomes (4, -4). shadowDirty_ makes the next visit rebuild the shadow transform.
void Label::enableShadow(const Color4B& shadowColor, const Size& offset, int /*blurRadius: shadows are sharp*/) {
    shadowEnabled_ = true;
    shadowDirty_ = true;
    shadowColor3B_ = Color3B(shadowColor);
    shadowOpacity_ = shadowColor.a / 255.0f;
    const float scale = director_->getContentScaleFactor();
    shadowOffset_ = Size(offset.width * scale, offset.height * scale);

    // A system-font label's shadow sprite takes the settings directly; its opacity is the shadow
    // alpha times the current displayed opacity, so alpha 128 at 255 gives 128.
    if (textSprite_ != nullptr && shadowNode_ != nullptr) {
        shadowNode_->setColor(shadowColor3B_);
        shadowNode_->setOpacity(static_cast<std::uint8_t>(shadowOpacity_ * displayedOpacity_));
        shadowNode_->setPosition(Vec2(shadowOffset_.width, shadowOffset_.height));
    }
}

void Label::enableOutline(const Color4B& outlineColor, int outlineSize) {
    effectColor_ = outlineColor;
    effectColorF_ = toColor4F(outlineColor);
    // The colour is stored even for a size of zero or less, but the effect and the font stay as
    // they were.
    if (outlineSize <= 0) {
        return;
    }
    outlineSize_ = outlineSize;
    // Only TrueType labels fetch an atlas with the outline built in; setTTFConfig itself switches
    // to OUTLINE when the outline size is positive.
    if (currentLabelType_ == LabelType::TTF && fontConfig_.outlineSize != outlineSize) {
        TTFConfig config = fontConfig_;
        config.outlineSize = outlineSize;
        setTTFConfig(config);
        updateShaderProgram();
    }
    currentEffect_ = LabelEffect::OUTLINE;
    contentDirty_ = true;
}

void Label::enableGlow(const Color4B& glowColor) {
    if (currentLabelType_ != LabelType::TTF) {
        return;
    }
    // Glow needs a distance-field atlas, so a plain font is reloaded with no outline and a
    // distance field, which also makes setTTFConfig rescale the label.
    if (!fontConfig_.distanceFieldEnabled) {
        TTFConfig config = fontConfig_;
        config.outlineSize = 0;
        config.distanceFieldEnabled = true;
        setTTFConfig(config);
        contentDirty_ = true;
    }
    // Set after setTTFConfig, because that call resets the effect to NORMAL.
    currentEffect_ = LabelEffect::GLOW;
    effectColor_ = glowColor;
    effectColorF_ = toColor4F(glowColor);
    updateShaderProgram();
}

void Label::disableEffect() {
    if (currentEffect_ == LabelEffect::OUTLINE) {
        // Whatever the type: a label that never had a TrueType font falls back to the system font.
        fontConfig_.outlineSize = 0;
        setTTFConfig(fontConfig_);
    }
    currentEffect_ = LabelEffect::NORMAL;
    updateShaderProgram();
    contentDirty_ = true;

    // Disabling effects also turns the shadow off and detaches the system-font shadow sprite.
    shadowEnabled_ = false;
    if (shadowNode_ != nullptr) {
        Node::removeChild(shadowNode_, true);
        shadowNode_ = nullptr;
    }
}

void Label::updateShaderProgram() {
    const char* key = nullptr;
    switch (currentEffect_) {
    case LabelEffect::NORMAL:
        // The normal program prefers a distance field, then A8, then plain
        // position-texture-colour.
        key = useDistanceField_ ? program_keys::kLabelDistanceFieldNormal
              : useA8Shader_    ? program_keys::kLabelNormal
                                : program_keys::kPositionTextureColor;
        break;
    case LabelEffect::OUTLINE:
        key = program_keys::kLabelOutline;
        break;
    case LabelEffect::GLOW:
        // Without a distance field there is nothing to glow from: the program stays.
        key = useDistanceField_ ? program_keys::kLabelDistanceFieldGlow : nullptr;
        break;
    case LabelEffect::SHADOW:
        return;
    }
    if (key != nullptr) {
        setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(key));
    }
    // Clearing the cached program forces a fresh uniform lookup even when the program did not
    // change.
    uniformProgram_ = nullptr;
    refreshUniformLocations();
}

void Label::refreshUniformLocations() {
    GLProgram* program = getGLProgram();
    // Runs from onDraw every frame, so the lookup happens only after a program change.
    if (program == uniformProgram_) {
        return;
    }
    uniformProgram_ = program;
    // Looked up in this program only: a location of another program may name any uniform here.
    uniformEffectColor_ = program != nullptr ? program->getUniformLocation(kEffectColorUniform) : -1;
    uniformTextColor_ = program != nullptr ? program->getUniformLocation(kTextColorUniform) : -1;
}

// Colour and opacity of the quads.

void Label::updateColor() {
    // Without a texture atlas, no font is set yet and there are no quads to colour.
    if (getTextureAtlas() == nullptr) {
        return;
    }
    const Color4B color = getDisplayedVertexColor();
    for (SpriteBatchNode* batch : batchNodes_) {
        TextureAtlas* atlas = batch->getTextureAtlas();
        V3F_C4B_T2F_Quad* quads = atlas->getQuads();
        const ssize_t count = atlas->getTotalQuads();
        // All four corners of every quad in every page batch get one colour, written back at the
        // same index.
        for (ssize_t i = 0; i < count; ++i) {
            quads[i].bl.colors = color;
            quads[i].br.colors = color;
            quads[i].tl.colors = color;
            quads[i].tr.colors = color;
            atlas->updateQuad(&quads[i], i);
        }
    }
}

void Label::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_.r = modulate(realColor_.r, parentColor.r);
    displayedColor_.g = modulate(realColor_.g, parentColor.g);
    displayedColor_.b = modulate(realColor_.b, parentColor.b);
    updateColor();
    // Only the system-font sprites follow: page batches and letter sprites take their colour
    // from the quads written above.
    if (textSprite_ != nullptr) {
        textSprite_->updateDisplayedColor(displayedColor_);
        if (shadowNode_ != nullptr) {
            shadowNode_->updateDisplayedColor(displayedColor_);
        }
    }
}

void Label::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // Real 128 under a parent at 128 gives 64, and the quads are then rewritten with it.
    displayedOpacity_ = modulate(realOpacity_, parentOpacity);
    updateColor();
    if (textSprite_ != nullptr) {
        textSprite_->updateDisplayedOpacity(displayedOpacity_);
        if (shadowNode_ != nullptr) {
            shadowNode_->updateDisplayedOpacity(displayedOpacity_);
        }
    }
}

void Label::setOpacityModifyRGB(bool modify) {
    // Quads are rewritten only when the setting actually changes.
    if (modify != opacityModifyRGB_) {
        opacityModifyRGB_ = modify;
        updateColor();
    }
}

void Label::setBlendFunc(const BlendFunc& blendFunc) {
    SpriteBatchNode::setBlendFunc(blendFunc);
    blendFuncDirty_ = true;
    // The shadow sprite follows only when a system-font text sprite exists.
    if (textSprite_ != nullptr) {
        textSprite_->setBlendFunc(blendFunc);
        if (shadowNode_ != nullptr) {
            shadowNode_->setBlendFunc(blendFunc);
        }
    }
}

void Label::setCameraMask(std::uint16_t mask, bool applyChildren) {
    Node::setCameraMask(mask, applyChildren);
    if (textSprite_ != nullptr) {
        textSprite_->setCameraMask(mask, applyChildren);
    }
    // Unlike the blend function, the shadow sprite gets the mask even without a text sprite.
    if (shadowNode_ != nullptr) {
        shadowNode_->setCameraMask(mask, applyChildren);
    }
}

} // namespace engine
