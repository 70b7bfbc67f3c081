#pragma once
// IMEDelegate: the interface of every object that can receive typed text from the platform's
// input method.

#include "engine/foundation/Geometry.h"

#include <cstddef>
#include <string>

namespace engine {

/// The keyboard's movement, handed to every delegate with the four keyboard notices. Frames are
/// in the GL view's points.
struct IMEKeyboardNotificationInfo {
    Rect begin;             // the keyboard's frame before the animation
    Rect end;               // its frame after it
    float duration = 0.0f;  // seconds
};

/// A delegate is listed with the input-method dispatcher from its construction to its
/// destruction; at most one delegate at a time is attached and receives text. The default bodies
/// refuse attachment and ignore everything: a receiver overrides what it needs.
class IMEDelegate {
public:
    /// Leaves the dispatcher; when attached, it is detached without a callback.
    virtual ~IMEDelegate();
    IMEDelegate(const IMEDelegate&) = delete;
    IMEDelegate& operator=(const IMEDelegate&) = delete;

    /// Asks the dispatcher to make this the delegate that receives text; false when refused.
    virtual bool attachWithIME();
    /// Asks the dispatcher to stop sending text here; false when this is not attached or refuses.
    virtual bool detachWithIME();

    // Questions and notices from the dispatcher.

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}

    /// UTF-8 text; `length` in bytes, never 0.
    virtual void insertText(const char* /*text*/, size_t /*length*/) {}
    virtual void deleteBackward() {}
    virtual const std::string& getContentText();

    virtual void keyboardWillShow(IMEKeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardDidShow(IMEKeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardWillHide(IMEKeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardDidHide(IMEKeyboardNotificationInfo& /*info*/) {}

protected:
    /// Enters the delegate in the dispatcher's list.
    IMEDelegate();
};

} // namespace engine
