/*
 * Ties each delegate's lifetime to the dispatcher's list and forwards its attach and detach
 * requests there, passing itself.
 */
#include "engine/foundation/IMEDelegate.h"

#include "engine/foundation/EmptyString.h"
#include "engine/foundation/IMEDispatcher.h"

namespace engine {

IMEDelegate::IMEDelegate() {
    IMEDispatcher::getInstance()->addDelegate(this);
}

IMEDelegate::~IMEDelegate() {
    IMEDispatcher::getInstance()->removeDelegate(this);
}

bool IMEDelegate::attachWithIME() {
    return IMEDispatcher::getInstance()->attachDelegateWithIME(this);
}

bool IMEDelegate::detachWithIME() {
    return IMEDispatcher::getInstance()->detachDelegateWithIME(this);
}

const std::string& IMEDelegate::getContentText() {
    // Returns a reference to a shared object, so the reference stays valid after the call.
    return EMPTY_STRING;
}

} // namespace engine
