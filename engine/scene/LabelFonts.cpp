// Label: choosing the font atlas (TrueType, bitmap font, character map), and giving it back and
// fetching a fresh one when the atlas cache purges its pages.

#include "engine/scene/Label.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventCustom.h"
#include "engine/rendering/TextureAtlas.h"
#include "engine/scene/FontAtlasCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

/// Points: distance-field atlases are always rendered at this size (over the content scale
/// factor), and labels scale them to the size they ask for.
constexpr float kDistanceFieldFontSize = 50.0f;

/// Quads the label's own page-0 batch starts with.
constexpr ssize_t kLabelAtlasCapacity = 30;

} // namespace

bool Label::setTTFConfig(const TTFConfig& requested) {
    // A copy: callers pass the stored configuration itself, which reset() would overwrite.
    const TTFConfig config = requested;
    FontAtlas* atlas = FontAtlasCache::getFontAtlasTTF(config);
    if (atlas == nullptr) {
        reset();
        return false;
    }
    systemFontDirty_ = false;
    currentLabelType_ = LabelType::TTF;
    setFontAtlas(atlas, config.distanceFieldEnabled, true);
    fontConfig_ = config;

    if (fontConfig_.outlineSize > 0) {
        fontConfig_.distanceFieldEnabled = false;
        useDistanceField_ = false;
        useA8Shader_ = false;
        currentEffect_ = LabelEffect::OUTLINE;
        updateShaderProgram();
    } else {
        currentEffect_ = LabelEffect::NORMAL;
        updateShaderProgram();
        if (fontConfig_.distanceFieldEnabled) {
            fontScale_ = static_cast<float>(fontConfig_.fontSize) / kDistanceFieldFontSize *
                         director_->getContentScaleFactor();
            Node::setScale(fontScale_);
        }
    }
    return true;
}

bool Label::setBMFontFilePath(const std::string& bmfontFile, const Vec2& imageOffset) {
    FontAtlas* atlas = FontAtlasCache::getFontAtlasFNT(bmfontFile, imageOffset);
    if (atlas == nullptr) {
        reset();
        return false;
    }
    bmFontPath_ = bmfontFile;
    currentLabelType_ = LabelType::BMFONT;
    setFontAtlas(atlas, false, false);
    return true;
}

bool Label::setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap) {
    return useCharMapAtlas(FontAtlasCache::getFontAtlasCharMap(charMapFile, itemWidth, itemHeight, startCharMap));
}

bool Label::setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap) {
    return useCharMapAtlas(FontAtlasCache::getFontAtlasCharMap(texture, itemWidth, itemHeight, startCharMap));
}

bool Label::setCharMap(const std::string& plistFile) {
    return useCharMapAtlas(FontAtlasCache::getFontAtlasCharMap(plistFile));
}

bool Label::useCharMapAtlas(FontAtlas* atlas) {
    if (atlas == nullptr) {
        reset();
        return false;
    }
    currentLabelType_ = LabelType::CHARMAP;
    setFontAtlas(atlas, false, false);
    return true;
}

void Label::setFontAtlas(FontAtlas* atlas, bool distanceFieldEnabled, bool useA8Shader) {
    if (atlas == fontAtlas_) {
        // The cache counted one more reference for this lookup; the label keeps only one.
        FontAtlasCache::releaseFontAtlas(atlas);
        return;
    }
    if (fontAtlas_ != nullptr) {
        FontAtlasCache::releaseFontAtlas(fontAtlas_);
    }
    fontAtlas_ = atlas;

    if (atlas != nullptr) {
        Texture2D* firstPage = atlas->getTexture(0);
        if (getTextureAtlas() != nullptr) {
            // The blend function stays: it follows the first atlas the label ever had.
            getTextureAtlas()->setTexture(firstPage);
        } else {
            SpriteBatchNode::initWithTexture(firstPage, kLabelAtlasCapacity);
        }
    }
    if (reusedLetter_ == nullptr) {
        reusedLetter_ = Sprite::create();
        if (reusedLetter_ != nullptr) {
            reusedLetter_->setOpacityModifyRGB(opacityModifyRGB_);
            reusedLetter_->retain();
            reusedLetter_->setAnchorPoint(Vec2(0.0f, 1.0f));
        }
    }
    if (reusedLetter_ != nullptr && getTextureAtlas() != nullptr) {
        reusedLetter_->setBatchNode(this);
    }
    if (atlas != nullptr) {
        commonLineHeight_ = atlas->getLineHeight();
        contentDirty_ = true;
    }
    useDistanceField_ = distanceFieldEnabled;
    useA8Shader_ = useA8Shader;

    // TrueType callers pick the effect and program themselves.
    if (currentLabelType_ != LabelType::TTF) {
        currentEffect_ = LabelEffect::NORMAL;
        updateShaderProgram();
    }
}

// Atlas purge: the cache posts the purge event, then the reset event, for the same atlas.

bool Label::isEventForOwnAtlas(const EventCustom* event) const {
    return fontAtlas_ != nullptr && currentLabelType_ == LabelType::TTF && event->getUserData() == fontAtlas_;
}

void Label::onPurgeFontAtlas(EventCustom* event) {
    if (!isEventForOwnAtlas(event)) {
        return;
    }
    removeAllOwnChildren();
    batchNodes_.assign(1, this);
    // The pointer stays until the reset event only to recognise it; the reference is gone.
    FontAtlasCache::releaseFontAtlas(fontAtlas_);
}

void Label::onResetFontAtlas(EventCustom* event) {
    if (!isEventForOwnAtlas(event)) {
        return;
    }
    fontAtlas_ = nullptr;
    setTTFConfig(fontConfig_);
}

} // namespace engine
