// The layout's background: a solid or gradient colour layer and a picture, protected children
// drawn below the children.

#include "engine/ui/Layout.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine::ui {

namespace {
// Where the background nodes sit among the protected children: the colour below the picture.
constexpr int kColorLayerZ = -2;
// Among protected children, the picture sits one above the colour layer.
constexpr int kBackgroundImageZ = -1;
// One tag is shared by all background nodes.
constexpr int kBackgroundTag = -1;
} // namespace

// Picture.

void Layout::createBackgroundImage() {
    // Creation failure leaves `backgroundImage_` null, and callers check it afterwards.
    backgroundImage_ = Scale9Sprite::create();
    if (backgroundImage_ == nullptr) {
        return;
    }
    // Starts unsliced; callers then apply the current nine-slice setting.
    backgroundImage_->setScale9Enabled(false);
    addProtectedChild(backgroundImage_, kBackgroundImageZ, kBackgroundTag);
    backgroundImage_->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
}

void Layout::setBackgroundImageNineSlice(bool enabled) {
    // An unchanged setting returns here, so the cap insets are not re-applied.
    if (enabled == backgroundNineSlice_) {
        return;
    }
    backgroundNineSlice_ = enabled;
    // Changing the setting before any picture exists creates the node and loads the stored name.
    // With no stored name, `setBackgroundImage` returns early and the node stays empty.
    if (backgroundImage_ == nullptr) {
        createBackgroundImage();
        setBackgroundImage(backgroundImageFile_, backgroundImageSource_);
    }
    if (backgroundImage_ != nullptr) {
        backgroundImage_->setScale9Enabled(enabled);
    }
    // When slicing is turned off, the insets are only stored; they reach the node again once
    // slicing is back on.
    setBackgroundImageCapInsets(backgroundCapInsets_);
}

void Layout::setBackgroundImage(const std::string& file, ImageSource source) {
    // An empty name leaves any current picture and the stored name unchanged.
    if (file.empty()) {
        return;
    }
    if (backgroundImage_ == nullptr) {
        createBackgroundImage();
        if (backgroundImage_ == nullptr) {
            return;
        }
        // The fresh node started unsliced, so the current setting is applied before loading.
        backgroundImage_->setScale9Enabled(backgroundNineSlice_);
    }
    // The name and source are stored before loading, so a picture that fails to load is still what
    // clones and later nine-slice changes reload.
    backgroundImageFile_ = file;
    backgroundImageSource_ = source;
    // A picture that cannot be had leaves the node empty.
    if (source == ImageSource::FILE) {
        backgroundImage_->initWithFile(file);
    } else {
        backgroundImage_->initWithSpriteFrameName(file);
    }
    if (backgroundNineSlice_) {
        // A sliced picture is stretched to the layout's current content size.
        backgroundImage_->setPreferredSize(contentSize_);
    }
    backgroundImage_->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
    // The stored tint and opacity are applied after each load.
    backgroundImage_->setColor(backgroundImageColor_);
    backgroundImage_->setOpacity(backgroundImageOpacity_);
}

void Layout::setBackgroundImageCapInsets(const Rect& capInsets) {
    backgroundCapInsets_ = capInsets;
    // The insets are always stored, but reach the node only while it is nine-sliced.
    if (backgroundImage_ != nullptr && backgroundNineSlice_) {
        backgroundImage_->setCapInsets(capInsets);
    }
}

// Colour.

void Layout::removeColorLayers(BackGroundColorType type) {
    // NONE removes both layers; SOLID or GRADIENT removes only the layer of that kind.
    if ((type == BackGroundColorType::NONE || type == BackGroundColorType::SOLID) && colorLayer_ != nullptr) {
        removeProtectedChild(colorLayer_, true);
        colorLayer_ = nullptr;
    }
    if ((type == BackGroundColorType::NONE || type == BackGroundColorType::GRADIENT) && gradientLayer_ != nullptr) {
        removeProtectedChild(gradientLayer_, true);
        gradientLayer_ = nullptr;
    }
}

void Layout::addColorLayer(BackGroundColorType type) {
    if (type == BackGroundColorType::SOLID) {
        // A new layer takes the stored size, opacity and colours, so values set before the type
        // change still show.
        colorLayer_ = LayerColor::create();
        if (colorLayer_ == nullptr) {
            return;
        }
        colorLayer_->setContentSize(contentSize_);
        colorLayer_->setOpacity(colorOpacity_);
        colorLayer_->setColor(color_);
        addProtectedChild(colorLayer_, kColorLayerZ, kBackgroundTag);
    } else if (type == BackGroundColorType::GRADIENT) {
        gradientLayer_ = LayerGradient::create();
        if (gradientLayer_ == nullptr) {
            return;
        }
        gradientLayer_->setContentSize(contentSize_);
        gradientLayer_->setOpacity(colorOpacity_);
        gradientLayer_->setStartColor(gradientStart_);
        gradientLayer_->setEndColor(gradientEnd_);
        gradientLayer_->setVector(gradientVector_);
        addProtectedChild(gradientLayer_, kColorLayerZ, kBackgroundTag);
    }
}

void Layout::setBackgroundColorType(BackGroundColorType type) {
    // Same type returns early, so the existing layer is not rebuilt.
    if (type == colorType_) {
        return;
    }
    // The old type's layer is removed before the type changes, because `removeColorLayers` picks
    // which layer to remove from the type it is given.
    removeColorLayers(colorType_);
    colorType_ = type;
    addColorLayer(type);
}

void Layout::setBackgroundColor(const Color3B& color) {
    color_ = color;
    if (colorLayer_ != nullptr) {
        colorLayer_->setColor(color);
    }
}

void Layout::setBackgroundGradientColors(const Color3B& start, const Color3B& end) {
    gradientStart_ = start;
    gradientEnd_ = end;
    if (gradientLayer_ != nullptr) {
        gradientLayer_->setStartColor(start);
        gradientLayer_->setEndColor(end);
    }
}

void Layout::setBackgroundColorOpacity(std::uint8_t opacity) {
    colorOpacity_ = opacity;
    // Opacity reaches only the layer of the current type; the other is null after a type change.
    if (colorType_ == BackGroundColorType::SOLID && colorLayer_ != nullptr) {
        colorLayer_->setOpacity(opacity);
    } else if (colorType_ == BackGroundColorType::GRADIENT && gradientLayer_ != nullptr) {
        gradientLayer_->setOpacity(opacity);
    }
}

void Layout::setBackgroundGradientVector(const Vec2& vector) {
    // Stored even without a gradient layer, for the next one `addColorLayer` makes.
    gradientVector_ = vector;
    if (gradientLayer_ != nullptr) {
        gradientLayer_->setVector(vector);
    }
}

} // namespace engine::ui
