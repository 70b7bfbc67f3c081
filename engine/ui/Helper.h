#pragma once
// Helper: operations on trees of widgets that belong to no single widget.

namespace engine {
class Node;
}

namespace engine::ui {

class Helper {
public:
    /// Refreshes the layout component of every child of `root` (each refresh goes on down its
    /// own children); nothing while the layout system is switched off.
    static void doLayout(Node* root);
};

} // namespace engine::ui
