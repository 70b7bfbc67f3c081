// The sprite's batch mode: joining and leaving a batch, the dirty marks that make the batch
// rewrite its quad, the quad in the batch's space, and the child operations that keep the
// batch's atlas in step with the sprite's tree.

#include "engine/scene/Sprite.h"

#include "engine/rendering/TextureAtlas.h"
#include "engine/scene/SpriteBatchNode.h"

#include <cassert>

namespace engine {

// Membership.

void Sprite::setBatchNode(SpriteBatchNode* batchNode) {
    // The batch calls this with null from its destructor, from removeSpriteFromAtlas and
    // removeAllChildrenWithCleanup, and when a full atlas cannot grow.
    batchNode_ = batchNode;
    // Leaving the batch clears every batch mark and rebuilds the quad in the sprite's own space,
    // because updateTransform left batch-space positions in it.
    if (batchNode == nullptr) {
        atlasIndex_ = -1;
        textureAtlas_ = nullptr;
        recursiveDirty_ = false;
        setDirty(false);
        setQuadPositionsInNodeSpace();
    } else {
        // The transform to the batch starts as identity until the first dirty updateTransform
        // recomputes it from the parent chain.
        transformToBatch_ = Mat4::IDENTITY;
        textureAtlas_ = batchNode->getTextureAtlas();
    }
}

// Dirty marks.

void Sprite::setDirtyRecursively(bool dirty) {
    // Sets this sprite's marks to `dirty` but always marks child sprites true, so a call with
    // false clears only this level.
    recursiveDirty_ = dirty;
    setDirty(dirty);
    for (Node* child : children_) {
        // Non-sprite children are skipped; a batched sprite has none.
        if (auto* sprite = dynamic_cast<Sprite*>(child)) {
            sprite->setDirtyRecursively(true);
        }
    }
}

void Sprite::markDirtyAfterTransformChange() {
    // Once marked, the subtree stays marked until the batch rewrites it: no second walk.
    if (!recursiveDirty_) {
        // Example: two setters in one frame walk the subtree once; recursiveDirty_ stays set until
        // updateTransform clears it.
        recursiveDirty_ = true;
        setDirty(true);
        if (!children_.empty()) {
            setDirtyRecursively(true);
        }
    }
}

void Sprite::setReorderChildDirtyRecursively() {
    if (reorderChildDirty_) {
        return;
    }
    reorderChildDirty_ = true;
    // Climbs until the batch, the top or a non-sprite; each ancestor's own call climbs further and
    // stops at the first ancestor already marked.
    for (Node* node = parent_; node != nullptr && node != batchNode_; node = node->getParent()) {
        auto* sprite = dynamic_cast<Sprite*>(node);
        if (sprite == nullptr) {
            break;
        }
        sprite->setReorderChildDirtyRecursively();
    }
}

// Each transform setter runs the node's version first, then marks this sprite and its subtree
// dirty, since the children's batch quads depend on this transform.
void Sprite::setPosition(const Vec2& position) {
    Node::setPosition(position);
    markDirtyAfterTransformChange();
}

void Sprite::setPosition(float x, float y) {
    Node::setPosition(x, y);
    markDirtyAfterTransformChange();
}

void Sprite::setPositionZ(float positionZ) {
    Node::setPositionZ(positionZ);
    markDirtyAfterTransformChange();
}

void Sprite::setRotation(float degrees) {
    Node::setRotation(degrees);
    markDirtyAfterTransformChange();
}

void Sprite::setRotationSkewX(float degrees) {
    Node::setRotationSkewX(degrees);
    markDirtyAfterTransformChange();
}

void Sprite::setRotationSkewY(float degrees) {
    Node::setRotationSkewY(degrees);
    markDirtyAfterTransformChange();
}

void Sprite::setSkewX(float skewXDegrees) {
    Node::setSkewX(skewXDegrees);
    markDirtyAfterTransformChange();
}

void Sprite::setSkewY(float skewYDegrees) {
    Node::setSkewY(skewYDegrees);
    markDirtyAfterTransformChange();
}

void Sprite::setScaleX(float scaleX) {
    Node::setScaleX(scaleX);
    markDirtyAfterTransformChange();
}

void Sprite::setScaleY(float scaleY) {
    Node::setScaleY(scaleY);
    markDirtyAfterTransformChange();
}

void Sprite::setScale(float scale) {
    Node::setScale(scale);
    markDirtyAfterTransformChange();
}

void Sprite::setScale(float scaleX, float scaleY) {
    Node::setScale(scaleX, scaleY);
    markDirtyAfterTransformChange();
}

void Sprite::setAnchorPoint(const Vec2& anchorPoint) {
    Node::setAnchorPoint(anchorPoint);
    markDirtyAfterTransformChange();
}

// Showing a hidden sprite needs its real vertices back, because updateTransform zeroed its quad
// while it was hidden.
void Sprite::setVisible(bool visible) {
    Node::setVisible(visible);
    markDirtyAfterTransformChange();
}

// The quad in the batch's space.

void Sprite::updateTransform() {
    // In self-render mode, or when the sprite is clean, the quad is untouched and only the node's
    // update runs.
    if (batchNode_ != nullptr && isDirty()) {
        // A parent inside the batch is a sprite; the batch itself (or no parent) is the top.
        Sprite* parentSprite = parent_ == nullptr || parent_ == batchNode_ ? nullptr : dynamic_cast<Sprite*>(parent_);
        // The parent's shouldBeHidden_ is the value from its own last update, so hiding one sprite
        // hides its whole subtree in the batch.
        if (visible_ && (parentSprite == nullptr || !parentSprite->shouldBeHidden_)) {
            shouldBeHidden_ = false;
            // Composes the parent's transform to the batch with this node's transform to its
            // parent, so a sprite two levels down maps through its parent into batch space.
            transformToBatch_ = parentSprite != nullptr ? parentSprite->transformToBatch_ * getNodeToParentTransform()
                                                        : getNodeToParentTransform();
            // The 2D part of the transform only: rotation, scale, skew and translation.
            const Mat4& m = transformToBatch_;
            // Column-major layout: m[12] and m[13] hold the translation, m[0] and m[1] the image
            // of the x axis, m[4] and m[5] that of the y axis; z comes from positionZ_, not from
            // the matrix.
            const float x = m.m[12];
            const float y = m.m[13];
            const float cr = m.m[0];
            const float sr = m.m[1];
            const float cr2 = m.m[5];
            const float sr2 = -m.m[4];
            const auto place = [&](float px, float py) {
                return Vec3(px * cr - py * sr2 + x, px * sr + py * cr2 + y, positionZ_);
            };
            // Example: offset (2, 3), region 10 x 20, no rotation and translation (100, 50) give
            // bl (102, 53) and tr (112, 73).
            const float x1 = offsetPosition_.x;
            const float y1 = offsetPosition_.y;
            const float x2 = x1 + rect_.size.width;
            const float y2 = y1 + rect_.size.height;
            quad_.bl.vertices = place(x1, y1);
            quad_.br.vertices = place(x2, y1);
            quad_.tl.vertices = place(x1, y2);
            quad_.tr.vertices = place(x2, y2);
        } else {
            // Hidden: the quad keeps its slot but covers nothing.
            quad_.bl.vertices = Vec3();
            quad_.br.vertices = Vec3();
            quad_.tl.vertices = Vec3();
            quad_.tr.vertices = Vec3();
            // Child sprites updated after this read the flag and hide too.
            shouldBeHidden_ = true;
        }
        // Without an atlas the new quad stays in the sprite and is not copied into any atlas.
        if (textureAtlas_ != nullptr) {
            textureAtlas_->updateQuad(&quad_, atlasIndex_);
        }
        // Clearing both marks lets the next transform change start a new subtree walk in
        // markDirtyAfterTransformChange.
        recursiveDirty_ = false;
        setDirty(false);
    }
    Node::updateTransform();
}

// Children.

void Sprite::appendChildToBatch(Node* child) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    assert(sprite != nullptr && "Sprite: every child of a batched sprite must be a sprite");
    // A non-sprite child is not appended to the batch; the assert stops debug builds first.
    if (sprite == nullptr) {
        return;
    }
    // The batch appends the child and its subtree at the end of the atlas; the reorder mark makes
    // sortAllChildren move the quads into drawing order later.
    batchNode_->appendChild(sprite);
    if (!reorderChildDirty_) {
        setReorderChildDirtyRecursively();
    }
}

void Sprite::addChild(Node* child, int localZOrder, int tag) {
    if (batchNode_ != nullptr) {
        // The child joins the batch before the node adds it, so it is already in batch mode when
        // the node records it.
        if (!canAdopt(child)) {
            return;
        }
        appendChildToBatch(child);
    }
    Node::addChild(child, localZOrder, tag);
}

void Sprite::addChild(Node* child, int localZOrder, const std::string& name) {
    if (batchNode_ != nullptr) {
        if (!canAdopt(child)) {
            return;
        }
        appendChildToBatch(child);
    }
    Node::addChild(child, localZOrder, name);
}

void Sprite::removeChild(Node* child, bool cleanup) {
    // Only a child of this sprite may take a quad out of the batch: any other would remove the
    // quad at its own (foreign or stale) index, which belongs to another sprite.
    if (child == nullptr || child->getParent() != this) {
        return;
    }
    // The quads leave the atlas while the child and its subtree still hold their indices, before
    // the node lets go of the child.
    if (batchNode_ != nullptr) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) {
            batchNode_->removeSpriteFromAtlas(sprite);
        }
    }
    Node::removeChild(child, cleanup);
}

void Sprite::removeAllChildrenWithCleanup(bool cleanup) {
    if (batchNode_ != nullptr) {
        // Each child sprite's subtree leaves the atlas before the node clears the child list.
        for (Node* child : children_) {
            if (auto* sprite = dynamic_cast<Sprite*>(child)) {
                batchNode_->removeSpriteFromAtlas(sprite);
            }
        }
    }
    Node::removeAllChildrenWithCleanup(cleanup);
}

void Sprite::reorderChild(Node* child, int localZOrder) {
    // Marks the chain and the batch only once per pending reorder; the batch re-sorts on its next
    // visit.
    if (batchNode_ != nullptr && !reorderChildDirty_) {
        setReorderChildDirtyRecursively();
        batchNode_->reorderBatch(true);
    }
    Node::reorderChild(child, localZOrder);
}

void Sprite::sortAllChildren() {
    if (!reorderChildDirty_) {
        return;
    }
    Node::sortAllChildren();
    // Recursion happens only in batch mode, where the batch's single sort must reach every level
    // before it renumbers the quads.
    if (batchNode_ != nullptr) {
        for (Node* child : children_) {
            child->sortAllChildren();
        }
    }
}

} // namespace engine
