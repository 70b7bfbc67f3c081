/*
 * Instant actions do their whole work in one step that calls update with progress 1, and they
 * report themselves done at once. Show and Hide set visibility, RemoveSelf detaches its target
 * from the parent, and CallFunc and CallFuncN run a stored function object, with CallFuncN passing
 * the target. Each concrete kind clones itself by creating a new action from its stored settings.
 */
#include "engine/foundation/ActionInstant.h"

#include "engine/scene/Node.h"

#include <new>

namespace engine {

ActionInstant* ActionInstant::clone() const {
    // The base kind has no settings to copy, so it gives no clone and no reverse.
    return nullptr;
}

ActionInstant* ActionInstant::reverse() const {
    return nullptr;
}

bool ActionInstant::isDone() const {
    return true;
}

void ActionInstant::step(float) {
    update(1.0f);
}

template <bool Visible>
VisibilityAction<Visible>* VisibilityAction<Visible>::create() {
    return createAction(new (std::nothrow) VisibilityAction());
}

template <bool Visible>
VisibilityAction<Visible>* VisibilityAction<Visible>::clone() const {
    return create();
}

template <bool Visible>
ActionInstant* VisibilityAction<Visible>::reverse() const {
    // Flipping the template flag turns Show into Hide and Hide into Show.
    return VisibilityAction<!Visible>::create();
}

template <bool Visible>
void VisibilityAction<Visible>::update(float) {
    if (target_ != nullptr) {
        target_->setVisible(Visible);
    }
}

template class VisibilityAction<true>;
template class VisibilityAction<false>;

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createAction(new (std::nothrow) RemoveSelf(cleanup));
}

RemoveSelf* RemoveSelf::clone() const {
    return create(isNeedCleanUp_);
}

RemoveSelf* RemoveSelf::reverse() const {
    return create(isNeedCleanUp_);
}

void RemoveSelf::update(float) {
    if (target_ != nullptr) {
        target_->removeFromParentAndCleanup(isNeedCleanUp_);
    }
}

CallFunc* CallFunc::create(const std::function<void()>& function) {
    return createAction(new (std::nothrow) CallFunc(), [&function](CallFunc* action) {
        action->function_ = function;
        return true;
    });
}

CallFunc* CallFunc::clone() const {
    return create(function_);
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

void CallFunc::update(float) {
    // Going through the virtual execute means CallFuncN's override runs for CallFuncN actions.
    execute();
}

void CallFunc::execute() {
    if (function_) {
        function_();
    }
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    return createAction(new (std::nothrow) CallFuncN(), [&function](CallFuncN* action) {
        action->functionN_ = function;
        return true;
    });
}

CallFuncN* CallFuncN::clone() const {
    return create(functionN_);
}

CallFuncN* CallFuncN::reverse() const {
    return clone();
}

void CallFuncN::execute() {
    if (functionN_) {
        functionN_(target_);
    }
}

} // namespace engine
