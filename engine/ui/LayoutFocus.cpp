// The layout's focus search: along its row or column, into a child layout (to the child nearest
// to or farthest from where the focus comes from), and out of its ends.

#include "engine/ui/Layout.h"

#include "engine/ui/LayoutParameter.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace engine::ui {

namespace {

using Direction = Widget::FocusDirection;

bool isLayout(const Node* node) {
    return dynamic_cast<const Layout*>(node) != nullptr;
}

/// A distance cut toward zero to a whole number of points, as a 32-bit integer holds it:
/// beyond its range the nearest end of the range; NaN the largest.
float truncatedDistance(float distance) {
    // Converting the largest 32-bit integer to float rounds it to the nearest representable value,
    // which is the value used for clamping.
    constexpr float kLargest = static_cast<float>(std::numeric_limits<std::int32_t>::max());
    constexpr float kSmallest = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    if (std::isnan(distance) || distance >= kLargest) {
        return kLargest;
    }
    if (distance <= kSmallest) {
        return kSmallest;
    }
    // Example: 12.9 becomes 12 and -3.7 becomes -3.
    return std::trunc(distance);
}

} // namespace

Widget* Layout::findNextFocusedWidget(FocusDirection direction, Widget* current) {
    // The focusPassing_ flag is set by whichever layout hands the search to this one. It is
    // cleared straight away, so a later call from a focused child takes the in-layout path below.
    if (focusPassing_ || isFocused()) {
        focusPassing_ = false;
        auto* parentLayout = dynamic_cast<Layout*>(parent_);
        if (focusGoesToChild_) {
            Widget* taker = handFocusToChild(direction, current);
            // handFocusToChild returns this layout itself when it has no focusable child. A taker
            // that is a layout sends the search on to the parent layout, with this layout as the
            // current widget.
            if (isLayout(taker) && parentLayout != nullptr) {
                parentLayout->focusPassing_ = true;
                return parentLayout->findNextFocusedWidget(direction, this);
            }
            return taker;
        }
        if (parentLayout == nullptr) {
            // A top layout with no layout parent and no child hand-off keeps the focus itself.
            return this;
        }
        parentLayout->focusPassing_ = true;
        return parentLayout->findNextFocusedWidget(direction, this);
    }
    // When current is null, or is neither focused nor a layout, it is returned unchanged.
    if (current == nullptr || (!current->isFocused() && !isLayout(current))) {
        return current;
    }
    switch (layoutType_) {
    case Type::HORIZONTAL:
        switch (direction) {
        case Direction::LEFT:
            return previousFocusInLayout(direction, current);
        case Direction::RIGHT:
            return nextFocusInLayout(direction, current);
        case Direction::UP:
        case Direction::DOWN:
            return leaveLayout(direction, current);
        }
        break;
    case Type::VERTICAL:
        switch (direction) {
        case Direction::LEFT:
        case Direction::RIGHT:
            return leaveLayout(direction, current);
        case Direction::UP:
            return previousFocusInLayout(direction, current);
        case Direction::DOWN:
            return nextFocusInLayout(direction, current);
        }
        break;
    case Type::ABSOLUTE:
    case Type::RELATIVE:
        break;
    }
    // Absolute and relative layouts never move the focus themselves.
    return current;
}

Widget* Layout::leaveLayout(FocusDirection direction, Widget* current) {
    // Focus stays put only when this layout sits at the end of every enclosing layout in that
    // direction and no ancestor wraps along that axis. Otherwise the base widget search continues
    // from this layout.
    if (isAtContainerEnd(this, direction) && !hasLoopingAncestor(current, direction)) {
        return current;
    }
    return Widget::findNextFocusedWidget(direction, this);
}

Widget* Layout::handFocusTo(Widget* child, FocusDirection direction, Widget* current) {
    if (auto* layout = dynamic_cast<Layout*>(child)) {
        // Setting the flag makes the child layout's findNextFocusedWidget take its hand-off
        // branch, so the focus keeps going down to one of its children.
        layout->focusPassing_ = true;
        return layout->findNextFocusedWidget(direction, layout);
    }
    postFocusChange(current, child);
    return child;
}

Widget* Layout::nextFocusInLayout(FocusDirection direction, Widget* current) {
    return stepFocusInLayout(direction, current, 1);
}

Widget* Layout::previousFocusInLayout(FocusDirection direction, Widget* current) {
    return stepFocusInLayout(direction, current, -1);
}

Widget* Layout::stepFocusInLayout(FocusDirection direction, Widget* current, int step) {
    // The starting widget is kept so it can be returned if the step budget runs out.
    Widget* const start = current;
    const ssize_t count = children_.size();
    // Example: current at index 2 with step -1 starts the search at index 1.
    ssize_t position = children_.getIndex(current) + step;
    // Every child refused, and the wrap, cost one step each; twice as many steps as children
    // means the search only goes round children that refuse the focus (the first widget before
    // a position with none after it is asked again and again): none takes it.
    const ssize_t maxSteps = 2 * count + 2;
    for (ssize_t steps = 0; steps < maxSteps; ++steps) {
        if (position >= 0 && position < count) {
            // widgetChildFrom can skip non-widget children or wrap to the front, so the candidate
            // may sit at a different index from position.
            Widget* candidate = widgetChildFrom(static_cast<int>(position));
            if (candidate == nullptr) {
                return current;
            }
            if (candidate->isFocusEnabled()) {
                return handFocusTo(candidate, direction, current);
            }
            current = candidate;
            // The next position comes from the candidate's real index and not from position, so
            // skipped nodes are not visited twice.
            position = children_.getIndex(candidate) + step;
            continue;
        }
        if (wrapFocus_) {
            if (!hasFocusableChild()) {
                // With wrapping on and no focusable child, a layout current is kept; otherwise the
                // layout's focused widget is returned.
                return isLayout(current) ? current : getFocusedWidget();
            }
            // Wrapping restarts at the first child when stepping forward and at the last child
            // when stepping back.
            position = step > 0 ? 0 : count - 1;
            continue;
        }
        // Leaving the row or column is allowed when an enclosing layout still has room in that
        // direction.
        if (!isAtContainerEnd(current, direction)) {
            return Widget::findNextFocusedWidget(direction, this);
        }
        if (hasLoopingAncestor(this, direction)) {
            return Widget::findNextFocusedWidget(direction, this);
        }
        return isLayout(current) ? current : getFocusedWidget();
    }
    // The budget ran out without any taker, so the search returns the widget it started from.
    return start;
}

Widget* Layout::handFocusToChild(FocusDirection direction, Widget* current) {
    if (!hasFocusableChild()) {
        return this;
    }
    // The widget focused before the move is the point that distances are measured from.
    Widget* previous = getFocusedWidget();
    // When chooseChildPicker returns early, childPicker keeps whatever it held before, or stays
    // empty and the first focusable child is used.
    chooseChildPicker(direction, previous);
    const int index = childPicker ? childPicker(direction, previous) : firstFocusableChildIndex();
    Widget* child = widgetChildFrom(index);
    return child != nullptr ? handFocusTo(child, direction, current) : this;
}

bool Layout::isAtContainerEnd(Widget* widget, FocusDirection direction) {
    // A widget whose parent is not a layout counts as being at the end.
    auto* parent = dynamic_cast<Layout*>(widget->getParent());
    if (parent == nullptr) {
        return true;
    }
    const ssize_t index = parent->getChildren().getIndex(widget);
    const ssize_t last = parent->getChildrenCount() - 1;
    // Along the parent's axis only its first (last) child is at its end; across it, every one.
    FocusDirection towardsFirst = Direction::LEFT;
    FocusDirection towardsLast = Direction::RIGHT;
    switch (parent->getLayoutType()) {
    case Type::HORIZONTAL:
        break;
    case Type::VERTICAL:
        towardsFirst = Direction::UP;
        towardsLast = Direction::DOWN;
        break;
    case Type::ABSOLUTE:
    case Type::RELATIVE:
        return false;
    }
    // Example: a horizontal parent with 3 children. RIGHT from index 2 passes this level, RIGHT
    // from index 1 does not, and UP passes for every index. Passing one level then checks the
    // parent's own place one level up.
    if ((direction == towardsFirst && index != 0) || (direction == towardsLast && index != last)) {
        return false;
    }
    return isAtContainerEnd(parent, direction);
}

bool Layout::hasLoopingAncestor(Widget* widget, FocusDirection direction) {
    const bool horizontal = direction == Direction::LEFT || direction == Direction::RIGHT;
    // Layouts that do not wrap are skipped. The walk stops with false at the first non-layout
    // ancestor, or at a wrapping absolute or relative layout.
    for (Node* ancestor = widget->getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        const auto* layout = dynamic_cast<const Layout*>(ancestor);
        if (layout == nullptr) {
            return false;
        }
        if (!layout->wrapFocus_) {
            continue;
        }
        switch (layout->layoutType_) {
        case Type::HORIZONTAL:
            if (horizontal) {
                return true;
            }
            break;
        case Type::VERTICAL:
            if (!horizontal) {
                return true;
            }
            break;
        case Type::ABSOLUTE:
        case Type::RELATIVE:
            return false;
        }
    }
    return false;
}

bool Layout::hasFocusableChild() const {
    for (const Node* child : children_) {
        const auto* widget = dynamic_cast<const Widget*>(child);
        if (widget != nullptr && widget->isFocusEnabled()) {
            return true;
        }
    }
    return false;
}

Widget* Layout::widgetChildFrom(int index) const {
    const ssize_t count = children_.size();
    // A negative index starts at 0. The search runs from the index to the end, then from the front
    // up to the index, giving the first widget met in that order or null when no child is a
    // widget.
    const ssize_t start = index < 0 ? 0 : index;
    for (ssize_t i = start; i < count; ++i) {
        if (auto* widget = dynamic_cast<Widget*>(children_.at(i))) {
            return widget;
        }
    }
    for (ssize_t i = 0; i < start && i < count; ++i) {
        if (auto* widget = dynamic_cast<Widget*>(children_.at(i))) {
            return widget;
        }
    }
    return nullptr;
}

Widget* Layout::firstPlainWidget() const {
    // Depth first in child order. A nested layout with no plain widget is passed over, so the
    // first non-layout widget anywhere inside is found.
    for (Node* child : children_) {
        if (const auto* layout = dynamic_cast<const Layout*>(child)) {
            if (Widget* found = layout->firstPlainWidget()) {
                return found;
            }
        } else if (auto* widget = dynamic_cast<Widget*>(child)) {
            return widget;
        }
    }
    return nullptr;
}

void Layout::chooseChildPicker(FocusDirection direction, Widget* base) {
    const Widget* first = firstPlainWidget();
    if (base == nullptr || first == nullptr) {
        return;
    }
    // Both points are world centres, so layouts at different depths can be compared.
    const Vec2 from = worldCentreOf(base);
    const Vec2 reference = worldCentreOf(first);
    bool nearest = false;
    switch (direction) {
    case Direction::LEFT:
        nearest = from.x > reference.x;
        break;
    case Direction::RIGHT:
        // Example: moving RIGHT from a centre at x 100 toward a first widget at x 300 picks the
        // nearest child. From x 400 it picks the farthest.
        nearest = from.x <= reference.x;
        break;
    case Direction::UP:
        nearest = from.y < reference.y;
        break;
    case Direction::DOWN:
        nearest = from.y > reference.y;
        break;
    }
    if (nearest) {
        // The lambdas capture this, so the picker is tied to this layout.
        childPicker = [this](FocusDirection pickDirection, Widget* pickBase) {
            return nearestChildIndex(pickDirection, pickBase);
        };
    } else {
        childPicker = [this](FocusDirection pickDirection, Widget* pickBase) {
            return farthestChildIndex(pickDirection, pickBase);
        };
    }
}

int Layout::nearestChildIndex(FocusDirection direction, Widget* base) const {
    return pickChildIndex(direction, base, true);
}

int Layout::farthestChildIndex(FocusDirection direction, Widget* base) const {
    return pickChildIndex(direction, base, false);
}

int Layout::pickChildIndex(FocusDirection direction, Widget* base, bool nearest) const {
    // With no base, or with this layout as base, there is nothing to measure from, so the first
    // focusable child is used.
    if (base == nullptr || base == this) {
        return firstFocusableChildIndex();
    }
    const int directionValue = static_cast<int>(direction);
    // Any direction value outside LEFT to DOWN gives index 0.
    if (directionValue < static_cast<int>(Direction::LEFT) || directionValue > static_cast<int>(Direction::DOWN)) {
        return 0;
    }
    const Vec2 from = worldCentreOf(base);
    float best = nearest ? FLT_MAX : -FLT_MAX;
    // bestIndex starts at 0, so a layout with no focusable widget child also gives 0.
    int bestIndex = 0;
    for (ssize_t i = 0; i < children_.size(); ++i) {
        const auto* widget = dynamic_cast<const Widget*>(children_.at(i));
        if (widget == nullptr || !widget->isFocusEnabled()) {
            continue;
        }
        float length = 0.0f;
        if (const auto* layout = dynamic_cast<const Layout*>(widget)) {
            // A child layout is measured by its nearest or farthest focusable descendant, not by
            // its own centre.
            length = layout->nestedDistance(base, nearest);
        } else {
            length = (worldCentreOf(widget) - from).length();
        }
        // The first of equals stays.
        if (nearest ? length < best : length > best) {
            best = length;
            bestIndex = static_cast<int>(i);
        }
    }
    return bestIndex;
}

int Layout::firstFocusableChildIndex() const {
    for (ssize_t i = 0; i < children_.size(); ++i) {
        const auto* widget = dynamic_cast<const Widget*>(children_.at(i));
        if (widget != nullptr && widget->isFocusEnabled()) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

float Layout::nestedNearestDistance(Widget* base) const {
    return nestedDistance(base, true);
}

float Layout::nestedFarthestDistance(Widget* base) const {
    return nestedDistance(base, false);
}

float Layout::nestedDistance(Widget* base, bool nearest) const {
    // Nested layouts always contribute, even when their own focus is disabled. Plain widgets count
    // only when focus is enabled.
    const Vec2 from = worldCentreOf(base);
    float best = nearest ? FLT_MAX : -FLT_MAX;
    for (const Node* child : children_) {
        float contribution = 0.0f;
        if (const auto* layout = dynamic_cast<const Layout*>(child)) {
            contribution = layout->nestedDistance(base, nearest);
        } else if (const auto* widget = dynamic_cast<const Widget*>(child); widget != nullptr && widget->isFocusEnabled()) {
            contribution = (worldCentreOf(widget) - from).length();
        } else {
            continue;
        }
        // Each contribution is truncated. An empty child layout's FLT_MAX is therefore clamped to
        // the largest 32-bit integer here, while an empty top call still returns FLT_MAX or
        // -FLT_MAX.
        const float truncated = truncatedDistance(contribution);
        best = nearest ? std::fmin(best, truncated) : std::fmax(best, truncated);
    }
    return best;
}

Vec2 Layout::worldCentreOf(const Widget* widget) {
    const auto* layout = dynamic_cast<const Layout*>(widget);
    // A layout's centre is taken over the size its children add up to, not its content size, and
    // the local middle is then converted to world space.
    const Size size = layout != nullptr ? layout->accumulatedSize() : widget->getContentSize();
    return widget->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

Size Layout::accumulatedSize() const {
    Size total;
    int plainWidgets = 0;
    for (const Node* child : children_) {
        if (const auto* layout = dynamic_cast<const Layout*>(child)) {
            total = total + layout->accumulatedSize();
        } else if (const auto* widget = dynamic_cast<const Widget*>(child)) {
            // A widget without a parameter keeps no margin.
            const LayoutParameter* parameter = widget->getLayoutParameter();
            const Margin margin = parameter != nullptr ? parameter->getMargin() : Margin();
            const Size& size = widget->getContentSize();
            // Only half of each pair of margins is added to the size.
            total = total + Size(size.width + (margin.left + margin.right) / 2,
                                 size.height + (margin.top + margin.bottom) / 2);
            ++plainWidgets;
        }
    }
    if (plainWidgets > 0) {
        const float share = static_cast<float>(plainWidgets - 1);
        if (layoutType_ == Type::VERTICAL) {
            // Along the layout's axis the sizes stay summed. Across it, the total is cut to its
            // average: with widths 30, 60 and 90, the total of 180 becomes 180 - 60 * 2 = 60. The
            // divisor counts plain widgets only, even though nested layouts added to the total.
            total.width -= total.width / static_cast<float>(plainWidgets) * share;
        } else if (layoutType_ == Type::HORIZONTAL) {
            total.height -= total.height / static_cast<float>(plainWidgets) * share;
        }
    }
    return total;
}

} // namespace engine::ui
