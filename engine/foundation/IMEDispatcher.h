#pragma once
// IMEDispatcher: routes the platform's typed text to the one attached text receiver and its
// keyboard notices to every receiver.

#include <cstddef>
#include <memory>

namespace engine {

class IMEDelegate;
struct IMEKeyboardNotificationInfo;

/// The process's one input-method dispatcher, alive from first use to program exit. It owns no
/// delegate: each delegate enters and leaves the list itself. Main thread only.
class IMEDispatcher {
public:
    static IMEDispatcher* getInstance();

    IMEDispatcher(const IMEDispatcher&) = delete;
    IMEDispatcher& operator=(const IMEDispatcher&) = delete;

    // Listing, called by the delegate's constructor and destructor. Null, or a delegate already
    // listed (or not listed, for removal), is ignored.

    void addDelegate(IMEDelegate* delegate);
    /// A removed attached delegate stops being attached without a detach notice.
    void removeDelegate(IMEDelegate* delegate);

    // Attaching, reached through the delegate's own attach and detach.

    /// Succeeds when the attached delegate (if any) agrees to detach and `delegate` agrees to
    /// attach; the old one hears of its detachment before the new one of its attachment.
    bool attachDelegateWithIME(IMEDelegate* delegate);
    /// Succeeds only for the attached delegate, and only when it agrees.
    bool detachDelegateWithIME(IMEDelegate* delegate);

    // From the platform's text input.

    /// Dropped when the text is null or empty or no delegate is attached.
    void dispatchInsertText(const char* text, size_t length);
    void dispatchDeleteBackward();

    // Keyboard notices reach every listed delegate, attached or not, the newest first.

    void dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info);

private:
    class Impl;

    IMEDispatcher();
    ~IMEDispatcher();

    void dispatchKeyboardNotice(void (IMEDelegate::*notice)(IMEKeyboardNotificationInfo&),
                                IMEKeyboardNotificationInfo& info);

    std::unique_ptr<Impl> impl_;
};

} // namespace engine
