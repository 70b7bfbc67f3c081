#pragma once
// Layout tests' helpers: widgets of a given size, anchor and place, and layouts of a type and
// size, for tests on the widget fixture's running scene.

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "tests/engine/ui/WidgetFixture.h"

#include <cmath>

namespace layouttest {

using engine::Size;
using engine::Vec2;
using engine::ui::Layout;
using engine::ui::LinearLayoutParameter;
using engine::ui::Margin;
using engine::ui::RelativeLayoutParameter;
using engine::ui::Widget;

/// A plain widget of `size` with its anchor at `anchor`, placed at `position`.
inline Widget* sizedWidget(const Size& size, const Vec2& anchor = Vec2::ANCHOR_MIDDLE,
                           const Vec2& position = Vec2::ZERO) {
    Widget* widget = Widget::create();
    widget->setContentSize(size);
    widget->setAnchorPoint(anchor);
    widget->setPosition(position);
    return widget;
}

/// A layout of the type and size at `position` (its lower-left corner).
inline Layout* sizedLayout(Layout::Type type, const Size& size, const Vec2& position = Vec2::ZERO) {
    Layout* layout = Layout::create();
    layout->setLayoutType(type);
    layout->setContentSize(size);
    layout->setPosition(position);
    return layout;
}

/// The widget's current parameter as the linear (relative) kind; null when it is another.
inline LinearLayoutParameter* linearOf(Widget* widget) {
    return dynamic_cast<LinearLayoutParameter*>(widget->getLayoutParameter());
}
inline RelativeLayoutParameter* relativeOf(Widget* widget) {
    return dynamic_cast<RelativeLayoutParameter*>(widget->getLayoutParameter());
}

/// Positions equal within float rounding.
inline ::testing::AssertionResult near(const Vec2& actual, const Vec2& expected) {
    constexpr float kTolerance = 1e-3f;
    if (std::fabs(actual.x - expected.x) <= kTolerance && std::fabs(actual.y - expected.y) <= kTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << "), expected (" << expected.x
                                         << ", " << expected.y << ")";
}

} // namespace layouttest
