#pragma once
// Whether a node's whole chain of ancestors is shown: touch handlers refuse touches for nodes
// under a hidden ancestor, which draw nothing.

#include "engine/scene/Node.h"

namespace engine::ui {

/// True when every ancestor from the parent up to the root is visible (also without a parent).
/// The node's own visibility is not asked.
inline bool areAncestorsVisible(const Node* node) {
    for (const Node* ancestor = node->getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) {
            return false;
        }
    }
    return true;
}

} // namespace engine::ui
