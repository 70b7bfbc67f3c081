#pragma once
// RelativeLayoutManager: places each widget against its container's edges or against a named
// sibling, as its relative layout parameter asks.

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vector.h"
#include "engine/ui/LayoutManager.h"

namespace engine::ui {

class RelativeLayoutParameter;
class Widget;

/// Runs one pass over the widgets per widget: a widget placed against a sibling is placed in the
/// first pass after that sibling, so a chain of siblings listed in any order is placed in full.
/// A widget whose sibling is never placed (a cycle, a widget naming itself) keeps its position.
/// Widgets without a relative parameter are left alone and cannot be named as siblings.
class RelativeLayoutManager : public LayoutManager {
public:
    /// Autoreleased; null when it cannot be made.
    static RelativeLayoutManager* create();
    void doLayout(LayoutProtocol* layout) override;

private:
    RelativeLayoutManager() = default;

    /// The widgets of the layout with a relative parameter, each unplaced, one pass each.
    void collectWidgets(LayoutProtocol* layout);
    /// One pass: places every widget not placed yet whose sibling (if any) is placed.
    void placeOnePass(const Size& container);
    /// Works out (`finalX_`, `finalY_`) for `current_`; false when its sibling is not placed yet.
    bool placeCurrent(const RelativeLayoutParameter& parameter, const Size& container);
    /// The widget whose own name is the target name, its parameter kept in `targetParameter_`;
    /// null for an empty name or no such widget.
    Widget* findTarget(const RelativeLayoutParameter& parameter);

    int passesLeft_ = 0;
    Vector<Widget*> widgets_;
    Widget* current_ = nullptr;
    float finalX_ = 0.0f;
    float finalY_ = 0.0f;
    RelativeLayoutParameter* targetParameter_ = nullptr;
};

} // namespace engine::ui
