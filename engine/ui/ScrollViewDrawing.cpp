// The scroll view's drawing: the view's rectangle on screen and the scissor that clips the
// children to it, set and reset by two commands queued around them.

#include "engine/ui/ScrollView.h"

#include "engine/foundation/Director.h"
#include "engine/rendering/Renderer.h"

namespace engine::extension {

Rect ScrollView::getViewRect() const {
    Vec2 origin = convertToWorldSpace(Vec2::ZERO);
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (const Node* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        scaleX *= ancestor->getScaleX();
        scaleY *= ancestor->getScaleY();
    }
    // A mirrored view still covers a rectangle of positive size, beginning on its other side.
    if (scaleX < 0) {
        origin.x += viewSize_.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0) {
        origin.y += viewSize_.height * scaleY;
        scaleY = -scaleY;
    }
    return Rect(origin.x, origin.y, viewSize_.width * scaleX, viewSize_.height * scaleY);
}

void ScrollView::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    if (!isVisible() || !isVisitableByVisitingCamera()) {
        return;
    }
    const std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    director_->pushMatrix(Director::MatrixStackType::MODELVIEW);
    director_->loadMatrix(Director::MatrixStackType::MODELVIEW, modelViewTransform_);

    beforeDrawCommand_.init(globalZOrder_);
    beforeDrawCommand_.func = [this] { beginScissor(); };
    renderer->addCommand(&beforeDrawCommand_);

    // The length is read again at each step: a visit may change the list.
    ssize_t i = 0;
    for (; i < children_.size() && children_.at(i)->getLocalZOrder() < 0; ++i) {
        children_.at(i)->visit(renderer, modelViewTransform_, flags);
    }
    if (isVisitableByVisitingCamera()) {
        draw(renderer, modelViewTransform_, flags);
    }
    for (; i < children_.size(); ++i) {
        children_.at(i)->visit(renderer, modelViewTransform_, flags);
    }

    afterDrawCommand_.init(globalZOrder_);
    afterDrawCommand_.func = [this] { endScissor(); };
    renderer->addCommand(&afterDrawCommand_);
    director_->popMatrix(Director::MatrixStackType::MODELVIEW);
}

void ScrollView::beginScissor() {
    if (clippingToBounds_) {
        // Wholly outside an enclosing window, the enclosing scissor stays in force.
        scissor_.begin(director_->getOpenGLView(), getViewRect(), ui::NestedScissor::WhenApart::KeepEnclosing);
    }
}

void ScrollView::endScissor() {
    if (clippingToBounds_) {
        scissor_.end(director_->getOpenGLView());
    }
}

} // namespace engine::extension
