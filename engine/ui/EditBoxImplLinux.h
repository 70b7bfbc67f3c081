#pragma once
// EditBoxImplLinux: the edit box's platform side on this desktop: a drawn text field laid over
// the box while it is edited, two labels on the box (the text, or bullet marks for secure
// entry, and the placeholder) the rest of the time, the maximum length, the editing events
// passed on to the box's delegate, and the view moved up while the keyboard would cover the box.
//
// What it does not do on Linux: the field is drawn by the engine over the GL frame (see
// DrawnTextField), so the field and the inactive label share the font the name finds; no
// on-screen keyboard shows (see SoftKeyboard).

#include "engine/platform/DrawnTextField.h"
#include "engine/ui/EditBoxImpl.h"

#include <string>

namespace engine {
class Label;
}

namespace engine::ui {

/// Field positions and sizes are view points; the box's sizes are design points. Retained: the
/// field. The labels are children of the box (Z order 9999) and stay when this goes. Going while
/// the field edits, it ends the editing without telling the box or its delegate.
class EditBoxImplLinux : public EditBoxImpl, private DrawnTextFieldDelegate {
public:
    /// The labels sit above everything else on the box.
    static constexpr int kLabelZOrder = 9999;

    explicit EditBoxImplLinux(EditBox* editBox) : EditBoxImpl(editBox) {}
    ~EditBoxImplLinux() override;

    bool initWithSize(const Size& size) override;
    /// The field takes the font by name (its size in view points); the inactive label by name
    /// and size. A name no font answers to draws in the system font.
    void setFont(const char* fontName, int fontSize) override;
    void setFontColor(const Color4B& color) override;
    /// The placeholder label only.
    void setPlaceholderFont(const char* fontName, int fontSize) override;
    void setPlaceholderFontColor(const Color4B& color) override;
    void setInputMode(EditBox::InputMode inputMode) override;
    void setInputFlag(EditBox::InputFlag inputFlag) override;
    void setMaxLength(int maxLength) override { maxLength_ = maxLength; }
    int getMaxLength() override { return maxLength_; }
    void setReturnType(EditBox::KeyboardReturnType returnType) override;
    bool isEditing() override { return editState_; }
    void setText(const char* text) override;
    /// Without U+FFFC object-replacement characters.
    const char* getText() override;
    void setPlaceHolder(const char* text) override;
    /// Passed to the view only while the field edits, or when the move is back down.
    void doAnimationWhenKeyboardMove(float durationSeconds, float distance) override;
    void openKeyboard() override;
    void closeKeyboard() override;
    void setPosition(const Vec2& /*position*/) override { adjustTextFieldPosition(); }
    void setVisible(bool /*visible*/) override {}
    void setContentSize(const Size& size) override;
    void setAnchorPoint(const Vec2& /*anchorPoint*/) override { adjustTextFieldPosition(); }
    void updatePosition(float deltaSeconds) override;
    void visit() override {}
    void onEnter() override;
    void refreshInactiveText() override;
    void onEndEditing() override;

    // Test hooks.

    DrawnTextField* getTextField() const { return textField_; }
    Label* getLabel() const { return label_; }
    Label* getPlaceHolderLabel() const { return labelPlaceHolder_; }

private:
    // The field's editing events.
    bool textFieldShouldBeginEditing(DrawnTextField* field) override;
    bool textFieldShouldChangeCharacters(DrawnTextField* field, int rangeLocation, int rangeLength,
                                         const std::string& replacement) override;
    void textFieldTextChanged(DrawnTextField* field) override;
    void textFieldShouldReturn(DrawnTextField* field) override;
    bool textFieldShouldEndEditing(DrawnTextField* field) override;

    /// Lays the field over the box's top-left corner, in view points.
    void adjustTextFieldPosition();
    void setInactiveText(const char* text);
    /// The view the field lies on, or null.
    static EAGLView* eaglView();
    /// Brings the view's keyboard move back for this box, once the field began to edit.
    void replayKeyboardMove(float deltaSeconds);

    Label* label_ = nullptr;
    Label* labelPlaceHolder_ = nullptr;
    DrawnTextField* textField_ = nullptr;  // retained
    bool editState_ = false;
    int maxLength_ = -1;  // UTF-16 units; negative: no limit
    std::string text_;  // what getText last returned
};

} // namespace engine::ui
