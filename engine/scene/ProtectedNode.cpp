/*
 * Keeps a second list of retained children beside the ordinary ones, and forwards each node-wide
 * operation to that list after the base Node has handled its own children. Adding goes through
 * canAdopt, then marks the list unsorted and sets the child's z-order, tag, parent and a new
 * arrival number before welcomeChild. Removing goes through dismissChild. The dirty flag links
 * add, reorder and sortAllProtectedChildren. visit sorts both lists, then interleaves them around
 * the node's own draw.
 */
#include "engine/scene/ProtectedNode.h"

#include "engine/foundation/Director.h"

#include <algorithm>

namespace engine {

namespace {
// Room the protected list reserves when its first child arrives.
constexpr ssize_t kInitialProtectedCapacity = 4;
} // namespace

ProtectedNode::~ProtectedNode() {
    // The protected children may outlive this node: they must not point back.
    for (Node* child : protectedChildren_) {
        child->setParent(nullptr);
    }
}

// Protected children.

void ProtectedNode::addProtectedChild(Node* child) {
    // The one- and two-argument overloads call canAdopt before they read the child's z-order or
    // tag, so a rejected child is never read; the three-argument form checks it again.
    if (canAdopt(child)) {
        addProtectedChild(child, child->getLocalZOrder(), child->getTag());
    }
}

void ProtectedNode::addProtectedChild(Node* child, int localZOrder) {
    if (canAdopt(child)) {
        addProtectedChild(child, localZOrder, child->getTag());
    }
}

void ProtectedNode::addProtectedChild(Node* child, int localZOrder, int tag) {
    if (!canAdopt(child)) {
        return;
    }
    // Room is reserved only for the first insertion; after that the list grows as the container
    // grows.
    if (protectedChildren_.empty()) {
        protectedChildren_.reserve(kInitialProtectedCapacity);
    }
    // Only marks the order as stale. The list is sorted lazily at the next
    // sortAllProtectedChildren, which visit calls before every walk.
    reorderProtectedChildDirty_ = true;
    protectedChildren_.pushBack(child);
    child->setLocalZOrder(localZOrder);
    child->setTag(tag);
    child->setParent(this);
    child->setOrderOfArrival(takeOrderOfArrival());
    welcomeChild(child);
}

// A linear scan in list order, and after a sort that order follows z-order. With duplicate tags,
// the child returned can change once children are reordered.
Node* ProtectedNode::getProtectedChildByTag(int tag) {
    for (Node* child : protectedChildren_) {
        if (child->getTag() == tag) {
            return child;
        }
    }
    return nullptr;
}

void ProtectedNode::removeProtectedChild(Node* child, bool cleanup) {
    // A child that is not in this list is left untouched, so its current parent and life cycle are
    // not disturbed.
    if (protectedChildren_.empty() || !protectedChildren_.contains(child)) {
        return;
    }
    // Held across dismissChild so that the child stays alive while its exit and clean-up handlers
    // run, until the erase below has finished.
    child->retain();
    dismissChild(child, cleanup);
    // The handlers above may have removed the child already: find it again.
    const ssize_t index = protectedChildren_.getIndex(child);
    if (index >= 0) {
        protectedChildren_.erase(index);
    }
    child->release();
}

void ProtectedNode::removeProtectedChildByTag(int tag, bool cleanup) {
    if (Node* child = getProtectedChildByTag(tag)) {
        removeProtectedChild(child, cleanup);
    }
}

void ProtectedNode::removeAllProtectedChildrenWithCleanup(bool cleanup) {
    // Every child is dismissed first, and the list is emptied in one step afterwards instead of
    // being erased child by child.
    forEachSafely(protectedChildren_, [this, cleanup](Node* child) { dismissChild(child, cleanup); });
    protectedChildren_.clear();
}

void ProtectedNode::reorderProtectedChild(Node* child, int localZOrder) {
    if (child == nullptr) {
        return;
    }
    // Only the child's z-order and arrival number change here; its place in the list moves at the
    // next sortAllProtectedChildren.
    reorderProtectedChildDirty_ = true;
    child->setOrderOfArrival(takeOrderOfArrival());
    child->setLocalZOrder(localZOrder);
}

void ProtectedNode::sortAllProtectedChildren() {
    if (reorderProtectedChildDirty_) {
        // stable_sort keeps children that compare equal in their current list order.
        std::stable_sort(protectedChildren_.begin(), protectedChildren_.end(), nodeComparisonLess);
        reorderProtectedChildDirty_ = false;
    }
}

// Life cycle: the node's own walk first, then the protected children.

void ProtectedNode::onEnter() {
    // The base runs first, so the node and its ordinary children enter before any protected child
    // does.
    Node::onEnter();
    forEachSafely(protectedChildren_, [](Node* child) { child->onEnter(); });
}

void ProtectedNode::onEnterTransitionFinished() {
    Node::onEnterTransitionFinished();
    forEachSafely(protectedChildren_, [](Node* child) { child->onEnterTransitionFinished(); });
}

void ProtectedNode::onExitTransitionStarted() {
    Node::onExitTransitionStarted();
    forEachSafely(protectedChildren_, [](Node* child) { child->onExitTransitionStarted(); });
}

void ProtectedNode::onExit() {
    Node::onExit();
    forEachSafely(protectedChildren_, [](Node* child) { child->onExit(); });
}

void ProtectedNode::cleanup() {
    Node::cleanup();
    forEachSafely(protectedChildren_, [](Node* child) { child->cleanup(); });
}

// Drawing.

void ProtectedNode::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    // When the node is hidden or the current camera skips it, the whole subtree is skipped, and
    // the matrix stack is not touched.
    if (!visible_ || !isVisitableByVisitingCamera()) {
        return;
    }
    const std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // This push must be matched by the pop at the end of the method; every path after the early
    // return reaches that pop.
    director_->pushMatrix(Director::MatrixStackType::MODELVIEW);
    director_->loadMatrix(Director::MatrixStackType::MODELVIEW, modelViewTransform_);

    sortAllChildren();
    sortAllProtectedChildren();
    // Lengths are read again at each step: a visit may change the lists.
    ssize_t i = 0;
    // The indices i and j carry over into the later loops. Example: ordinary z-orders [-2, 0, 3]
    // and protected [-1, 5] draw as ordinary -2, protected -1, self, protected 5, ordinary 0,
    // ordinary 3.
    for (; i < children_.size() && children_.at(i)->getLocalZOrder() < 0; ++i) {
        children_.at(i)->visit(renderer, modelViewTransform_, flags);
    }
    ssize_t j = 0;
    for (; j < protectedChildren_.size() && protectedChildren_.at(j)->getLocalZOrder() < 0; ++j) {
        protectedChildren_.at(j)->visit(renderer, modelViewTransform_, flags);
    }
    if (isVisitableByVisitingCamera()) {
        draw(renderer, modelViewTransform_, flags);
    }
    for (; j < protectedChildren_.size(); ++j) {
        protectedChildren_.at(j)->visit(renderer, modelViewTransform_, flags);
    }
    for (; i < children_.size(); ++i) {
        children_.at(i)->visit(renderer, modelViewTransform_, flags);
    }
    director_->popMatrix(Director::MatrixStackType::MODELVIEW);
}

// Colour, opacity and camera mask.

void ProtectedNode::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // The base updates displayedOpacity_ first, and protected children then take that new value
    // whatever the cascade flag says.
    Node::updateDisplayedOpacity(parentOpacity);
    for (Node* child : protectedChildren_) {
        child->updateDisplayedOpacity(displayedOpacity_);
    }
}

void ProtectedNode::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    for (Node* child : protectedChildren_) {
        child->updateDisplayedColor(displayedColor_);
    }
}

void ProtectedNode::disableCascadeOpacity() {
    Node::disableCascadeOpacity();
    for (Node* child : protectedChildren_) {
        // With cascading off, protected children are reset to full opacity instead of keeping the
        // last value they inherited.
        child->updateDisplayedOpacity(255);
    }
}

void ProtectedNode::disableCascadeColor() {
    Node::disableCascadeColor();
    for (Node* child : protectedChildren_) {
        child->updateDisplayedColor(Color3B::WHITE);
    }
}

void ProtectedNode::setCameraMask(std::uint16_t mask, bool applyChildren) {
    Node::setCameraMask(mask, applyChildren);
    // Protected children are passed applyChildren true, so their own descendants take the mask as
    // well.
    if (applyChildren) {
        for (Node* child : protectedChildren_) {
            child->setCameraMask(mask, true);
        }
    }
}

} // namespace engine
