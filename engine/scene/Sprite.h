#pragma once
// Sprite: a node that shows one rectangular region of one texture (possibly stored turned by 90
// degrees, trimmed inside larger bounds), flipped on either axis and tinted by its colour and
// opacity; it draws itself or lives as one quad of a sprite batch.

#include "engine/foundation/BlendFunc.h"
#include "engine/foundation/Geometry.h"
#include "engine/foundation/Mat4.h"
#include "engine/foundation/VertexTypes.h"
#include "engine/rendering/QuadCommand.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextureProtocol.h"

#include <sys/types.h>

#include <string>

namespace engine {

class SpriteBatchNode;
class SpriteFrame;
class Texture2D;
class TextureAtlas;

/// Two modes. Self-render (no batch): the quad's positions are in the sprite's own space and the
/// sprite queues one quad command per walk, skipped while its box is off screen. Batch mode (a
/// `SpriteBatchNode` adopted it): the quad lives in the batch's atlas, in the batch's space; any
/// change marks the sprite dirty and the batch rewrites the quad before it draws. In batch mode
/// every child must be a sprite.
///
/// Retained: the texture, the last sprite frame set, the program state. Not retained: the batch
/// node and its atlas. Sizes and rectangles are in points unless named otherwise.
class Sprite : public Node, public TextureProtocol {
public:
    /// The texture-cache key of the 2 x 2 opaque white texture of sprites made without one.
    static constexpr const char* kWhiteTextureKey = "/en_2x2_white_image";

    // Creation. Each result is autoreleased; null when the initialiser fails.

    /// A white sprite of size zero until a texture rect is set.
    static Sprite* create();
    /// The whole picture of the file; null when it cannot be loaded.
    static Sprite* create(const std::string& filename);
    /// `texture` must not be null.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    /// Null for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    ~Sprite() override;

    // Initialisers; a creation function runs exactly one.

    /// A textureless (white) sprite with a zero rectangle.
    bool init() override;
    /// The whole texture, which must not be null.
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    /// A null texture gives the white texture.
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);

    /// "<Sprite | Tag = %d, TextureID = %d>" (in batch mode the batch texture's GL name).
    std::string getDescription() const override;

    // Texture and region.

    /// A null texture means the white texture. In batch mode the sprite keeps drawing with the
    /// batch's texture. A new texture sets the blend function from its premultiplied flag.
    void setTexture(Texture2D* texture) override;
    /// The file's texture and its whole rectangle (a zero rectangle when it does not load).
    virtual void setTexture(const std::string& filename);
    Texture2D* getTexture() const override { return texture_; }
    /// Not rotated, untrimmed.
    virtual void setTextureRect(const Rect& rect);
    /// The region of the texture (points), whether it is stored turned by 90 degrees, and the
    /// untrimmed size, which becomes the content size.
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    /// Stores the rectangle the quad covers; the vertices follow with the next texture rect.
    virtual void setVertexRect(const Rect& rect);
    /// The lower-left corner of the quad inside the content rectangle.
    const Vec2& getOffsetPosition() const { return offsetPosition_; }

    // Frames.

    /// Nothing for a null frame.
    virtual void setSpriteFrame(SpriteFrame* frame);
    /// Nothing for a name the sprite frame cache does not know.
    virtual void setSpriteFrame(const std::string& name);
    virtual void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    /// Whether the frame shows the same texture, rectangle and offset as the sprite now does.
    virtual bool isFrameDisplayed(SpriteFrame* frame) const;
    /// A new autoreleased frame describing what the sprite shows now (not the frame last set).
    virtual SpriteFrame* getSpriteFrame() const;
    virtual SpriteFrame* getDisplayFrame() const { return getSpriteFrame(); }
    virtual SpriteFrame* displayFrame() const { return getSpriteFrame(); }
    /// Shows frame `frameIndex` of the animation cached under the name; nothing when there is no
    /// such animation or frame.
    virtual void setDisplayFrameWithAnimationName(const std::string& animationName, ssize_t frameIndex);

    // Flips, mirroring the texture inside the same rectangle.

    void setFlippedX(bool flippedX);
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flippedY);
    bool isFlippedY() const { return flippedY_; }

    // Colour and blending.

    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return opacityModifyRGB_; }
    void setBlendFunc(const BlendFunc& blendFunc) override { blendFunc_ = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return blendFunc_; }

    /// The program the sprite draws with; retained. The creation sets the no-model-view
    /// position-texture-colour program.

    // Drawing (self-render mode).

    /// Queues the quad unless the box is off screen; the visibility test runs only when the
    /// transform changed since the last draw.
    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    using Node::draw;
    const V3F_C4B_T2F_Quad& getQuad() const { return quad_; }

    // Property setters that also mark the batch quad for rewriting.

    void setPosition(const Vec2& position) override;
    void setPosition(float x, float y) override;
    void setPositionZ(float positionZ) override;
    void setRotation(float degrees) override;
    void setRotationSkewX(float degrees) override;
    void setRotationSkewY(float degrees) override;
    void setSkewX(float skewXDegrees) override;
    void setSkewY(float skewYDegrees) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY) override;
    void setAnchorPoint(const Vec2& anchorPoint) override;
    void setVisible(bool visible) override;

    // Children: in batch mode they join and leave the batch's atlas with the sprite's tree.

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    /// Nothing unless `child` is a child of this sprite.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(Node* child, int localZOrder) override;
    void sortAllChildren() override;

    // Batch mode; the batch node calls these.

    SpriteBatchNode* getBatchNode() const { return batchNode_; }
    /// Null returns to self-render mode and rebuilds the quad in the sprite's own space.
    virtual void setBatchNode(SpriteBatchNode* batchNode);
    ssize_t getAtlasIndex() const { return atlasIndex_; }
    void setAtlasIndex(ssize_t atlasIndex) { atlasIndex_ = atlasIndex; }
    TextureAtlas* getTextureAtlas() const { return textureAtlas_; }
    virtual bool isDirty() const { return dirty_; }
    virtual void setDirty(bool dirty) { dirty_ = dirty; }
    /// This sprite and every sprite below it.
    virtual void setDirtyRecursively(bool dirty);
    /// Marks this sprite and its ancestors up to the batch for re-sorting.
    virtual void setReorderChildDirtyRecursively();
    /// Batch mode: rewrites a dirty quad into the atlas in the batch's space, then updates the
    /// children. Nothing for the quad in self-render mode.
    void updateTransform() override;

protected:
    Sprite() = default;

    /// Premultiplied texture: {GL_ONE, GL_ONE_MINUS_SRC_ALPHA} with opacity-modified colours;
    /// otherwise (also without a texture) straight alpha.
    virtual void updateBlendFunc();
    /// The texture coordinates of the region (points), with flips and rotation applied.
    virtual void setTextureCoords(const Rect& rect);
    void updateColor() override;

private:
    /// The cached white texture, made on first need.
    static Texture2D* whiteTexture();
    /// The quad's positions in the sprite's own space, from the offset and the region size.
    void setQuadPositionsInNodeSpace();
    /// What every transform setter does after the node's version.
    void markDirtyAfterTransformChange();
    /// Batch mode: the child joins the batch before the node adds it.
    void appendChildToBatch(Node* child);

    // Batch mode.
    TextureAtlas* textureAtlas_ = nullptr;  // the batch's, not retained
    ssize_t atlasIndex_ = -1;
    SpriteBatchNode* batchNode_ = nullptr;  // not retained
    bool dirty_ = false;
    bool recursiveDirty_ = false;
    bool shouldBeHidden_ = false;  // an ancestor inside the batch is hidden
    Mat4 transformToBatch_;

    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    Texture2D* texture_ = nullptr;            // retained
    SpriteFrame* spriteFrame_ = nullptr;      // retained
    QuadCommand quadCommand_;

    Rect rect_;
    bool rectRotated_ = false;
    Vec2 offsetPosition_;
    Vec2 unflippedOffsetPositionFromCenter_;
    V3F_C4B_T2F_Quad quad_;

    bool opacityModifyRGB_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool insideBounds_ = true;
};

} // namespace engine
