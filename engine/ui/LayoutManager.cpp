/*
 * Places a container's elements in one row or one column. Each doLayout reads the content size and
 * element list through LayoutProtocol and skips elements without a linear parameter. It places
 * each remaining element from its anchor, size, gravity and margin, then carries a running edge
 * (left for the row, top for the column) on to the next element. That running edge is the only
 * state, and it lives only for the call.
 */
#include "engine/ui/LayoutManager.h"

#include "engine/ui/LayoutParameter.h"
#include "engine/ui/LayoutProtocol.h"
#include "engine/ui/Widget.h"

#include <new>

namespace engine::ui {

namespace {

/// The element's linear parameter, or null when its current parameter is of another kind.
LinearLayoutParameter* linearParameterOf(const LayoutParameterProtocol* element) {
    return element != nullptr ? dynamic_cast<LinearLayoutParameter*>(element->getLayoutParameter()) : nullptr;
}

} // namespace

LinearHorizontalLayoutManager* LinearHorizontalLayoutManager::create() {
    if (auto* made = new (std::nothrow) LinearHorizontalLayoutManager()) {
        made->autorelease();
        return made;
    }
    return nullptr;
}

void LinearHorizontalLayoutManager::doLayout(LayoutProtocol* layout) {
    const Size container = layout->getLayoutContentSize();
    const Vector<Node*> elements = layout->getLayoutElements();
    float left = 0.0f;
    for (Node* element : elements) {
        auto* widget = dynamic_cast<Widget*>(element);
        const LinearLayoutParameter* parameter = linearParameterOf(widget);
        if (parameter == nullptr) {
            continue;
        }
        const Vec2& anchor = widget->getAnchorPoint();
        const Size& size = widget->getContentSize();
        const Margin& margin = parameter->getMargin();
        float y = 0.0f;
        // With container height 100, widget height 20 and anchor y 0.5, BOTTOM gives 10,
        // CENTER_VERTICAL gives 50 and any other gravity gives 90, so the widget's bottom, middle
        // or top meets the container's; the top margin is then subtracted in every case.
        switch (parameter->getGravity()) {
        case LinearLayoutParameter::LinearGravity::BOTTOM:
            y = anchor.y * size.height;
            break;
        case LinearLayoutParameter::LinearGravity::CENTER_VERTICAL:
            y = container.height * 0.5f - size.height * (0.5f - anchor.y);
            break;
        default:
            y = container.height - (1.0f - anchor.y) * size.height;
            break;
        }
        widget->setPosition(Vec2(left + anchor.x * size.width + margin.left, y - margin.top));
        // The next element starts from the right edge this widget reports after its position is
        // set, plus its right margin.
        left = widget->rightEdge() + margin.right;
    }
}

LinearVerticalLayoutManager* LinearVerticalLayoutManager::create() {
    if (auto* made = new (std::nothrow) LinearVerticalLayoutManager()) {
        made->autorelease();
        return made;
    }
    return nullptr;
}

void LinearVerticalLayoutManager::doLayout(LayoutProtocol* layout) {
    const Size container = layout->getLayoutContentSize();
    const Vector<Node*> elements = layout->getLayoutElements();
    float top = container.height;
    for (Node* element : elements) {
        const LinearLayoutParameter* parameter = linearParameterOf(dynamic_cast<LayoutParameterProtocol*>(element));
        if (parameter == nullptr) {
            continue;
        }
        const Vec2& anchor = element->getAnchorPoint();
        const Size& size = element->getContentSize();
        const Margin& margin = parameter->getMargin();
        float x = 0.0f;
        switch (parameter->getGravity()) {
        case LinearLayoutParameter::LinearGravity::RIGHT:
            x = container.width - (1.0f - anchor.x) * size.width;
            break;
        case LinearLayoutParameter::LinearGravity::CENTER_HORIZONTAL:
            x = container.width * 0.5f - size.width * (0.5f - anchor.x);
            break;
        default:
            x = anchor.x * size.width;
            break;
        }
        // With container height 100, widget height 20, anchor y 0.5 and top margin 4, y = 100 - 10
        // - 4 = 86, so the widget's top sits one margin below the running top; x adds the left
        // margin whatever the gravity.
        element->setPosition(x + margin.left, top - (1.0f - anchor.y) * size.height - margin.top);
        // This reads back the y just set; with bottom margin 6 the example above gives 86 - 10 - 6
        // = 70 as the next top.
        top = element->getPositionY() - anchor.y * size.height - margin.bottom;
    }
}

} // namespace engine::ui
