// The widget's touches: its own listener, which touches it claims, the events it reports and
// the press look they drive.

#include "engine/ui/Widget.h"

#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/foundation/Touch.h"
#include "engine/ui/AncestorVisibility.h"

namespace engine::ui {

namespace {

/// The next widget above `node` as the ancestor search finds it: the parent when it is a widget;
/// otherwise the search goes on above the grandparent, which is itself never tested.
Widget* findAncestorWidget(const Node* node) {
    const Node* parent = node->getParent();
    if (parent == nullptr) {
        return nullptr;
    }
    if (auto* widget = dynamic_cast<const Widget*>(parent)) {
        return const_cast<Widget*>(widget);
    }
    const Node* grandparent = parent->getParent();
    return grandparent != nullptr ? findAncestorWidget(grandparent) : nullptr;
}

} // namespace

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) {
        return;
    }
    touchEnabled_ = enabled;
    if (enabled) {
        auto* listener = EventListenerTouchOneByOne::create();
        assignRetained(touchListener_, listener);
        listener->setSwallowTouches(true);
        // Through the virtual table, so derived widgets receive them.
        listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
        listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
        listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
        listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
        eventDispatcher_->addEventListenerWithSceneGraphPriority(listener, this);
    } else {
        eventDispatcher_->removeEventListener(touchListener_);
        assignRetained(touchListener_, static_cast<EventListenerTouchOneByOne*>(nullptr));
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, contentSize_).containsPoint(local);
}

bool Widget::areAncestorWidgetsEnabled() const {
    for (const Widget* ancestor = findAncestorWidget(this); ancestor != nullptr;
         ancestor = findAncestorWidget(ancestor)) {
        if (!ancestor->isEnabled()) {
            return false;
        }
    }
    return true;
}

bool Widget::passesClippingAncestors(const Vec2& worldPoint) {
    clippedByAncestor_ = false;
    Widget* clipper = getWidgetParent();
    while (clipper != nullptr && !clipper->isClippingChildren()) {
        clipper = clipper->getWidgetParent();
    }
    if (clipper == nullptr) {
        return true;
    }
    clippedByAncestor_ = true;
    return clipper->hitTest(worldPoint) && clipper->passesClippingAncestors(worldPoint);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    touchHit_ = false;
    if (isVisible() && isEnabled() && areAncestorWidgetsEnabled() && areAncestorsVisible(this)) {
        touchStartPoint_ = touch->getLocation();
        touchHit_ = hitTest(touchStartPoint_) && passesClippingAncestors(touchStartPoint_);
    }
    if (!touchHit_) {
        return false;
    }
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    deliverTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    touchMovePoint_ = touch->getLocation();
    setHighlighted(hitTest(touchMovePoint_));
    propagateTouchEvent(TouchEventType::MOVED, touch);
    deliverTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    touchEndPoint_ = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // Where the finger was at its last move decides, not where it lifted.
    const bool releasedOnWidget = highlighted_;
    setHighlighted(false);
    if (releasedOnWidget) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch*, Event*) {
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) {
        parent->interceptTouchEvent(type, sender, touch);
    }
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    Widget* parent = getWidgetParent();
    if (passTouchesToParent_ && parent != nullptr) {
        parent->interceptTouchEvent(type, this, touch);
    }
}

void Widget::releaseUpEvent() {
    deliverTouchEvent(TouchEventType::ENDED);
}

void Widget::cancelUpEvent() {
    deliverTouchEvent(TouchEventType::CANCELED);
}

void Widget::deliverTouchEvent(TouchEventType type) {
    if (!touchEventCallback_) {
        return;
    }
    // A copy: the callback may replace itself, or drop the last reference to this widget.
    const TouchEventCallback callback = touchEventCallback_;
    retain();
    callback(this, type);
    release();
}

} // namespace engine::ui
