#pragma once
// SpriteBatchNode: draws all its sprite descendants, which share its one texture, with a single
// batch command; each sprite owns one quad of the node's texture atlas.

#include "engine/foundation/BlendFunc.h"
#include "engine/rendering/BatchCommand.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextureProtocol.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {

class Sprite;
class Texture2D;
class TextureAtlas;

/// Every descendant must be a sprite. The descendants are kept in atlas-index order: the sprite
/// at position k of that list owns quad k of the atlas and has atlas index k. Children are never
/// walked: they reach the screen only through the atlas, which the node rewrites for the dirty
/// sprites just before it queues its command.
///
/// Owned: the atlas (one reference), the program state (retained). Not retained: the sprites in
/// the descendant list (the child lists hold them). When the node goes, its sprites return to
/// drawing themselves.
class SpriteBatchNode : public Node, public TextureProtocol {
public:
    /// Atlas capacity (quads) when none is given.
    static constexpr ssize_t kDefaultCapacity = 29;

    /// Autoreleased; null when the initialiser fails.
    static SpriteBatchNode* createWithTexture(Texture2D* texture, ssize_t capacity = kDefaultCapacity);

    ~SpriteBatchNode() override;

    /// A capacity of 0 means the default. False when the atlas cannot be made.
    bool initWithTexture(Texture2D* texture, ssize_t capacity = kDefaultCapacity);
    /// An empty texture and the default capacity.
    bool init() override;

    /// "<SpriteBatchNode | tag = %d>".
    std::string getDescription() const override;

    // Texture and blending.

    Texture2D* getTexture() const override;
    /// The atlas takes the texture; the blend function follows its premultiplied flag.
    void setTexture(Texture2D* texture) override;
    void setBlendFunc(const BlendFunc& blendFunc) override { blendFunc_ = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return blendFunc_; }
    TextureAtlas* getTextureAtlas() const { return textureAtlas_; }
    const std::vector<Sprite*>& getDescendants() const { return descendants_; }

    // Children; each must be a sprite. Sprites join the atlas with their whole subtree.

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    /// Nothing unless `child` is a child of this node: a foreign sprite's atlas index would
    /// name another sprite's quad.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    /// Nothing when the child already has that z-order.
    void reorderChild(Node* child, int localZOrder) override;
    /// Sorts the children and renumbers the quads in drawing order (children with a negative
    /// z-order before their parent, the others after it), moving quads by swapping them.
    void sortAllChildren() override;

    // Drawing.

    /// Sorts, then draws; the children are not walked.
    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    using Node::visit;
    /// Rewrites the dirty sprites' quads and queues one batch command; nothing for an empty atlas.
    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    using Node::draw;

    // The sprites' side (and the labels').

    /// Adds the sprite (and its subtree) at the end of the atlas, growing it by a third when full.
    void appendChild(Sprite* sprite);
    /// Takes the sprite's quad (and its subtree's) out of the atlas and the sprite out of batch mode.
    void removeSpriteFromAtlas(Sprite* sprite);
    /// Marks the children for re-sorting before the next draw.
    void reorderBatch(bool reorder) { reorderChildDirty_ = reorder; }
    /// Binds the sprite to a new quad at `index` without making it a child or a descendant.
    void insertQuadFromSprite(Sprite* sprite, ssize_t index);
    /// Adds the sprite as a child that takes over the quad already at index `localZOrder`.
    void addSpriteWithoutQuad(Sprite* sprite, int localZOrder, int tag);

protected:
    SpriteBatchNode() = default;

    /// Picks the blend function (and opacity-modified colours) from the texture's flag.
    virtual void updateBlendFunc();

private:
    /// (capacity + 1) x 4 / 3 quads; false, with a log line, when the atlas cannot grow.
    bool increaseAtlasCapacity();
    /// Gives the sprite and its subtree atlas indices in drawing order from `*runningIndex` on.
    void updateAtlasIndex(Sprite* sprite, ssize_t* runningIndex);
    /// Gives the sprite the next index, swapping its quad there when it was elsewhere.
    void placeAtRunningIndex(Sprite* sprite, ssize_t* runningIndex);
    void swap(ssize_t oldIndex, ssize_t newIndex);

    TextureAtlas* textureAtlas_ = nullptr;    // owned: one reference
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    BatchCommand batchCommand_;
    std::vector<Sprite*> descendants_;        // not retained, atlas-index order
};

} // namespace engine
