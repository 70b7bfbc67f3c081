#pragma once
// EditBoxDelegate: what an edit box tells the screen that uses it as its text is edited.

#include <string>

namespace engine::ui {

class EditBox;

/// A screen implements it as a second base and hands the sub-object to its boxes, which never
/// own it. Every call runs on the main thread, inside the frame.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;

    /// The box's field took the keyboard.
    virtual void editBoxEditingDidBegin(EditBox* /*editBox*/) {}
    /// The editing ended: return typed, a press elsewhere, Escape, or the box left the stage.
    virtual void editBoxEditingDidEnd(EditBox* /*editBox*/) {}
    /// After every accepted change, with the whole new text (UTF-8).
    virtual void editBoxTextChanged(EditBox* /*editBox*/, const std::string& /*text*/) {}
    /// After every end of editing, right after `editBoxEditingDidEnd`, not only for the return key.
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

} // namespace engine::ui
