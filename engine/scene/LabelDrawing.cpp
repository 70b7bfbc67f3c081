// Label: the walk and the drawing: one custom command draws the quads of every page batch (after
// the shadow pass, when there is one); system-font labels visit their sprites instead.

#include "engine/scene/Label.h"

#include "engine/foundation/Director.h"
#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLStateCache.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/TextureAtlas.h"

namespace engine {

void Label::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    if (!visible_ || utf8Text_.empty()) {
        return;
    }
    if (systemFontDirty_) {
        updateFont();
    }
    if (contentDirty_) {
        updateContent();
    }
    const std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    if (shadowEnabled_ && ((flags & FLAGS_DIRTY_MASK) != 0 || shadowDirty_)) {
        updateShadowTransform(parentTransform);
    }
    // The children are never walked: the command draws the page batches and letter sprites.
    if (isVisitableByVisitingCamera()) {
        director_->pushMatrix(Director::MatrixStackType::MODELVIEW);
        director_->loadMatrix(Director::MatrixStackType::MODELVIEW, modelViewTransform_);
        if (textSprite_ != nullptr) {
            drawTextSprite(renderer, flags);
        } else {
            draw(renderer, modelViewTransform_, flags);
        }
        director_->popMatrix(Director::MatrixStackType::MODELVIEW);
    }
}

void Label::updateShadowTransform(const Mat4& parentTransform) {
    // Only the cached transform is rebuilt around the moved position; the walk's dirty flags
    // stay as they are, so the shadow does not dirty the next frame.
    position_.x += shadowOffset_.width;
    position_.y += shadowOffset_.height;
    transformDirty_ = inverseDirty_ = true;
    shadowTransform_ = parentTransform * getNodeToParentTransform();
    position_.x -= shadowOffset_.width;
    position_.y -= shadowOffset_.height;
    transformDirty_ = inverseDirty_ = true;
    shadowDirty_ = false;
}

void Label::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
    const bool transformUpdated = (flags & FLAGS_TRANSFORM_DIRTY) != 0;
    if (transformUpdated) {
        insideBounds_ = renderer->checkVisibility(transform, contentSize_);
    }
    if (!insideBounds_) {
        return;
    }
    customCommand_.init(globalZOrder_, transform, flags);
    customCommand_.func = [this, transform, transformUpdated] { onDraw(transform, transformUpdated); };
    renderer->addCommand(&customCommand_);
}

void Label::onDraw(const Mat4& transform, bool /*transformUpdated*/) {
    TextureAtlas* ownAtlas = getTextureAtlas();
    if (ownAtlas == nullptr || (batchNodes_.size() == 1 && ownAtlas->getTotalQuads() == 0)) {
        return;
    }
    GLProgram* program = getGLProgram();
    if (program == nullptr) {
        return;
    }
    program->use();
    GL::blendFunc(getBlendFunc().src, getBlendFunc().dst);

    refreshUniformLocations();
    if (currentLabelType_ == LabelType::TTF && uniformTextColor_ >= 0) {
        program->setUniformLocationWith4f(uniformTextColor_, textColorF_.r, textColorF_.g, textColorF_.b, textColorF_.a);
    }
    if ((currentEffect_ == LabelEffect::OUTLINE || currentEffect_ == LabelEffect::GLOW) && uniformEffectColor_ >= 0) {
        program->setUniformLocationWith4f(uniformEffectColor_, effectColorF_.r, effectColorF_.g, effectColorF_.b,
                                          effectColorF_.a);
    }
    if (shadowEnabled_) {
        drawShadow();
    }
    program->setUniformsForBuiltins(transform);
    drawAllQuads();
}

void Label::drawShadow() {
    const Color3B savedColor = realColor_;
    const std::uint8_t savedOpacity = displayedOpacity_;

    // setColor rewrites the quads with the shadow's colour and opacity.
    displayedOpacity_ = static_cast<std::uint8_t>(shadowOpacity_ * displayedOpacity_);
    setColor(shadowColor3B_);
    getGLProgram()->setUniformsForBuiltins(shadowTransform_);
    drawAllQuads();

    displayedOpacity_ = savedOpacity;
    setColor(savedColor);
}

void Label::drawAllQuads() {
    // Letter sprites (tag = letter index) write their own quads; page batches carry tag -1.
    for (SpriteBatchNode* batch : batchNodes_) {
        for (Node* child : batch->getChildren()) {
            if (child->getTag() >= 0) {
                child->updateTransform();
            }
        }
    }
    for (SpriteBatchNode* batch : batchNodes_) {
        batch->getTextureAtlas()->drawQuads();
    }
}

} // namespace engine
