#pragma once
// LayoutComponent: a node component that places and sizes its owner relative to the owner's
// parent: by margins from the parent's edges, centred, stretched between two margins, or by
// fractions of the parent's size; a refresh also refreshes the components of the owner's
// children, so a whole tree follows a resized parent.

#include "engine/foundation/Component.h"
#include "engine/foundation/Vec2.h"

namespace engine::ui {

/// Filed on its owner under `kName`. Margins are measured to the owner's boundaries, which take
/// its anchor point into account: left boundary = x - anchor x * width, and so on. Every
/// operation that needs the owner's parent does nothing (beyond storing a value) without one.
/// Main thread only.
class LayoutComponent : public Component {
public:
    /// The component's name on its owner.
    static constexpr const char* kName = "__ui_layout";

    enum class HorizontalEdge : int { None = 0, Left = 1, Right = 2, Center = 3 };
    enum class VerticalEdge : int { None = 0, Bottom = 1, Top = 2, Center = 3 };

    /// A new component with no rules set; autoreleased, null when it cannot be made.
    static LayoutComponent* create();

    // Rules. None of these moves the owner until the next `refreshLayout`.

    /// Left and Right keep the margin to that edge; Center places by `xPercent`, or stretches
    /// between both margins; None places only by the percentages.
    void setHorizontalEdge(HorizontalEdge edge) { horizontal_.edge = static_cast<Edge>(edge); }
    HorizontalEdge getHorizontalEdge() const { return static_cast<HorizontalEdge>(horizontal_.edge); }
    void setVerticalEdge(VerticalEdge edge) { vertical_.edge = static_cast<Edge>(edge); }
    VerticalEdge getVerticalEdge() const { return static_cast<VerticalEdge>(vertical_.edge); }
    /// Owner's left boundary minus the parent's left edge (0), in points.
    void setLeftMargin(float points) { horizontal_.lowMargin = points; }
    float getLeftMargin() const { return horizontal_.lowMargin; }
    /// Parent width minus the owner's right boundary.
    void setRightMargin(float points) { horizontal_.highMargin = points; }
    float getRightMargin() const { return horizontal_.highMargin; }
    /// The owner's bottom boundary.
    void setBottomMargin(float points) { vertical_.lowMargin = points; }
    float getBottomMargin() const { return vertical_.lowMargin; }
    /// Parent height minus the owner's top boundary.
    void setTopMargin(float points) { vertical_.highMargin = points; }
    float getTopMargin() const { return vertical_.highMargin; }
    /// x as a fraction of the parent's width (y of its height), when enabled.
    void setPositionPercentX(float fraction) { horizontal_.positionPercent = fraction; }
    void setPositionPercentXEnabled(bool enabled) { horizontal_.positionByPercent = enabled; }
    void setPositionPercentY(float fraction) { vertical_.positionPercent = fraction; }
    void setPositionPercentYEnabled(bool enabled) { vertical_.positionByPercent = enabled; }
    /// The width follows the parent: by `widthPercent` at an edge or with no edge, between both
    /// margins when centred.
    void setStretchWidthEnabled(bool enabled) { horizontal_.stretch = enabled; }
    void setStretchHeightEnabled(bool enabled) { vertical_.stretch = enabled; }
    /// Width and height follow their percentages.
    void setPercentSizeEnabled(bool used);
    /// Also sizes the owner at once to that fraction of the parent's width and recomputes the
    /// horizontal margins from where the owner stands.
    void setWidthPercent(float fraction);
    float getWidthPercent() const { return horizontal_.sizePercent; }
    /// Also sizes the owner's height and recomputes the vertical margins.
    void setHeightPercent(float fraction);
    float getHeightPercent() const { return vertical_.sizePercent; }
    /// `setWidthPercent (percent.x)`, then `setHeightPercent (percent.y)`.
    void setPercentSize(const Vec2& percent);
    /// Refreshes do nothing while off.
    void setActiveEnabled(bool active) { active_ = active; }
    /// Only the plain percentage rules apply; edges, margins and stretching are skipped.
    void setPercentOnlyEnabled(bool enabled) { percentOnly_ = enabled; }

    /// The margins from the owner's current placement in its parent.
    void recomputeHorizontalMargins();
    void recomputeVerticalMargins();

    /// Places and sizes the owner by the rules, then refreshes the components of its children.
    void refreshLayout();

    /// The switch of `Helper::doLayout`; on from the start.
    static void setLayoutSystemActive(bool active) { layoutSystemActive_ = active; }
    static bool isLayoutSystemActive() { return layoutSystemActive_; }

private:
    LayoutComponent();

    // One axis's rules. The low edge is the left (bottom), the high edge the right (top).
    enum class Edge : int { None = 0, Low = 1, High = 2, Center = 3 };
    struct AxisRules {
        Edge edge = Edge::None;
        float lowMargin = 0.0f;
        float highMargin = 0.0f;
        bool positionByPercent = false;
        float positionPercent = 0.0f;
        bool stretch = false;
        float sizePercent = 0.0f;
        bool sizeByPercent = false;
    };

    /// Applies one axis's rules to the owner's working position and length along it.
    void applyAxis(const AxisRules& rules, float parentLength, float anchor, float& position, float& length) const;

    static bool layoutSystemActive_;

    AxisRules horizontal_;
    AxisRules vertical_;
    bool active_ = true;
    bool percentOnly_ = false;
};

} // namespace engine::ui
