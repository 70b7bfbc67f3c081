/*
 * Keeps the dispatcher's state in a private Impl: the listed delegates, newest first, and the one
 * attached delegate, which is either null or listed. Delegates join and leave the list from their
 * own constructor and destructor. Attaching and detaching ask both sides through the can-callbacks
 * before changing the pointer and sending the did-notices. Text reaches only the attached
 * delegate; keyboard notices reach every listed one.
 */
#include "engine/foundation/IMEDispatcher.h"

#include "engine/foundation/IMEDelegate.h"

#include <algorithm>
#include <list>

namespace engine {

class IMEDispatcher::Impl {
public:
    bool isListed(IMEDelegate* delegate) const {
        // Linear in the number of listed delegates; a keyboard notice runs it once per delegate.
        return std::find(delegates.begin(), delegates.end(), delegate) != delegates.end();
    }

    std::list<IMEDelegate*> delegates;  // the newest first
    IMEDelegate* attached = nullptr;
};

IMEDispatcher* IMEDispatcher::getInstance() {
    static IMEDispatcher instance;
    return &instance;
}

IMEDispatcher::IMEDispatcher() : impl_(std::make_unique<Impl>()) {}

IMEDispatcher::~IMEDispatcher() = default;

void IMEDispatcher::addDelegate(IMEDelegate* delegate) {
    // Refusing a delegate that is already listed keeps each delegate in the list once.
    if (delegate == nullptr || impl_->isListed(delegate)) {
        return;
    }
    impl_->delegates.push_front(delegate);
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate) {
    if (delegate == nullptr || !impl_->isListed(delegate)) {
        return;
    }
    // Cleared so the pointer never refers to a delegate being destroyed.
    if (impl_->attached == delegate) {
        impl_->attached = nullptr;
    }
    impl_->delegates.remove(delegate);
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate) {
    if (delegate == nullptr || !impl_->isListed(delegate)) {
        return false;
    }
    IMEDelegate* previous = impl_->attached;
    if (previous != nullptr) {
        // Both must agree before anything changes. Re-attaching the current delegate also takes
        // this path, so it is detached and then attached again.
        if (!previous->canDetachWithIME() || !delegate->canAttachWithIME()) {
            return false;
        }
        // Cleared before the notice, so inside didDetachWithIME the old delegate is no longer
        // attached.
        impl_->attached = nullptr;
        previous->didDetachWithIME();
    } else if (!delegate->canAttachWithIME()) {
        return false;
    }
    // Set before didAttachWithIME, so text dispatched from inside that notice already reaches this
    // delegate.
    impl_->attached = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate) {
    if (delegate == nullptr || impl_->attached != delegate || !delegate->canDetachWithIME()) {
        return false;
    }
    impl_->attached = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void IMEDispatcher::dispatchInsertText(const char* text, size_t length) {
    if (text == nullptr || length == 0 || impl_->attached == nullptr) {
        return;
    }
    impl_->attached->insertText(text, length);
}

void IMEDispatcher::dispatchDeleteBackward() {
    if (impl_->attached != nullptr) {
        impl_->attached->deleteBackward();
    }
}

void IMEDispatcher::dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info) {
    dispatchKeyboardNotice(&IMEDelegate::keyboardWillShow, info);
}

void IMEDispatcher::dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info) {
    dispatchKeyboardNotice(&IMEDelegate::keyboardDidShow, info);
}

void IMEDispatcher::dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info) {
    dispatchKeyboardNotice(&IMEDelegate::keyboardWillHide, info);
}

void IMEDispatcher::dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info) {
    dispatchKeyboardNotice(&IMEDelegate::keyboardDidHide, info);
}

void IMEDispatcher::dispatchKeyboardNotice(void (IMEDelegate::*notice)(IMEKeyboardNotificationInfo&),
                                           IMEKeyboardNotificationInfo& info) {
    // A copy, re-checked before each call: a delegate may end itself or another in its notice.
    const std::list<IMEDelegate*> delegates = impl_->delegates;
    for (IMEDelegate* delegate : delegates) {
        if (delegate != nullptr && impl_->isListed(delegate)) {
            (delegate->*notice)(info);
        }
    }
}

} // namespace engine
