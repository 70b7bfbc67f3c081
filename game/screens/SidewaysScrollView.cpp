/*
 * Builds and attaches the horizontal scroll view the list screens share: one call configures
 * direction, size, container, delegate and bounce, then adds the view to the screen and returns it
 * for the caller to keep.
 */
#include "game/screens/SidewaysScrollView.h"

#include "engine/ui/ScrollView.h"

engine::extension::ScrollView* addSidewaysScrollView(engine::Node* screen, int z, engine::Node* container,
                                                     const engine::Size& viewSize,
                                                     engine::extension::ScrollViewDelegate* delegate) {
    auto* view = engine::extension::ScrollView::create();
    view->setDirection(engine::extension::ScrollView::Direction::HORIZONTAL);
    view->setViewSize(viewSize);
    view->setContainer(container);
    // The scrollable extent is copied from the container as it is at this call.
    view->setContentSize(container->getContentSize());
    // With anchor and position both zero, the view's lower-left corner sits at the parent's
    // origin.
    view->setAnchorPoint(engine::Vec2::ZERO);
    view->setPosition(engine::Vec2::ZERO);
    view->setDelegate(delegate);
    view->setBounceable(true);
    screen->addChild(view, z);
    return view;
}
