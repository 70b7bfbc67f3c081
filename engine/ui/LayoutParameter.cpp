/*
 * Copies layout parameters kind by kind. clone asks the virtual createCloneInstance for a fresh
 * default of the same kind, then the virtual copyProperties fills it, and each kind chains to the
 * base for the margin.
 */
#include "engine/ui/LayoutParameter.h"

#include <new>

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

LinearLayoutParameter* LinearLayoutParameter::create() {
    if (auto* made = new (std::nothrow) LinearLayoutParameter()) {
        made->autorelease();
        return made;
    }
    return nullptr;
}

LayoutParameter* LinearLayoutParameter::createCloneInstance() {
    return create();
}

void LinearLayoutParameter::copyProperties(LayoutParameter* model) {
    LayoutParameter::copyProperties(model);
    // A model of another kind gives only its margin, and this parameter keeps its own gravity.
    if (auto* linear = dynamic_cast<LinearLayoutParameter*>(model)) {
        gravity_ = linear->gravity_;
    }
}

RelativeLayoutParameter* RelativeLayoutParameter::create() {
    if (auto* made = new (std::nothrow) RelativeLayoutParameter()) {
        made->autorelease();
        return made;
    }
    return nullptr;
}

LayoutParameter* RelativeLayoutParameter::createCloneInstance() {
    return create();
}

void RelativeLayoutParameter::copyProperties(LayoutParameter* model) {
    LayoutParameter::copyProperties(model);
    // The placed flag is left as it was, so a clone starts unplaced.
    if (auto* relative = dynamic_cast<RelativeLayoutParameter*>(model)) {
        align_ = relative->align_;
        targetName_ = relative->targetName_;
        ownName_ = relative->ownName_;
    }
}

} // namespace engine::ui
