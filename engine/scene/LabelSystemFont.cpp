// Label: the system-font path: the whole text rendered by the system's fonts into one texture,
// shown by a text sprite (and a shadow sprite on the same texture).

#include "engine/scene/Label.h"

#include "engine/foundation/Log.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/FontAtlasCache.h"
#include "engine/scene/Sprite.h"

#include <new>

namespace engine {

// Only a real change marks the system font dirty, so setting the same name again causes no
// rebuild.
void Label::setSystemFontName(const std::string& systemFont) {
    if (systemFont != systemFont_) {
        systemFont_ = systemFont;
        systemFontDirty_ = true;
    }
}

void Label::setSystemFontSize(float fontSize) {
    if (fontSize != systemFontSize_) {
        systemFontSize_ = fontSize;
        systemFontDirty_ = true;
    }
}

void Label::setFontDefinition(const FontDefinition& textDefinition) {
    fontDefinition_ = textDefinition;
    if (textDefinition.shadowEnabled) {
        // The label draws the shadow itself; the renderer never does.
        fontDefinition_.shadowEnabled = false;
        // The product is truncated, so an opacity of 0.5 gives alpha 127; the blur is truncated to
        // a whole number as well.
        const auto alpha = static_cast<std::uint8_t>(textDefinition.shadowOpacity * 255.0f);
        enableShadow(Color4B(0, 0, 0, alpha), textDefinition.shadowOffset, static_cast<int>(textDefinition.shadowBlur));
    }
    // Set on every call, whether or not the definition carries a shadow.
    compatibleMode_ = true;
}

void Label::updateFont() {
    // Moving to the system font gives up any atlas: the batch list shrinks to the label itself,
    // and the atlas goes back to the cache before the pointer is cleared.
    if (fontAtlas_ != nullptr) {
        batchNodes_.assign(1, this);
        FontAtlasCache::releaseFontAtlas(fontAtlas_);
        fontAtlas_ = nullptr;
    }
    // The content is rebuilt on the next update. Clearing the font flag stops the font from being
    // updated again until a setter changes it.
    contentDirty_ = true;
    systemFontDirty_ = false;
}

void Label::refreshFontDefinition() {
    fontDefinition_.fontName = systemFont_;
    // The size is truncated, so 12.7 becomes 12.
    fontDefinition_.fontSize = static_cast<int>(systemFontSize_);
    fontDefinition_.alignment = hAlignment_;
    fontDefinition_.vertAlignment = vAlignment_;
    fontDefinition_.dimensions = Size(labelWidth_, labelHeight_);
    fontDefinition_.fontFillColor = Color3B(textColor_);
    fontDefinition_.fontAlpha = textColor_.a;
    // Always off here, because the shadow is drawn by a separate sprite.
    fontDefinition_.shadowEnabled = false;
    // A stroke is requested only for an outline effect of positive size. Any other effect, or size
    // 0, leaves it off.
    if (currentEffect_ == LabelEffect::OUTLINE && outlineSize_ > 0) {
        fontDefinition_.strokeEnabled = true;
        fontDefinition_.strokeSize = static_cast<float>(outlineSize_);
        fontDefinition_.strokeColor = Color3B(effectColor_);
        fontDefinition_.strokeAlpha = effectColor_.a;
    } else {
        fontDefinition_.strokeEnabled = false;
    }
}

void Label::renderSystemFontText() {
    currentLabelType_ = LabelType::SYSTEM_FONT;
    auto* texture = new (std::nothrow) Texture2D();
    if (texture == nullptr) {
        return;
    }
    if (!texture->initWithString(utf8Text_.c_str(), fontDefinition_)) {
        // Also the empty text: nothing to show, nothing to size.
        if (!utf8Text_.empty()) {
            logError("Label: the system font %s could not render \"%s\"", fontDefinition_.fontName.c_str(),
                     utf8Text_.c_str());
        }
        // This function's reference to the texture is dropped, and the content size becomes zero
        // so the label takes no space.
        texture->release();
        Node::setContentSize(Size::ZERO);
        return;
    }
    textSprite_ = Sprite::createWithTexture(texture);
    // The local reference is dropped whether or not the sprite could be made.
    texture->release();
    if (textSprite_ == nullptr) {
        return;
    }
    textSprite_->setCameraMask(getCameraMask(), true);
    // Anchored at its lower-left corner, so it covers the label's content rectangle from the
    // origin; the label then copies the sprite's size.
    textSprite_->setAnchorPoint(Vec2::ZERO);
    Node::setContentSize(textSprite_->getContentSize());
    // A blend function set on the label earlier is passed on; otherwise the sprite keeps its own.
    if (blendFuncDirty_) {
        textSprite_->setBlendFunc(getBlendFunc());
    }
    Node::addChild(textSprite_, 0, Node::INVALID_TAG);
    // Takes the label's displayed colour and opacity straight away.
    textSprite_->updateDisplayedColor(displayedColor_);
    textSprite_->updateDisplayedOpacity(displayedOpacity_);
}

void Label::createShadowSprite() {
    // Shares the text sprite's texture, so the shadow is the same text, tinted and offset. This
    // runs only once textSprite_ exists, which drawTextSprite checks.
    shadowNode_ = Sprite::createWithTexture(textSprite_->getTexture());
    if (shadowNode_ == nullptr) {
        return;
    }
    if (blendFuncDirty_) {
        shadowNode_->setBlendFunc(getBlendFunc());
    }
    shadowNode_->setCameraMask(getCameraMask(), true);
    shadowNode_->setAnchorPoint(Vec2::ZERO);
    shadowNode_->setColor(shadowColor3B_);
    // Scaled by the label's displayed opacity: a shadow opacity of 0.5 with a displayed opacity of
    // 200 gives 100.
    shadowNode_->setOpacity(static_cast<std::uint8_t>(shadowOpacity_ * displayedOpacity_));
    shadowNode_->setPosition(Vec2(shadowOffset_.width, shadowOffset_.height));
    Node::addChild(shadowNode_, 0, Node::INVALID_TAG);
}

void Label::drawTextSprite(Renderer* renderer, std::uint32_t parentFlags) {
    // The text colour is baked into the rendered texture.
    if (fontDefinition_.fontFillColor != Color3B(textColor_)) {
        updateContent();
    }
    if (textSprite_ == nullptr) {
        return;
    }
    // The shadow sprite is made at the first draw that needs it. It is visited before the text
    // sprite so the text lies on top.
    if (shadowEnabled_ && shadowNode_ == nullptr) {
        createShadowSprite();
    }
    if (shadowNode_ != nullptr) {
        shadowNode_->visit(renderer, modelViewTransform_, parentFlags);
    }
    textSprite_->visit(renderer, modelViewTransform_, parentFlags);
}

} // namespace engine
