/*
 * Walks a node's direct children and asks the layout component each one carries to refresh itself;
 * while the layout system is off, nothing is refreshed.
 */
#include "engine/ui/Helper.h"

#include "engine/scene/Node.h"
#include "engine/ui/LayoutComponent.h"

namespace engine::ui {

void Helper::doLayout(Node* root) {
    if (!LayoutComponent::isLayoutSystemActive()) {
        return;
    }
    for (Node* child : root->getChildren()) {
        auto* component = dynamic_cast<LayoutComponent*>(child->getComponent(LayoutComponent::kName));
        if (component != nullptr && child->getParent() != nullptr) {
            component->refreshLayout();
        }
    }
}

} // namespace engine::ui
