// Copies of widgets: properties, the kind's own properties, layout parameters and widget
// children; and the layout parameters themselves.

#include "engine/ui/Widget.h"

namespace engine::ui {

void Widget::setLayoutParameter(LayoutParameter* parameter) {
    if (parameter == nullptr) {
        return;
    }
    // The table is keyed by the parameter's type, so each type holds at most one parameter, and
    // the last one set becomes current.
    layoutParameters_.insert(static_cast<int>(parameter->getType()), parameter);
    currentParameterType_ = parameter->getType();
}

LayoutParameter* Widget::getLayoutParameter() const {
    return layoutParameters_.at(static_cast<int>(currentParameterType_));
}

Widget* Widget::clone() {
    // createCloneInstance is virtual, so a derived widget's clone starts as its own kind before
    // properties and children are copied.
    Widget* copy = createCloneInstance();
    if (copy != nullptr) {
        copy->copyProperties(this);
        copy->copyClonedWidgetChildren(this);
    }
    return copy;
}

Widget* Widget::createCloneInstance() {
    return Widget::create();
}

void Widget::copyClonedWidgetChildren(Widget* model) {
    // Only widget children are cloned; each clone recursively brings its own widget children, and
    // plain nodes are left out.
    for (Node* child : model->getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            if (Widget* copy = widget->clone()) {
                addChild(copy);
            }
        }
    }
}

void Widget::copyProperties(Widget* model) {
    setEnabled(model->isEnabled());
    setVisible(model->isVisible());
    setBright(model->isBright());
    setTouchEnabled(model->isTouchEnabled());
    setLocalZOrder(model->getLocalZOrder());
    setTag(model->getTag());
    setName(model->getName());
    actionTag_ = model->actionTag_;
    // ignoreSize_ is copied before the content size so that setContentSize applies the copy's own
    // ignore rule; the model's requested size then overwrites the one setContentSize stored.
    ignoreSize_ = model->ignoreSize_;
    setContentSize(model->getContentSize());
    requestedSize_ = model->requestedSize_;
    sizeType_ = model->sizeType_;
    sizePercent_ = model->sizePercent_;
    positionType_ = model->positionType_;
    positionPercent_ = model->positionPercent_;
    // The percentages are copied before setPosition, which recomputes positionPercent_ only when
    // the copy is running under a widget parent.
    setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setRotationSkewX(model->getRotationSkewX());
    setRotationSkewY(model->getRotationSkewY());
    setFlippedX(model->isFlippedX());
    setFlippedY(model->isFlippedY());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    touchEventCallback_ = model->touchEventCallback_;
    focused_ = model->focused_;
    focusEnabled_ = model->focusEnabled_;
    passTouchesToParent_ = model->passTouchesToParent_;
    // The kind's own properties are copied after the base ones, so a derived widget may override
    // any of them.
    copySpecialProperties(model);
    for (const auto& entry : model->layoutParameters_) {
        setLayoutParameter(entry.second->clone());
    }
    // The table has no order: the model's current type stays current whichever came last.
    if (model->getLayoutParameter() != nullptr) {
        currentParameterType_ = model->currentParameterType_;
    }
}

} // namespace engine::ui
