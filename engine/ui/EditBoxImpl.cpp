/*
 * Chooses each new edit box's implementation: a function-local static holds an optional factory,
 * and while it is non-empty every box gets whatever it returns instead of an EditBoxImplLinux.
 */
#include "engine/ui/EditBoxImpl.h"

#include "engine/ui/EditBoxImplLinux.h"

#include <new>
#include <utility>

namespace engine::ui {

namespace {
std::function<EditBoxImpl*(EditBox*)>& factoryOverride() {
    static std::function<EditBoxImpl*(EditBox*)> factory;
    return factory;
}
} // namespace

EditBoxImpl* createEditBoxImpl(EditBox* owner) {
    if (factoryOverride()) {
        return factoryOverride()(owner);
    }
    return new (std::nothrow) EditBoxImplLinux(owner);
}

void setEditBoxImplFactory(std::function<EditBoxImpl*(EditBox* owner)> factory) {
    factoryOverride() = std::move(factory);
}

} // namespace engine::ui
