#include "engine/platform/PlatformSubview.h"

#include "engine/platform/EAGLView.h"

namespace engine {

// Removal is left to the view it lies on; off any view, nothing happens.
void PlatformSubview::removeFromSuperview() {
    if (superview_ != nullptr) {
        superview_->removeSubview(this);
    }
}

} // namespace engine
