#pragma once
// LayoutManager: the arrangement of a layout container's elements; the row and column managers.

#include "engine/foundation/Ref.h"

namespace engine::ui {

class LayoutProtocol;

/// A container makes a manager afresh for each arrangement, so a manager keeps nothing between
/// two of them. Each works on its own retaining copy of the element list, so an element removed
/// meanwhile stays valid until the arrangement ends.
class LayoutManager : public Ref {
public:
    /// Moves the container's elements.
    virtual void doLayout(LayoutProtocol* layout) = 0;
};

/// A row from the left edge: each widget with a linear parameter starts its left margin beyond
/// the previous one's right edge plus that one's right margin. Positions go through the widget's
/// setter, which keeps its position percentages.
class LinearHorizontalLayoutManager : public LayoutManager {
public:
    /// Autoreleased; null when it cannot be made.
    static LinearHorizontalLayoutManager* create();
    void doLayout(LayoutProtocol* layout) override;
};

/// A column from the top edge: each widget with a linear parameter starts its top margin below
/// the previous one's bottom edge less that one's bottom margin. Positions go through the node's
/// setter, which leaves a widget's position percentages as they were.
class LinearVerticalLayoutManager : public LayoutManager {
public:
    /// Autoreleased; null when it cannot be made.
    static LinearVerticalLayoutManager* create();
    void doLayout(LayoutProtocol* layout) override;
};

} // namespace engine::ui
