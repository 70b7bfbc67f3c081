/*
 * Implements the widget's creation, teardown, initial state, press look and node life-cycle hooks.
 * create pairs a nothrow allocation with init and autorelease. The destructor removes the touch
 * listener from the dispatcher and clears the program-wide focus if this widget held it. The press
 * look keeps highlighted_, bright_ and brightStyle_ consistent and calls the derived-widget hooks
 * only when the shown look changes.
 */
#include "engine/ui/Widget.h"

#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerTouch.h"

#include <new>

namespace engine::ui {

Widget* Widget::create() {
    auto* widget = new (std::nothrow) Widget();
    if (widget != nullptr && widget->init()) {
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

Widget::~Widget() {
    if (touchListener_ != nullptr) {
        eventDispatcher_->removeEventListener(touchListener_);
        touchListener_->release();
    }
    // Destroying the focused widget also deletes the keyboard focus controller, whose start widget
    // would otherwise still point at this widget.
    if (focusedWidget_ == this) {
        setFocusKeyController(nullptr);
        focusedWidget_ = nullptr;
    }
}

bool Widget::init() {
    if (!ProtectedNode::init()) {
        return false;
    }
    initRenderer();
    setBright(true);
    focusChangedCallback = [this](Widget* losing, Widget* gaining) { defaultFocusChange(losing, gaining); };
    nextFocusCallback = nullptr;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    ignoreContentAdaptWithSize(true);
    return true;
}

std::string Widget::getDescription() const {
    return "Widget";
}

// Press look.

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) {
        return;
    }
    highlighted_ = highlighted;
    // While the widget is not bright, a highlight change only refreshes the disabled look and
    // leaves brightStyle_ untouched.
    if (!bright_) {
        onPressStateChangedToDisabled();
        return;
    }
    const BrightStyle look = highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL;
    if (look == brightStyle_) {
        return;
    }
    brightStyle_ = look;
    if (highlighted) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    if (bright) {
        // Turning bright always resets to the normal look, dropping any highlight style even
        // though highlighted_ may stay true.
        brightStyle_ = BrightStyle::NORMAL;
        onPressStateChangedToNormal();
    } else {
        onPressStateChangedToDisabled();
    }
}

// Life cycle and drawing.

void Widget::onEnter() {
    if (parent_ != nullptr) {
        updateSizeAndPosition(parent_->getContentSize());
    }
    ProtectedNode::onEnter();
}

void Widget::onExit() {
    unscheduleUpdate();
    ProtectedNode::onExit();
}

void Widget::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    // A hidden widget outside the visiting camera's mask still adapts its renderers.
    if (!visible_ && isVisitableByVisitingCamera()) {
        return;
    }
    adaptRenderers();
    ProtectedNode::visit(renderer, parentTransform, parentFlags);
}

} // namespace engine::ui
