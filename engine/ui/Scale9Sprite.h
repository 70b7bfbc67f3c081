#pragma once
// Scale9Sprite: one picture stretched to any size without distorting its borders: the picture
// is cut into up to nine slices along its cap insets, corners kept at their size, edges
// stretched along one axis, the centre along both.

#include "engine/foundation/BlendFunc.h"
#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vector.h"
#include "engine/scene/BlendProtocol.h"
#include "engine/ui/NineSliceGeometry.h"
#include "engine/ui/ScaleFlip.h"

#include <array>
#include <string>

namespace engine {
class Sprite;
class SpriteBatchNode;
class SpriteFrame;
class Texture2D;
} // namespace engine

namespace engine::ui {

/// The picture comes from a file, a sprite frame (also trimmed or stored rotated in an atlas),
/// a frame name, a sprite or a batch node's texture; a picture that cannot be had leaves an
/// empty node, which draws only its ordinary children.
///
/// The slices are kept in a list of their own, outside the children: they have no parent, are
/// drawn in this node's space, and get this node's colour, opacity, blend, camera mask and life
/// cycle by hand. Retained: the source sprite and, through the slice list, every slice. The
/// slices are cut again only when the picture, the insets or the stretching switch change; a new
/// size or anchor only moves them, at the next draw. With stretching off the source sprite is
/// drawn whole at its own size, placed by the anchor point inside the content size.
///
/// Flips mirror by the sign of the node's scale; the scale getters report the unflipped value.
/// Sizes and rectangles in points. Main thread only.
class Scale9Sprite : public ScaleFlip<Node>, public BlendProtocol {
public:
    // Creation. Autoreleased; null only when an initialiser fails, which a missing file does not.

    /// An empty node.
    static Scale9Sprite* create();
    /// The whole picture of the file, cut in thirds.
    static Scale9Sprite* create(const std::string& file);

    ~Scale9Sprite() override;

    // Initialisers. A zero rectangle means the whole texture; zero cap insets mean thirds.

    /// An empty node.
    bool init() override;
    virtual bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithFile(const Rect& capInsets, const std::string& file);
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    /// False when the sprite frame cache holds no frame of that name.
    virtual bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    virtual bool initWithSpriteFrameName(const std::string& name);
    /// A null sprite gives an empty node; the result of taking the picture is not reported.
    virtual bool init(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
    virtual bool init(Sprite* sprite, const Rect& rect, const Rect& capInsets);
    virtual bool init(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset, const Size& untrimmedSize,
                      const Rect& capInsets);
    virtual bool initWithBatchNode(SpriteBatchNode* batchNode, const Rect& rect, bool rotated, const Rect& capInsets);
    virtual bool initWithBatchNode(SpriteBatchNode* batchNode, const Rect& rect, const Rect& capInsets);

    // Picture and insets.

    /// Untrimmed and not offset: the rectangle's own size.
    virtual bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
    /// Takes the picture (the first sprite given becomes the source sprite; later ones only
    /// lend it their frame), cuts it, and sets the content size to the untrimmed size. A colour
    /// and opacity set after an earlier picture carry over to the new slices. False, leaving no
    /// slices, when there is no picture to cut.
    virtual bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& untrimmedSize, const Rect& capInsets);
    /// The frame's region, rotation, offset and untrimmed size, cut along `capInsets`.
    virtual void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    /// Cuts the current picture again; the content size stays.
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    /// Off draws the source sprite whole; nothing happens when unchanged.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    /// The same as `setContentSize`.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    /// The source sprite; null for an empty node.
    Sprite* getSprite() const { return scale9Image_; }
    /// The slice of that region; null when the region is empty or stretching is off.
    Sprite* getSlice(Slice slice) const { return slices_[static_cast<std::size_t>(slice)]; }

    // Node operations.

    /// Moves the slices at the next draw.
    void setContentSize(const Size& size) override;
    /// With stretching off the source sprite takes the same anchor point.
    void setAnchorPoint(const Vec2& anchorPoint) override;
    void onEnter() override;
    void onEnterTransitionFinished() override;
    void onExit() override;
    void onExitTransitionStarted() override;
    void cleanup() override;
    /// Children below z 0, slices below z 0 (or the source sprite), this node, the other
    /// slices, the other children; the slices are laid out first when something moved them.
    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    using Node::visit;
    /// The slices and the source sprite always follow; ordinary children only when cascading.
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    /// The slices take the mask whatever `applyChildren` says.
    void setCameraMask(std::uint16_t mask, bool applyChildren = true) override;

    // Blending: handed to the source sprite and every slice.

    void setBlendFunc(const BlendFunc& blendFunc) override;
    const BlendFunc& getBlendFunc() const override { return blendFunc_; }

    /// Lays the slices out when the size or anchor changed, and sorts them when they changed.
    virtual void sortAllProtectedChildren();

protected:
    Scale9Sprite();

    void disableCascadeOpacity() override;
    void disableCascadeColor() override;

private:
    /// Premultiplied textures blend with {ONE, ONE_MINUS_SRC_ALPHA}, others (or none) with
    /// straight alpha.
    void updateBlendFunc(const Texture2D* texture);
    void createSlicedSprites();
    /// Running slices exit first.
    void releaseSlices();
    /// Calls a life-cycle operation on every slice, in list order.
    void forwardToSlices(void (Node::*operation)());
    /// Every slice shows this opacity (colour) as its parent's.
    void showSlicesAt(std::uint8_t opacity);
    void showSlicesIn(const Color3B& colour);
    void updatePositions();

    bool spritesGenerated_ = false;
    Rect spriteRect_;
    bool spriteFrameRotated_ = false;
    Rect capInsetsInternal_;
    bool positionsAreDirty_ = true;
    Sprite* scale9Image_ = nullptr;  // retained
    // Owned through `protectedChildren_`; null for a region with nothing to show.
    std::array<Sprite*, kSliceCount> slices_{};
    bool scale9Enabled_ = true;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    NineSliceCut cut_;
    Size untrimmedSize_;
    Vec2 offset_;
    Rect capInsets_;
    // The slices in creation order, each retained.
    Vector<Node*> protectedChildren_;
    bool reorderProtectedChildDirty_ = false;
};

} // namespace engine::ui
