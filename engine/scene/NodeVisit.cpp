// The scene walk: each node refreshes its model-view matrix when it or an ancestor changed, then
// queues its render commands in draw order relative to its children.

#include "engine/scene/Node.h"

#include "engine/rendering/Camera.h"

#include "engine/foundation/Director.h"

#include <cassert>

namespace engine {

std::uint32_t Node::processParentFlags(const Mat4& parentTransform, std::uint32_t parentFlags) {
    // A normalized position needs a parent to be relative to; a root keeps its last position.
    assert(!usingNormalizedPosition_ || parent_ != nullptr);
    if (usingNormalizedPosition_ && parent_ != nullptr &&
        ((parentFlags & FLAGS_CONTENT_SIZE_DIRTY) != 0 || normalizedPositionDirty_)) {
        const Size& parentSize = parent_->getContentSize();
        position_ = Vec2(normalizedPosition_.x * parentSize.width, normalizedPosition_.y * parentSize.height);
        markTransformDirty();
        normalizedPositionDirty_ = false;
    }
    std::uint32_t flags = parentFlags;
    if (transformUpdated_) {
        flags |= FLAGS_TRANSFORM_DIRTY;
    }
    if (contentSizeDirty_) {
        flags |= FLAGS_CONTENT_SIZE_DIRTY;
    }
    if ((flags & FLAGS_DIRTY_MASK) != 0) {
        modelViewTransform_ = parentTransform * getNodeToParentTransform();
    }
    transformUpdated_ = false;
    contentSizeDirty_ = false;
    return flags;
}

bool Node::isVisitableByVisitingCamera() const {
    // Outside a camera's pass (a node visited directly) everything draws.
    const Camera* camera = Camera::getVisitingCamera();
    return camera == nullptr || (camera->getCameraFlag() & cameraMask_) != 0;
}

void Node::setCameraMask(std::uint16_t mask, bool applyChildren) {
    cameraMask_ = mask;
    if (applyChildren) {
        for (Node* child : children_) {
            child->setCameraMask(mask, applyChildren);
        }
    }
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    if (!visible_) {
        return;
    }
    const std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    director_->pushMatrix(Director::MatrixStackType::MODELVIEW);
    director_->loadMatrix(Director::MatrixStackType::MODELVIEW, modelViewTransform_);

    const bool drawSelf = isVisitableByVisitingCamera();
    if (children_.empty()) {
        if (drawSelf) {
            draw(renderer, modelViewTransform_, flags);
        }
    } else {
        sortAllChildren();
        // The length is read again at each step: a visit may change the list.
        ssize_t i = 0;
        for (; i < children_.size() && children_.at(i)->localZOrder_ < 0; ++i) {
            children_.at(i)->visit(renderer, modelViewTransform_, flags);
        }
        if (drawSelf) {
            draw(renderer, modelViewTransform_, flags);
        }
        for (; i < children_.size(); ++i) {
            children_.at(i)->visit(renderer, modelViewTransform_, flags);
        }
    }
    director_->popMatrix(Director::MatrixStackType::MODELVIEW);
}

void Node::visit() {
    visit(director_->getRenderer(), director_->getMatrix(Director::MatrixStackType::MODELVIEW), FLAGS_TRANSFORM_DIRTY);
}

void Node::draw(Renderer*, const Mat4&, std::uint32_t) {}

void Node::draw() {
    draw(director_->getRenderer(), modelViewTransform_, FLAGS_TRANSFORM_DIRTY);
}

} // namespace engine
