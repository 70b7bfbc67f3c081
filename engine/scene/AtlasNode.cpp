/*
 * Draws a run of grid cells of one texture through a texture atlas that it holds with one
 * reference. initWithTexture makes the atlas, then takes the blending from the texture, counts the
 * grid cells and sets the program state. draw queues at most quads-to-draw quads in one quad
 * command. With opacity modifying RGB, the colour handed to Node is pre-scaled by the displayed
 * opacity, while colorUnmodified_ keeps the colour as it was set.
 */
#include "engine/scene/AtlasNode.h"

#include "engine/foundation/Log.h"
#include "engine/rendering/GLProgramState.h"
#include "engine/rendering/ProgramKeys.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureAtlas.h"

#include <algorithm>
#include <new>

namespace engine {

AtlasNode::~AtlasNode() {
    if (textureAtlas_ != nullptr) textureAtlas_->release();
}

bool AtlasNode::initWithTexture(Texture2D* texture, int itemWidth, int itemHeight, int itemsToRender) {
    if (texture == nullptr) {
        logError("AtlasNode: no texture for cells of %d x %d", itemWidth, itemHeight);
        return false;
    }
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    // These are starting values; updateBlendFunc below resets the blend function and the opacity
    // flag from the texture.
    colorUnmodified_ = Color3B::WHITE;
    opacityModifyRGB_ = true;
    blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;

    auto* atlas = new (std::nothrow) TextureAtlas();
    if (atlas == nullptr || !atlas->initWithTexture(texture, itemsToRender)) {
        logError("AtlasNode: no texture atlas of %d quads could be made", itemsToRender);
        if (atlas != nullptr) atlas->release();
        return false;
    }
    // The old atlas is released only after the new one is made, so a failed init leaves the
    // earlier atlas in place.
    if (textureAtlas_ != nullptr) textureAtlas_->release();
    textureAtlas_ = atlas;

    // Must come after the atlas is assigned, because both calls read the texture through
    // textureAtlas_.
    updateBlendFunc();
    computeGrid();
    quadsToDraw_ = itemsToRender;
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(program_keys::kPositionTextureColorNoMvp));
    return true;
}

void AtlasNode::computeGrid() {
    const Texture2D* texture = getTexture();
    if (texture == nullptr || itemWidth_ <= 0 || itemHeight_ <= 0) {
        itemsPerRow_ = itemsPerColumn_ = 0;
        return;
    }
    const Size size = ignoreContentScaleFactor_ ? texture->getContentSizeInPixels() : texture->getContentSize();
    // The count is truncated: a texture 100 points wide with 32-point items gives 3 cells across.
    itemsPerRow_ = static_cast<int>(size.width / static_cast<float>(itemWidth_));
    itemsPerColumn_ = static_cast<int>(size.height / static_cast<float>(itemHeight_));
}

void AtlasNode::setColor(const Color3B& color) {
    colorUnmodified_ = color;
    Color3B shown = color;
    if (opacityModifyRGB_) {
        // A channel of 200 at a displayed opacity of 128 gives 200 x 128 / 255 = 100, truncated.
        shown.r = static_cast<std::uint8_t>(color.r * displayedOpacity_ / 255);
        shown.g = static_cast<std::uint8_t>(color.g * displayedOpacity_ / 255);
        shown.b = static_cast<std::uint8_t>(color.b * displayedOpacity_ / 255);
    }
    Node::setColor(shown);
}

// With opacity modifying RGB, Node holds the scaled colour, so the unscaled colour is returned
// instead.
const Color3B& AtlasNode::getColor() const { return opacityModifyRGB_ ? colorUnmodified_ : Node::getColor(); }

void AtlasNode::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    // Sets the stored colour again so that the scaled colour follows the opacity.
    if (opacityModifyRGB_) setColor(colorUnmodified_);
}

void AtlasNode::setOpacityModifyRGB(bool modify) {
    // Read before the flag changes, so the unscaled colour is captured; setColor then stores it
    // under the new rule.
    const Color3B color = getColor();
    opacityModifyRGB_ = modify;
    setColor(color);
}

Texture2D* AtlasNode::getTexture() const { return textureAtlas_ != nullptr ? textureAtlas_->getTexture() : nullptr; }

void AtlasNode::setTexture(Texture2D* texture) {
    // Without an atlas there is nowhere to keep the texture, so the call does nothing.
    if (textureAtlas_ == nullptr) return;
    textureAtlas_->setTexture(texture);
    updateBlendFunc();
}

void AtlasNode::updateBlendFunc() {
    const Texture2D* texture = getTexture();
    const bool premultiplied = texture != nullptr && texture->hasPremultipliedAlpha();
    blendFunc_ = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // Premultiplied textures get the opacity folded into RGB; straight-alpha textures keep their
    // colour unscaled.
    setOpacityModifyRGB(premultiplied);
}

void AtlasNode::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
    Texture2D* texture = getTexture();
    // Never past the quads the atlas has room for, whatever a subclass asked for.
    const ssize_t count = std::min(quadsToDraw_, textureAtlas_->getCapacity());
    // Nothing is queued when there is no texture, when the count is zero or negative, or when
    // there is no program state.
    if (texture == nullptr || count <= 0 || glProgramState_ == nullptr) return;
    // quadCommand_ is queued by address, so it is kept as a member instead of a local that would
    // end with this call.
    quadCommand_.init(globalZOrder_, texture->getName(), glProgramState_, blendFunc_, textureAtlas_->getQuads(),
                      count, transform, flags);
    renderer->addCommand(&quadCommand_);
}

} // namespace engine
