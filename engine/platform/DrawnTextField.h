#pragma once
// DrawnTextField: a one-line text field drawn over the GL view: its text (or a grey
// placeholder) in a named font, vertically centred 5 points in from its edges, with the text an
// input method is still composing underlined after it, and a caret at the end while it holds
// the text input. As the first responder it takes typed text, Backspace and Return from the
// input-method dispatcher, and Escape ends its editing.
//
// What it does not do on Linux: no caret moves, selection, clipboard, correction or
// capitalisation (their settings are only kept); no background or border is drawn. Secure text
// shows one mark per character and is never logged.

#include "engine/foundation/Color.h"
#include "engine/foundation/IMEDelegate.h"
#include "engine/platform/PlatformSubview.h"
#include "engine/rendering/CustomCommand.h"
#include "engine/ui/NestedScissor.h"

#include <array>
#include <string>

namespace engine {

class DrawnTextField;
class EventListenerKeyboard;
class Label;
class Node;
class Sprite;

/// What the field asks and tells while it is edited, in the order the phone's text field does.
/// Ranges count UTF-16 units.
class DrawnTextFieldDelegate {
public:
    virtual ~DrawnTextFieldDelegate() = default;
    /// Asked before it takes the text input; false keeps it from editing.
    virtual bool textFieldShouldBeginEditing(DrawnTextField* field) = 0;
    /// Asked before an insertion or a deletion replaces `rangeLength` units at `rangeLocation`
    /// with `replacement`; false refuses the change whole.
    virtual bool textFieldShouldChangeCharacters(DrawnTextField* field, int rangeLocation, int rangeLength,
                                                 const std::string& replacement) = 0;
    /// After an accepted change.
    virtual void textFieldTextChanged(DrawnTextField* field) = 0;
    /// Return was typed; nothing is inserted.
    virtual void textFieldShouldReturn(DrawnTextField* field) = 0;
    /// Asked before it gives the text input up; false keeps it editing.
    virtual bool textFieldShouldEndEditing(DrawnTextField* field) = 0;
};

/// Sizes and the frame in view points. The delegate is not retained. Main thread only.
class DrawnTextField : public PlatformSubview, public IMEDelegate {
public:
    // The keyboard settings the phone's field keeps, by the phone's values.
    enum class KeyboardType { DEFAULT = 0, URL = 3, PHONE_PAD = 5, EMAIL_ADDRESS = 7, DECIMAL_PAD = 8 };
    enum class ReturnKeyType { DEFAULT = 0, GO = 1, SEARCH = 6, SEND = 7, DONE = 9 };
    enum class AutocorrectionType { DEFAULT = 0, NO = 1 };
    enum class AutocapitalizationType { NONE = 0, WORDS = 1, SENTENCES = 2, ALL_CHARACTERS = 3 };

    /// Empty, the system font at two thirds of the frame's height, white text, hidden.
    /// Autoreleased; null when it cannot be made.
    static DrawnTextField* create(const Rect& frame);
    /// Gives the text input up first, without asking the delegate.
    ~DrawnTextField() override;

    void setDelegate(DrawnTextFieldDelegate* delegate) { delegate_ = delegate; }

    // Content.

    const std::string& getText() const { return text_; }
    void setText(const std::string& text) { text_ = text; }
    const std::string& getPlaceholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder) { placeholder_ = placeholder; }

    // Look.

    /// A name the host's font lookup does not know draws in the system font; an empty name is
    /// the system font itself.
    void setFont(const std::string& name, float sizePoints);
    /// The font's name as the lookup is given it ("Helvetica" for the system font).
    const std::string& getFontName() const;
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    /// How far in from each edge the text sits; 5 design points' worth by default.
    void setTextInset(float points) { inset_ = points; }
    void setSecureTextEntry(bool secure) { secure_ = secure; }
    bool isSecureTextEntry() const { return secure_; }

    // Settings kept for the keyboard the phone would show.

    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    KeyboardType getKeyboardType() const { return keyboardType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    ReturnKeyType getReturnKeyType() const { return returnKeyType_; }
    void setAutocorrectionType(AutocorrectionType type) { autocorrectionType_ = type; }
    AutocorrectionType getAutocorrectionType() const { return autocorrectionType_; }
    void setAutocapitalizationType(AutocapitalizationType type) { autocapitalizationType_ = type; }
    AutocapitalizationType getAutocapitalizationType() const { return autocapitalizationType_; }

    // Responding.

    /// Takes the text input: another field holding it gives it up first, then this field's
    /// delegate must agree; then the input-method dispatcher sends it text, the GL view opens
    /// the text input and Escape ends the editing. True when it holds the input.
    bool becomeFirstResponder();
    /// Gives the text input up when the delegate agrees (or there is none). True when it did.
    bool resignFirstResponder() override;
    bool isFirstResponder() const override { return firstResponder_; }
    /// The field holding the text input, or null.
    static DrawnTextField* getFirstResponder() { return firstResponderField_; }

    // From the input-method dispatcher.

    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    /// "\n" is the return key; any other text is one change, refused or taken whole.
    void insertText(const char* text, size_t length) override;
    /// Removes the last character (a pair of UTF-16 surrogates as one).
    void deleteBackward() override;
    const std::string& getContentText() override { return text_; }

    // Drawing, from the view's subview list.

    void draw(Renderer* renderer, const Mat4& viewToWorld, const Rect& frameFromBottom) override;

private:
    DrawnTextField() = default;
    bool init(const Rect& frame);

    /// Stops the text input, the dispatcher's text and the Escape key, asking no one.
    void giveUpTextInput();
    void listenForEscape();
    void stopListeningForEscape();
    /// The text as drawn: marks for secure text.
    std::string shownText() const;
    /// What an input method is composing on the field's view, or "".
    std::string composingText() const;
    void layOut(const Rect& frameFromBottom);

    static DrawnTextField* firstResponderField_;  // not retained

    DrawnTextFieldDelegate* delegate_ = nullptr;
    std::string text_;
    std::string placeholder_;
    float fontSize_ = 0.0f;
    Color4B textColor_ = Color4B::WHITE;
    float inset_ = 0.0f;
    bool secure_ = false;
    KeyboardType keyboardType_ = KeyboardType::DEFAULT;
    ReturnKeyType returnKeyType_ = ReturnKeyType::DEFAULT;
    AutocorrectionType autocorrectionType_ = AutocorrectionType::DEFAULT;
    AutocapitalizationType autocapitalizationType_ = AutocapitalizationType::SENTENCES;
    bool firstResponder_ = false;
    bool ending_ = false;  // inside resignFirstResponder
    bool escapeDown_ = false;
    EventListenerKeyboard* escapeListener_ = nullptr;  // retained while registered

    // The drawing, built at init and laid out at every draw; `parts_` retains the four.
    std::array<Node*, 4> parts_{};
    Label* textLabel_ = nullptr;
    Label* composingLabel_ = nullptr;
    Sprite* underline_ = nullptr;
    Sprite* caret_ = nullptr;
    Rect clipRect_;  // design points
    CustomCommand beginClipCommand_;
    CustomCommand endClipCommand_;
    ui::NestedScissor scissor_;
};

} // namespace engine
