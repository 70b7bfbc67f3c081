#pragma once
// LayoutProtocol: what a layout manager reads of the container it arranges.

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vector.h"

namespace engine {
class Node;
}

namespace engine::ui {

class LayoutManager;

class LayoutProtocol {
public:
    virtual ~LayoutProtocol() = default;

    /// A new, autoreleased manager for the container's kind of arrangement; null for none.
    virtual LayoutManager* createLayoutManager() = 0;
    /// The size the elements are arranged in, in points.
    virtual Size getLayoutContentSize() const = 0;
    /// The elements in child order.
    virtual const Vector<Node*>& getLayoutElements() const = 0;
    /// Arranges the elements when something changed since the last arrangement.
    virtual void doLayout() = 0;
};

} // namespace engine::ui
