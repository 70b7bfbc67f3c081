/*
 * Records what the input-method dispatcher sends: inserted text and deletions go into received,
 * with a deletion written as "<delete>", and all four keyboard notices go into notices in the
 * order they arrive. Attaching in the constructor and detaching in the destructor limit the
 * receiver to input sent while it is in scope.
 */
#pragma once
// A text receiver attached to the input-method dispatcher that records what reaches it.

#include "engine/foundation/IMEDelegate.h"

#include <string>
#include <vector>

namespace windowtest {

class TextReceiver : public engine::IMEDelegate {
public:
    TextReceiver() { attachWithIME(); }
    ~TextReceiver() override { detachWithIME(); }

    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    // Builds the string from pointer and length, so the text need not end in a null byte.
    void insertText(const char* text, size_t length) override { received.emplace_back(text, length); }
    void deleteBackward() override { received.emplace_back("<delete>"); }
    void keyboardWillShow(engine::IMEKeyboardNotificationInfo& info) override { notices.push_back(info); }
    void keyboardDidShow(engine::IMEKeyboardNotificationInfo& info) override { notices.push_back(info); }
    void keyboardWillHide(engine::IMEKeyboardNotificationInfo& info) override { notices.push_back(info); }
    void keyboardDidHide(engine::IMEKeyboardNotificationInfo& info) override { notices.push_back(info); }

    std::vector<std::string> received;
    std::vector<engine::IMEKeyboardNotificationInfo> notices;
};

} // namespace windowtest
