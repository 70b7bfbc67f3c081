#pragma once
// AtlasNode: a node that draws a run of equally sized cells of one texture as quads.

#include "engine/foundation/BlendFunc.h"
#include "engine/foundation/Color.h"
#include "engine/rendering/QuadCommand.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextureProtocol.h"

#include <sys/types.h>

namespace engine {

class TextureAtlas;

/// The texture is read as a grid of item-sized cells. Subclasses write the quads into the
/// texture atlas (rebuildQuads); the node queues them all with one quad command. Owned: the
/// texture atlas (one reference), which retains the texture.
class AtlasNode : public Node, public TextureProtocol {
public:
    ~AtlasNode() override;

    /// Cells of `itemWidth` x `itemHeight` points (pixels when the content scale factor is
    /// ignored) and room for `itemsToRender` quads. False when there is no texture or the
    /// texture atlas cannot be made.
    bool initWithTexture(Texture2D* texture, int itemWidth, int itemHeight, int itemsToRender);

    // Grid.

    /// Writes the quads from the node's state; nothing in a plain atlas node.
    virtual void rebuildQuads() {}
    /// Cells across and down the texture, from its size and the item size.
    void computeGrid();
    /// Makes the item size count in texture pixels rather than points, from the next
    /// computeGrid on. Set it before initWithTexture.
    void setIgnoreContentScaleFactor(bool ignore) { ignoreContentScaleFactor_ = ignore; }
    int getItemsPerRow() const { return itemsPerRow_; }
    int getItemsPerColumn() const { return itemsPerColumn_; }
    TextureAtlas* getTextureAtlas() const { return textureAtlas_; }
    ssize_t getQuadsToDraw() const { return quadsToDraw_; }
    void setQuadsToDraw(ssize_t quadsToDraw) { quadsToDraw_ = quadsToDraw; }

    // Colour. With opacity modifying RGB the node's colour is stored already scaled by its
    // opacity, and getColor reports the colour as set.

    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override;
    void setOpacity(std::uint8_t opacity) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return opacityModifyRGB_; }

    // Texture and blending.

    Texture2D* getTexture() const override;
    /// The blend function and opacity handling follow the texture's premultiplied flag.
    void setTexture(Texture2D* texture) override;
    void setBlendFunc(const BlendFunc& blendFunc) override { blendFunc_ = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return blendFunc_; }

    /// Queues the first quads-to-draw quads of the texture atlas.
    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    using Node::draw;

protected:
    AtlasNode() = default;

    /// Picks the blend function and opacity handling from the texture's premultiplied flag.
    void updateBlendFunc();

    // Grid cells across and down the texture.
    int itemsPerRow_ = 0;
    int itemsPerColumn_ = 0;
    // Points (pixels when the content scale factor is ignored).
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    /// The colour as last set, before the opacity was folded in.
    Color3B colorUnmodified_ = Color3B::WHITE;
    TextureAtlas* textureAtlas_ = nullptr;
    bool opacityModifyRGB_ = true;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    ssize_t quadsToDraw_ = 0;
    bool ignoreContentScaleFactor_ = false;
    QuadCommand quadCommand_;
};

} // namespace engine
