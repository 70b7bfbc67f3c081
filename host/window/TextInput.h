#pragma once
// TextInput: switches the host's delivery of typed text on and off, as the phone shows and hides
// its keyboard.
//
// What it does not do on Linux: no on-screen keyboard appears, so no keyboard frames are ever
// reported; a physical keyboard types while text input is on.

namespace host {

/// While on, typed text, backspace and return reach the view; off at start.
void setTextInputActive(bool active);
bool isTextInputActive();

} // namespace host
