#pragma once
// EditBox: a one-line text entry widget: a nine-slice background with the text (or a
// placeholder) drawn on it; a tap opens the keyboard over a platform text field laid exactly
// over the box, and while the keyboard covers the box the whole view slides up to keep it in
// sight. Editing events go to a delegate.

#include "engine/foundation/Color.h"
#include "engine/foundation/IMEDelegate.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

class EditBoxDelegate;
class EditBoxImpl;
class Scale9Sprite;

/// The box forwards every setting to its platform implementation (`EditBoxImpl`, owned, made at
/// initialisation) and keeps the last value of most. It is listed with the input-method
/// dispatcher from construction to destruction and hears every keyboard notice. The delegate is
/// not owned. Main thread only.
class EditBox : public Widget, public IMEDelegate {
public:
    /// The keyboard a field asks for. ANY and SINGLE_LINE give the same keyboard, and so do
    /// NUMERIC and DECIMAL.
    enum class InputMode : int {
        ANY = 0,
        EMAIL_ADDRESS = 1,
        NUMERIC = 2,
        PHONE_NUMBER = 3,
        URL = 4,
        DECIMAL = 5,
        SINGLE_LINE = 6,
    };
    enum class InputFlag : int {
        PASSWORD = 0,  // secure entry; the inactive text shows marks
        SENSITIVE = 1,  // no autocorrection
        INITIAL_CAPS_WORD = 2,
        INITIAL_CAPS_SENTENCE = 3,
        INITIAL_CAPS_ALL_CHARACTERS = 4,
    };
    enum class KeyboardReturnType : int {
        DEFAULT = 0,
        DONE = 1,
        SEND = 2,
        SEARCH = 3,
        GO = 4,
    };

    /// A box of the size on the background (required). Autoreleased; null when initialisation
    /// fails.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    /// The implementation goes first, then the dispatcher's listing, then the widget.
    ~EditBox() override;

    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);
    /// "EditBox".
    std::string getDescription() const override;

    // Settings: each is kept and applied to the implementation (skipped without one).

    void setDelegate(EditBoxDelegate* delegate);
    EditBoxDelegate* getDelegate() const { return delegate_; }
    /// The implementation's text; "" without one.
    const char* getText() const;
    /// Applied once a size is known too.
    void setFontName(const char* fontName);
    /// Applied once a name is known too.
    void setFontSize(int fontSize);
    void setFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color3B& color);
    /// A null text is ignored.
    void setPlaceHolder(const char* text);
    const std::string& getPlaceHolder() const { return placeHolder_; }
    void setInputMode(InputMode inputMode);
    InputMode getInputMode() const { return editBoxInputMode_; }
    /// UTF-16 units.
    void setMaxLength(int maxLength);
    int getMaxLength() const { return maxLength_; }
    /// Applied only; nothing is kept.
    void setReturnType(KeyboardReturnType returnType);
    EditBoxImpl* getImpl() const { return editBoxImpl_; }

    // Node operations, each also handed to the implementation.

    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    void setAnchorPoint(const Vec2& anchorPoint) override;
    void setContentSize(const Size& size) override;
    void setVisible(bool visible) override;
    /// Follows the box with the field every 0.1 s while on the stage.
    void onEnter() override;
    /// Leaving the stage ends the editing.
    void onExit() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    using Node::visit;

    // Keyboard notices from the dispatcher (design points).

    /// When the keyboard will cover the box (with 4 points under it), asks for the view to
    /// move up by the overlap.
    void keyboardWillShow(IMEKeyboardNotificationInfo& info) override;
    void keyboardDidShow(IMEKeyboardNotificationInfo& info) override;
    /// Asks for the view to move back down by the last overlap.
    void keyboardWillHide(IMEKeyboardNotificationInfo& info) override;
    void keyboardDidHide(IMEKeyboardNotificationInfo& info) override;

protected:
    EditBox() = default;

    /// Resizes and centres the background after a change of the box's size.
    void adaptRenderers() override;

private:
    /// A tap's release on the box opens the keyboard.
    void touchDownAction(Ref* sender, TouchEventType type);
    void updatePosition(float deltaSeconds);

    EditBoxImpl* editBoxImpl_ = nullptr;  // owned
    EditBoxDelegate* delegate_ = nullptr;  // not owned
    InputMode editBoxInputMode_ = InputMode::SINGLE_LINE;
    Scale9Sprite* backgroundSprite_ = nullptr;  // a protected child
    std::string placeHolder_;
    std::string fontName_;
    int fontSize_ = -1;  // -1: no size yet
    Color4B colText_ = Color4B::WHITE;
    Color4B colPlaceHolder_ = Color4B::GRAY;
    int maxLength_ = 0;
    float adjustHeight_ = 0.0f;  // design points the keyboard last covered
};

} // namespace engine::ui
