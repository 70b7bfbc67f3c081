/*
 * Lays out a byte string as a row of fixed-size textured quads, one per byte, each sampling one
 * cell of a character grid in a texture. initWithString makes the quad storage, sized to the first
 * text, then goes through setString. setString grows that storage when needed, rebuilds every quad
 * and sets the content size. rebuildQuads writes positions, texture coordinates and colour in one
 * pass, and updateColor later rewrites only the colours of the same quads. The start character set
 * at init shifts every byte before its cell is chosen.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/foundation/Director.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureAtlas.h"

#include <algorithm>
#include <new>

namespace engine {

LabelAtlas* LabelAtlas::create() {
    auto* label = new (std::nothrow) LabelAtlas();
    if (label != nullptr) label->autorelease();
    return label;
}

bool LabelAtlas::initWithString(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                                char startCharMap) {
    // The first text's length sets the initial quad capacity.
    if (!AtlasNode::initWithTexture(texture, itemWidth, itemHeight, static_cast<int>(text.size()))) return false;
    // Stored before setString, so the first quad build already shifts by it.
    startChar_ = startCharMap;
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    const auto length = static_cast<ssize_t>(text.size());
    // Capacity only ever grows here; a shorter text keeps the larger room, and quadsToDraw_ below
    // is set to the new length.
    if (textureAtlas_ != nullptr && length > textureAtlas_->getCapacity()) textureAtlas_->resizeCapacity(length);
    text_ = text;
    rebuildQuads();
    // Example: 5 bytes with 16x24 items give a content size of 80x24 points.
    setContentSize(Size(static_cast<float>(length * itemWidth_), static_cast<float>(itemHeight_)));
    quadsToDraw_ = length;
}

std::string LabelAtlas::getDescription() const {
    return "<LabelAtlas | Tag = " + std::to_string(tag_) + ", Label = '" + text_ + "'>";
}

void LabelAtlas::rebuildQuads() {
    const Texture2D* texture = getTexture();
    // With no cells per row or no texture, the quads are left as they were.
    if (itemsPerRow_ == 0 || texture == nullptr) return;
    const auto length = static_cast<ssize_t>(text_.size());
    // Room may be short when a resize failed: never write past it.
    if (length > textureAtlas_->getCapacity()) return;

    const float wide = static_cast<float>(texture->getPixelsWide());
    const float high = static_cast<float>(texture->getPixelsHigh());
    // Cells are measured in texture pixels: the item size in points times the content scale
    // factor, unless that factor is ignored.
    const float scale = ignoreContentScaleFactor_ ? 1.0f : Director::getInstance()->getContentScaleFactor();
    const float cellWidth = static_cast<float>(itemWidth_) * scale;
    const float cellHeight = static_cast<float>(itemHeight_) * scale;
    const Color4B color(displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_);
    const float width = static_cast<float>(itemWidth_);
    const float height = static_cast<float>(itemHeight_);

    V3F_C4B_T2F_Quad* quads = textureAtlas_->getQuads();
    // Example: with start '0', byte 'A' and itemsPerRow_ 10, code is 17, column 7 and row 1; with
    // 32-pixel cells in a 512-pixel-wide texture, left = 7 * 32 / 512 = 0.4375 and right = 0.5.
    for (ssize_t i = 0; i < length; ++i) {
        // Bytes below the start character wrap around to high cells, as unsigned bytes do.
        const auto code = static_cast<unsigned char>(static_cast<unsigned char>(text_[i]) - startChar_);
        const int column = code % itemsPerRow_;
        const int row = code / itemsPerRow_;
        const float left = static_cast<float>(column) * cellWidth / wide;
        // Texture v grows downward from the top row, so the quad's top vertices take top and its
        // bottom vertices take bottom.
        const float top = static_cast<float>(row) * cellHeight / high;
        const float right = left + cellWidth / wide;
        const float bottom = top + cellHeight / high;

        V3F_C4B_T2F_Quad& quad = quads[i];
        // Vertex positions are in points, one unscaled item width apart, starting at the node's
        // origin.
        const float x = static_cast<float>(i) * width;
        quad.bl.vertices = Vec3(x, 0.0f, 0.0f);
        quad.br.vertices = Vec3(x + width, 0.0f, 0.0f);
        quad.tl.vertices = Vec3(x, height, 0.0f);
        quad.tr.vertices = Vec3(x + width, height, 0.0f);
        quad.tl.texCoords = Tex2F(left, top);
        quad.tr.texCoords = Tex2F(right, top);
        quad.bl.texCoords = Tex2F(left, bottom);
        quad.br.texCoords = Tex2F(right, bottom);
        quad.tl.colors = quad.tr.colors = quad.bl.colors = quad.br.colors = color;
    }
    // The used-quad count only grows to the new length; it is never lowered for a shorter text.
    if (length > textureAtlas_->getTotalQuads()) {
        textureAtlas_->increaseTotalQuadsWith(length - textureAtlas_->getTotalQuads());
    }
}

void LabelAtlas::updateColor() {
    if (textureAtlas_ == nullptr) return;
    const Color4B color = getDisplayedVertexColor();
    // Also bounded by capacity, so text longer than the room a resize left never indexes past the
    // quads.
    const auto length = std::min(static_cast<ssize_t>(text_.size()), textureAtlas_->getCapacity());
    V3F_C4B_T2F_Quad* quads = textureAtlas_->getQuads();
    for (ssize_t i = 0; i < length; ++i) {
        V3F_C4B_T2F_Quad quad = quads[i];
        quad.tl.colors = quad.tr.colors = quad.bl.colors = quad.br.colors = color;
        textureAtlas_->updateQuad(&quad, i);
    }
}

} // namespace engine
