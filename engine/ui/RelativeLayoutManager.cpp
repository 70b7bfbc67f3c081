/*
 * Places widgets that carry a relative parameter, against the container or against a named
 * sibling. doLayout collects those widgets and clears their placed flags, then runs one pass per
 * collected widget. Each pass tries every unplaced widget in child order, and a widget whose
 * sibling is not placed yet waits for a later pass. The passes share members: the widget list, the
 * widget being placed, the target's parameter found by findTarget, and the position that
 * placeCurrent writes and placeOnePass reads.
 */
#include "engine/ui/RelativeLayoutManager.h"

#include "engine/ui/LayoutParameter.h"
#include "engine/ui/LayoutProtocol.h"
#include "engine/ui/Widget.h"

#include <new>

namespace engine::ui {

namespace {

using Align = RelativeLayoutParameter::RelativeAlign;

// Where an align puts a widget, per axis: against the container's edges or centre, or against
// the sibling's edges, centre or outside.
enum class XRule { ParentLeft, ParentCentre, ParentRight, AlignLeft, Centred, AlignRight, LeftOf, RightOf };
enum class YRule { ParentTop, ParentCentre, ParentBottom, Above, AlignTop, Centred, AlignBottom, Below };
// Which margin moves the widget after it is placed: towards the inside of the edge it is on.
enum class XMargin { None, Left, Right };
enum class YMargin { None, Top, Bottom };

struct Placement {
    XRule x;
    YRule y;
    XMargin xMargin;
    YMargin yMargin;
};

// Indexed by align value, 0 to 21.
constexpr Placement kPlacements[] = {
    {XRule::ParentLeft, YRule::ParentTop, XMargin::Left, YMargin::Top},            // NONE
    {XRule::ParentLeft, YRule::ParentTop, XMargin::Left, YMargin::Top},            // PARENT_TOP_LEFT
    {XRule::ParentCentre, YRule::ParentTop, XMargin::None, YMargin::Top},          // PARENT_TOP_CENTER
    {XRule::ParentRight, YRule::ParentTop, XMargin::Right, YMargin::Top},          // PARENT_TOP_RIGHT
    {XRule::ParentLeft, YRule::ParentCentre, XMargin::Left, YMargin::None},        // PARENT_LEFT_CENTER
    {XRule::ParentCentre, YRule::ParentCentre, XMargin::None, YMargin::None},      // PARENT_CENTER
    {XRule::ParentRight, YRule::ParentCentre, XMargin::Right, YMargin::None},      // PARENT_RIGHT_CENTER
    {XRule::ParentLeft, YRule::ParentBottom, XMargin::Left, YMargin::Bottom},      // PARENT_BOTTOM_LEFT
    {XRule::ParentCentre, YRule::ParentBottom, XMargin::None, YMargin::Bottom},    // PARENT_BOTTOM_CENTER
    {XRule::ParentRight, YRule::ParentBottom, XMargin::Right, YMargin::Bottom},    // PARENT_BOTTOM_RIGHT
    {XRule::AlignLeft, YRule::Above, XMargin::Left, YMargin::Bottom},              // ABOVE_LEFT_ALIGNED
    {XRule::Centred, YRule::Above, XMargin::None, YMargin::Bottom},                // ABOVE_CENTERED
    {XRule::AlignRight, YRule::Above, XMargin::Right, YMargin::Bottom},            // ABOVE_RIGHT_ALIGNED
    {XRule::LeftOf, YRule::AlignTop, XMargin::Right, YMargin::Top},                // LEFT_OF_TOP_ALIGNED
    {XRule::LeftOf, YRule::Centred, XMargin::Right, YMargin::None},                // LEFT_OF_CENTERED
    {XRule::LeftOf, YRule::AlignBottom, XMargin::Right, YMargin::Bottom},          // LEFT_OF_BOTTOM_ALIGNED
    {XRule::RightOf, YRule::AlignTop, XMargin::Left, YMargin::Top},                // RIGHT_OF_TOP_ALIGNED
    {XRule::RightOf, YRule::Centred, XMargin::Left, YMargin::None},                // RIGHT_OF_CENTERED
    {XRule::RightOf, YRule::AlignBottom, XMargin::Left, YMargin::Bottom},          // RIGHT_OF_BOTTOM_ALIGNED
    {XRule::AlignLeft, YRule::Below, XMargin::Left, YMargin::Top},                 // BELOW_LEFT_ALIGNED
    {XRule::Centred, YRule::Below, XMargin::None, YMargin::Top},                   // BELOW_CENTERED
    {XRule::AlignRight, YRule::Below, XMargin::Right, YMargin::Top},               // BELOW_RIGHT_ALIGNED
};
// The table has 22 entries, so valid aligns are 0 to 21; kFirstSiblingAlign (10) splits container
// aligns from sibling aligns.
constexpr int kAlignCount = static_cast<int>(sizeof kPlacements / sizeof kPlacements[0]);
constexpr int kFirstSiblingAlign = static_cast<int>(Align::ABOVE_LEFT_ALIGNED);

/// What a rule measures against: the container's size, and the sibling's edges and size (unset
/// for the container's aligns).
struct Frame {
    Size container;
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    Size sibling;
};

// Returns the anchor's x so that the chosen edge or centre lands where the rule says. With
// container width 200, width 40 and anchor 0.5, ParentRight gives 180, putting the right edge at
// 200; with a sibling at left 100 and width 60, Centred gives 130, the sibling's middle; LeftOf
// with anchor 0 gives 60, so the right edge meets the sibling's left.
float placeX(XRule rule, const Frame& frame, float anchorX, float width) {
    switch (rule) {
    case XRule::ParentLeft:
        return anchorX * width;
    case XRule::ParentCentre:
        return frame.container.width * 0.5f - width * (0.5f - anchorX);
    case XRule::ParentRight:
        return frame.container.width - (1.0f - anchorX) * width;
    case XRule::AlignLeft:
        return frame.left + anchorX * width;
    case XRule::Centred:
        return frame.left + frame.sibling.width * 0.5f + anchorX * width - width * 0.5f;
    case XRule::AlignRight:
        return frame.right - (1.0f - anchorX) * width;
    case XRule::LeftOf:
        return frame.left - (1.0f - anchorX) * width;
    case XRule::RightOf:
        return frame.right + anchorX * width;
    }
    // Reached only for a value outside the enumerators.
    return 0.0f;
}

// Works the same way upwards: Above puts the widget's bottom edge on the sibling's top, Below puts
// its top edge on the sibling's bottom, and ParentTop with container height 100, height 20 and
// anchor 0.5 gives 90.
float placeY(YRule rule, const Frame& frame, float anchorY, float height) {
    switch (rule) {
    case YRule::ParentTop:
        return frame.container.height - (1.0f - anchorY) * height;
    case YRule::ParentCentre:
        return frame.container.height * 0.5f - height * (0.5f - anchorY);
    case YRule::ParentBottom:
        return anchorY * height;
    case YRule::Above:
        return frame.top + anchorY * height;
    case YRule::AlignTop:
        return frame.top - (1.0f - anchorY) * height;
    case YRule::Centred:
        return frame.bottom + frame.sibling.height * 0.5f + anchorY * height - height * 0.5f;
    case YRule::AlignBottom:
        return frame.bottom + anchorY * height;
    case YRule::Below:
        return frame.bottom - (1.0f - anchorY) * height;
    }
    return 0.0f;
}

// Null when the widget's current parameter is absent or of another kind.
RelativeLayoutParameter* relativeParameterOf(const Widget* widget) {
    return dynamic_cast<RelativeLayoutParameter*>(widget->getLayoutParameter());
}

} // namespace

RelativeLayoutManager* RelativeLayoutManager::create() {
    if (auto* made = new (std::nothrow) RelativeLayoutManager()) {
        made->autorelease();
        return made;
    }
    return nullptr;
}

void RelativeLayoutManager::doLayout(LayoutProtocol* layout) {
    const Size container = layout->getLayoutContentSize();
    collectWidgets(layout);
    // One pass per widget is enough when targets form no cycle, because each pass places at least
    // one waiting widget; widgets in a cycle of targets, including one that names itself, or
    // widgets waiting on such a cycle, are never placed and keep their old position.
    for (; passesLeft_ > 0; --passesLeft_) {
        placeOnePass(container);
    }
    widgets_.clear();
    current_ = nullptr;
    targetParameter_ = nullptr;
}

void RelativeLayoutManager::collectWidgets(LayoutProtocol* layout) {
    const Vector<Node*> elements = layout->getLayoutElements();
    for (Node* element : elements) {
        auto* widget = dynamic_cast<Widget*>(element);
        RelativeLayoutParameter* parameter = widget != nullptr ? relativeParameterOf(widget) : nullptr;
        if (parameter == nullptr) {
            continue;
        }
        // Cleared here so that flags left from an earlier arrangement do not count as placed.
        parameter->setPlaced(false);
        ++passesLeft_;
        widgets_.pushBack(widget);
    }
}

void RelativeLayoutManager::placeOnePass(const Size& container) {
    // A target earlier in child order is placed in the same pass as the widget that names it; a
    // later one is placed only in the next pass.
    for (Widget* widget : widgets_) {
        RelativeLayoutParameter* parameter = relativeParameterOf(widget);
        if (parameter == nullptr || parameter->isPlaced()) {
            continue;
        }
        // placeCurrent reads the anchor and size through current_, so it must be set first.
        current_ = widget;
        if (placeCurrent(*parameter, container)) {
            // A widget that must wait keeps its old position until a later pass succeeds.
            widget->setPosition(Vec2(finalX_, finalY_));
            parameter->setPlaced(true);
        }
    }
}

bool RelativeLayoutManager::placeCurrent(const RelativeLayoutParameter& parameter, const Size& container) {
    finalX_ = 0.0f;
    finalY_ = 0.0f;
    const int align = static_cast<int>(parameter.getAlign());
    // An align outside the table puts the widget at the origin with no margin.
    if (align < 0 || align >= kAlignCount) {
        return true;
    }
    const Placement& placement = kPlacements[align];
    Frame frame;
    frame.container = container;
    // A sibling align without a sibling leaves the widget at the origin, margins still applied.
    bool hasReference = true;
    if (align >= kFirstSiblingAlign) {
        // findTarget also sets targetParameter_, which the check that follows reads.
        const Widget* sibling = findTarget(parameter);
        if (sibling == nullptr) {
            hasReference = false;
        } else if (!targetParameter_->isPlaced()) {
            // The sibling is not placed yet, so nothing is set and the widget stays unplaced for
            // this pass.
            return false;
        } else {
            frame.left = sibling->leftEdge();
            frame.right = sibling->rightEdge();
            frame.bottom = sibling->bottomEdge();
            frame.top = sibling->topEdge();
            frame.sibling = sibling->getContentSize();
        }
    }
    if (hasReference) {
        const Vec2& anchor = current_->getAnchorPoint();
        const Size& size = current_->getContentSize();
        finalX_ = placeX(placement.x, frame, anchor.x, size.width);
        finalY_ = placeY(placement.y, frame, anchor.y, size.height);
    }
    const Margin& margin = parameter.getMargin();
    // Margins push inwards from the edge used: PARENT_TOP_RIGHT with right margin 8 and top margin
    // 5 moves the widget 8 left and 5 down, while ABOVE aligns add the bottom margin, leaving that
    // gap above the sibling.
    finalX_ += placement.xMargin == XMargin::Left ? margin.left
               : placement.xMargin == XMargin::Right ? -margin.right
                                                     : 0.0f;
    finalY_ += placement.yMargin == YMargin::Bottom ? margin.bottom
               : placement.yMargin == YMargin::Top ? -margin.top
                                                   : 0.0f;
    return true;
}

// An empty name has no target. Otherwise the first collected widget in child order whose own name
// matches wins, so duplicate names resolve to the earliest, and a widget without a relative
// parameter can never be a target.
Widget* RelativeLayoutManager::findTarget(const RelativeLayoutParameter& parameter) {
    const std::string& name = parameter.getTargetName();
    if (name.empty()) {
        return nullptr;
    }
    for (Widget* widget : widgets_) {
        RelativeLayoutParameter* candidate = relativeParameterOf(widget);
        if (candidate != nullptr && candidate->getOwnName() == name) {
            targetParameter_ = candidate;
            return widget;
        }
    }
    return nullptr;
}

} // namespace engine::ui
