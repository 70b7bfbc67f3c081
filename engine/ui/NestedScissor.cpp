/*
 * Nests scissor boxes for begin and end calls made in pairs. begin records whether a box was in
 * force and which one, then either turns the test on at the new rectangle or narrows to the
 * overlap; end restores exactly what begin recorded.
 */
#include "engine/ui/NestedScissor.h"

#include "engine/platform/GLView.h"
#include "engine/rendering/GLCalls.h"

#include <algorithm>

namespace engine::ui {

namespace {

void setScissor(GLView* view, const Rect& rect) {
    view->setScissorInPoints(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

} // namespace

void NestedScissor::begin(GLView* view, const Rect& rect, WhenApart whenApart) {
    restoreEnclosing_ = view->isScissorEnabled();
    if (!restoreEnclosing_) {
        gl::glEnable(GL_SCISSOR_TEST);
        setScissor(view, rect);
        return;
    }
    enclosing_ = view->getScissorRect();
    // In this case end still restores the enclosing box, which begin left unchanged.
    if (!rect.intersectsRect(enclosing_) && whenApart == WhenApart::KeepEnclosing) {
        return;
    }
    const float x = std::max(rect.getMinX(), enclosing_.getMinX());
    const float y = std::max(rect.getMinY(), enclosing_.getMinY());
    // Sizes are clamped at zero: rect (0,0,50,50) inside enclosing (30,30,100,100) gives
    // (30,30,20,20), and disjoint rectangles give a zero-sized box.
    const float width = std::max(std::min(rect.getMaxX(), enclosing_.getMaxX()) - x, 0.0f);
    const float height = std::max(std::min(rect.getMaxY(), enclosing_.getMaxY()) - y, 0.0f);
    setScissor(view, Rect(x, y, width, height));
}

void NestedScissor::end(GLView* view) {
    if (restoreEnclosing_) {
        setScissor(view, enclosing_);
    } else {
        gl::glDisable(GL_SCISSOR_TEST);
    }
}

} // namespace engine::ui
