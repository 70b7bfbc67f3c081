/*
 * Keeps a texture atlas whose quads belong one each to the sprites below the node, listed in
 * descendants_ so that list position k, quad k and atlas index k agree. Adding a sprite appends it
 * and its subtree at the end of the atlas, growing the capacity by about a third when it is full.
 * Removing a sprite takes its quads out and shifts every later index down by one. Before each
 * draw, visit sorts the children when a reorder was marked and renumbers the quads into drawing
 * order by swapping them. Draw then asks each child to rewrite its dirty quads and queues one
 * batch command with the node's program and blend function.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/StringUtils.h"
#include "engine/rendering/GLProgramState.h"
#include "engine/rendering/ProgramKeys.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureAtlas.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <new>
#include <utility>

namespace engine {

// Creation.

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, ssize_t capacity) {
    // Nothrow new gives null on allocation failure instead of throwing; a failed initialiser
    // releases the only reference, so nothing leaks and the caller sees null.
    auto* batch = new (std::nothrow) SpriteBatchNode();
    if (batch == nullptr) {
        return nullptr;
    }
    if (!batch->initWithTexture(texture, capacity)) {
        batch->release();
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool SpriteBatchNode::init() {
    // The empty texture is autoreleased, and passing capacity 0 selects the default capacity in
    // initWithTexture.
    auto* texture = new (std::nothrow) Texture2D();
    if (texture == nullptr) {
        return false;
    }
    texture->autorelease();
    return initWithTexture(texture, 0);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, ssize_t capacity) {
    blendFunc_ = texture != nullptr && texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                                       : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // Zero means the default: createWithTexture(t, 0) gets an atlas of 29 quads.
    if (capacity == 0) {
        capacity = kDefaultCapacity;
    }
    // Re-initialising drops the earlier atlas's reference before a new atlas replaces the pointer.
    if (textureAtlas_ != nullptr) {
        textureAtlas_->release();
    }
    textureAtlas_ = new (std::nothrow) TextureAtlas();
    if (textureAtlas_ == nullptr || !textureAtlas_->initWithTexture(texture, capacity)) {
        logError("SpriteBatchNode: no texture atlas of %zd quads could be made", capacity);
        return false;
    }
    // Besides repeating the blend choice above, this also sets the opacity-modified-colour flag to
    // match the texture.
    updateBlendFunc();
    // Reserving the capacity up front spares reallocation while the atlas fills to its first size.
    children_.reserve(capacity);
    descendants_.reserve(static_cast<std::size_t>(capacity));

    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(program_keys::kPositionTextureColor));
    return true;
}

SpriteBatchNode::~SpriteBatchNode() {
    // Sprites that outlive the node must not keep pointing at it or its atlas.
    for (Sprite* sprite : descendants_) {
        // Each sprite rebuilds its quad in its own space and gets index -1, so it can draw itself
        // without this node.
        sprite->setBatchNode(nullptr);
    }
    if (textureAtlas_ != nullptr) {
        textureAtlas_->release();
    }
}

std::string SpriteBatchNode::getDescription() const {
    return StringUtils::format("<SpriteBatchNode | tag = %d>", tag_);
}

// Texture and blending.

Texture2D* SpriteBatchNode::getTexture() const {
    // Null when there is no atlas, as after a failed initialiser.
    return textureAtlas_ != nullptr ? textureAtlas_->getTexture() : nullptr;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    if (textureAtlas_ == nullptr) {
        return;
    }
    textureAtlas_->setTexture(texture);
    updateBlendFunc();
}

void SpriteBatchNode::updateBlendFunc() {
    const Texture2D* texture = getTexture();
    if (texture != nullptr && texture->hasPremultipliedAlpha()) {
        blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
        setOpacityModifyRGB(true);
    } else {
        blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        setOpacityModifyRGB(false);
    }
}

// Children.

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    if (!canAdopt(child)) {
        return;
    }
    Node::addChild(child, localZOrder, tag);
    // The node's addChild may not take the child; appending only when the parent is now this node
    // keeps the atlas from holding quads of sprites that are not children.
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (sprite != nullptr && sprite->getParent() == this) {
        appendChild(sprite);
    }
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!canAdopt(child)) {
        return;
    }
    Node::addChild(child, localZOrder, name);
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (sprite != nullptr && sprite->getParent() == this) {
        appendChild(sprite);
    }
}

void SpriteBatchNode::appendChild(Sprite* sprite) {
    // The sprite is put into batch mode and marked dirty before its quad is copied, so the next
    // draw rewrites that quad in the batch's space.
    reorderChildDirty_ = true;
    sprite->setBatchNode(this);
    sprite->setDirty(true);
    // Full means total equals capacity: the 30th sprite in a 29-quad atlas first grows it to 40.
    if (textureAtlas_->getTotalQuads() == textureAtlas_->getCapacity() && !increaseAtlasCapacity()) {
        // Without a quad the sprite cannot be batched; it stays out of the atlas.
        sprite->setBatchNode(nullptr);
        return;
    }
    descendants_.push_back(sprite);
    // The new index is the list's last position, which keeps list position and atlas index equal
    // for the quad inserted at that index.
    const ssize_t index = static_cast<ssize_t>(descendants_.size()) - 1;
    sprite->setAtlasIndex(index);
    textureAtlas_->insertQuad(&sprite->getQuad(), index);

    // Depth first, parent before children: a sprite with two child sprites added to an empty atlas
    // gets index 0 and its children 1 and 2; sortAllChildren later moves them by z-order.
    for (Node* child : sprite->getChildren()) {
        if (auto* childSprite = dynamic_cast<Sprite*>(child)) {
            appendChild(childSprite);
        }
    }
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    // A sprite of another parent carries an atlas index that is not ours: removing its quad
    // would take another sprite's quad away.
    if (child == nullptr || child->getParent() != this) {
        return;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(child)) {
        removeSpriteFromAtlas(sprite);
    }
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeSpriteFromAtlas(Sprite* sprite) {
    const ssize_t index = sprite->getAtlasIndex();
    // An index of -1, or one past the quads in the atlas, removes no quad.
    if (index >= 0 && index < textureAtlas_->getTotalQuads()) {
        textureAtlas_->removeQuadAtIndex(index);
    }
    // This resets the sprite's index to -1; the list search below compares pointers, not indices.
    sprite->setBatchNode(nullptr);

    const auto found = std::find(descendants_.begin(), descendants_.end(), sprite);
    if (found != descendants_.end()) {
        // Example: with list [A0, B1, C2], removing B gives C index 1, so list position and atlas
        // index stay equal.
        for (auto later = found + 1; later != descendants_.end(); ++later) {
            (*later)->setAtlasIndex((*later)->getAtlasIndex() - 1);
        }
        descendants_.erase(found);
    }
    // Children leave after their parent, and each removal shifts the later indices again.
    for (Node* child : sprite->getChildren()) {
        if (auto* childSprite = dynamic_cast<Sprite*>(child)) {
            removeSpriteFromAtlas(childSprite);
        }
    }
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    // Sprites leave batch mode while the list still names them; then the list and every quad are
    // cleared together so no index points into an emptied atlas.
    for (Sprite* sprite : descendants_) {
        sprite->setBatchNode(nullptr);
    }
    Node::removeAllChildrenWithCleanup(cleanup);
    descendants_.clear();
    textureAtlas_->removeAllQuads();
}

void SpriteBatchNode::reorderChild(Node* child, int localZOrder) {
    // An unchanged z-order skips the node's reorder.
    if (child == nullptr || child->getLocalZOrder() == localZOrder) {
        return;
    }
    Node::reorderChild(child, localZOrder);
}

// Ordering.

void SpriteBatchNode::sortAllChildren() {
    if (!reorderChildDirty_) {
        return;
    }
    Node::sortAllChildren();
    for (Node* child : children_) {
        child->sortAllChildren();
    }
    // Indices are handed out from 0 in the sorted order of the top-level children, one whole
    // subtree after another.
    ssize_t runningIndex = 0;
    for (Node* child : children_) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) {
            updateAtlasIndex(sprite, &runningIndex);
        }
    }
}

void SpriteBatchNode::updateAtlasIndex(Sprite* sprite, ssize_t* runningIndex) {
    // The sprite's quad goes after its children with a negative z-order and before the others.
    bool placed = false;
    for (Node* child : sprite->getChildren()) {
        if (!placed && child->getLocalZOrder() >= 0) {
            placeAtRunningIndex(sprite, runningIndex);
            placed = true;
        }
        if (auto* childSprite = dynamic_cast<Sprite*>(child)) {
            updateAtlasIndex(childSprite, runningIndex);
        }
    }
    if (!placed) {
        placeAtRunningIndex(sprite, runningIndex);
    }
}

void SpriteBatchNode::placeAtRunningIndex(Sprite* sprite, ssize_t* runningIndex) {
    const ssize_t oldIndex = sprite->getAtlasIndex();
    sprite->setAtlasIndex(*runningIndex);
    sprite->setOrderOfArrival(0);
    // A quad moves only when its index changes, and a swap leaves every quad owned by exactly one
    // list entry.
    if (oldIndex != *runningIndex) {
        swap(oldIndex, *runningIndex);
    }
    ++*runningIndex;
}

void SpriteBatchNode::swap(ssize_t oldIndex, ssize_t newIndex) {
    V3F_C4B_T2F_Quad* quads = textureAtlas_->getQuads();
    // Example: a sprite at 5 taking running index 2 swaps quads 5 and 2, the sprite that was at 2
    // gets index 5, and the two list entries trade places; the moving sprite already got index 2
    // in placeAtRunningIndex.
    std::swap(quads[oldIndex], quads[newIndex]);
    const auto oldAt = static_cast<std::size_t>(oldIndex);
    const auto newAt = static_cast<std::size_t>(newIndex);
    descendants_[newAt]->setAtlasIndex(oldIndex);
    std::swap(descendants_[oldAt], descendants_[newAt]);
}

// Drawing.

void SpriteBatchNode::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    // An invisible node, or one the visiting camera does not see, draws none of its sprites, since
    // the children are never visited on their own.
    if (!visible_ || !isVisitableByVisitingCamera()) {
        return;
    }
    // Sorting before drawing makes the quad order in the atlas match the drawing order for this
    // frame.
    sortAllChildren();
    const std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // The node's model-view matrix is loaded only for the draw and popped afterwards, so later
    // nodes see the stack unchanged.
    director_->pushMatrix(Director::MatrixStackType::MODELVIEW);
    director_->loadMatrix(Director::MatrixStackType::MODELVIEW, modelViewTransform_);
    draw(renderer, modelViewTransform_, flags);
    director_->popMatrix(Director::MatrixStackType::MODELVIEW);
}

void SpriteBatchNode::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
    // With an empty atlas or no program state no command is queued.
    if (textureAtlas_ == nullptr || textureAtlas_->getTotalQuads() == 0 || glProgramState_ == nullptr) {
        return;
    }
    // Only top-level children are called; a dirty sprite rewrites its quad in updateTransform and
    // then updates its children.
    for (Node* child : children_) {
        child->updateTransform();
    }
    // The single command draws the whole atlas with this node's transform, program and blend
    // function.
    batchCommand_.init(globalZOrder_, glProgramState_->getGLProgram(), blendFunc_, textureAtlas_, transform, flags);
    renderer->addCommand(&batchCommand_);
}

// Quads bound without the child list (labels).

void SpriteBatchNode::insertQuadFromSprite(Sprite* sprite, ssize_t index) {
    // The atlas grows until the index lies within capacity and one quad is free: index 50 in a
    // 29-quad atlas grows it 29 to 40 to 54. On failure the sprite is left unbound.
    while (index >= textureAtlas_->getCapacity() || textureAtlas_->getCapacity() == textureAtlas_->getTotalQuads()) {
        if (!increaseAtlasCapacity()) {
            return;
        }
    }
    // The sprite joins no descendant list, so sortAllChildren and removeSpriteFromAtlas never
    // renumber it.
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    textureAtlas_->insertQuad(&sprite->getQuad(), index);
    // The quad just inserted is the node-space one: rewrite it in the batch's space.
    sprite->setDirty(true);
    sprite->updateTransform();
}

void SpriteBatchNode::addSpriteWithoutQuad(Sprite* sprite, int localZOrder, int tag) {
    // The z-order doubles as the index of the quad the sprite takes over.
    sprite->setAtlasIndex(localZOrder);
    // The sprite goes before the first entry with an index at least its own: with indices [0, 1,
    // 3] and z-order 2 it lands before 3, so the list stays in index order.
    const auto before = std::find_if(descendants_.begin(), descendants_.end(),
                                     [localZOrder](const Sprite* other) { return other->getAtlasIndex() >= localZOrder; });
    descendants_.insert(before, sprite);
    Node::addChild(sprite, localZOrder, tag);
    // The sprite takes over an existing quad: nothing to re-sort.
    reorderBatch(false);
}

bool SpriteBatchNode::increaseAtlasCapacity() {
    // Example: capacity 29 becomes 30 x 4 / 3 = 40; the + 1 makes a capacity of 0 grow to 1
    // instead of staying 0.
    const ssize_t capacity = (textureAtlas_->getCapacity() + 1) * 4 / 3;
    if (!textureAtlas_->resizeCapacity(capacity)) {
        logError("SpriteBatchNode: the atlas cannot grow to %zd quads", capacity);
        return false;
    }
    return true;
}

} // namespace engine
