#include "engine/ui/LayoutParameter.h"

namespace engine::ui {

LayoutParameter* LayoutParameter::clone() {
    LayoutParameter* copy = createCloneInstance();
    if (copy != nullptr) {
        copy->copyProperties(this);
    }
    return copy;
}

void LayoutParameter::copyProperties(LayoutParameter* model) {
    margin_ = model->margin_;
}

} // namespace engine::ui
