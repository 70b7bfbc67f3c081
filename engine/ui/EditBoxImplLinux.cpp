/*
 * Implements the edit box's platform side with a drawn text field and two labels on the box. Sizes
 * cross between the box's design points and the field's view points through the GL view's scale
 * and the EAGL view's content scale, each falling back to 1 without a director or view.
 * openKeyboard hides the labels and shows the field. The field's callbacks then set editState_,
 * check the maximum length and report changes; on ending they hide the field and bring back the
 * text or placeholder label. Keyboard moves reach the view only while this field edits, or when
 * they go back down.
 */
#include "engine/ui/EditBoxImplLinux.h"

#include "engine/foundation/AffineTransform.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/StringUtils.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBoxDelegate.h"

#include <cmath>

namespace engine::ui {

namespace {
// The labels sit this many design points in from the box's left edge, and the inactive text
// wraps this many points short of its width.
constexpr float kLabelInset = 5.0f;
constexpr float kWrapMargin = 10.0f;
constexpr const char* kSecureMark = "\xE2\x97\x8F";              // U+25CF BLACK CIRCLE
constexpr const char* kObjectReplacement = "\xEF\xBF\xBC";       // U+FFFC

// Null when no director has been made yet, so these helpers never create one.
GLView* glView() {
    Director* director = Director::getInstanceIfCreated();
    return director != nullptr ? director->getOpenGLView() : nullptr;
}

float scaleX() {
    const GLView* view = glView();
    return view != nullptr ? view->getScaleX() : 1.0f;
}

float scaleY() {
    const GLView* view = glView();
    return view != nullptr ? view->getScaleY() : 1.0f;
}

float contentScale() {
    const GLView* view = glView();
    return view != nullptr && view->getEAGLView() != nullptr ? view->getEAGLView()->getContentScaleFactor() : 1.0f;
}

// Counts UTF-16 code units, the unit of the maximum length: a character above U+FFFF counts as 2.
int utf16Length(const std::string& utf8) {
    std::u16string units;
    StringUtils::UTF8ToUTF16(utf8, units);
    return static_cast<int>(units.size());
}

// ANY and SINGLE_LINE fall to the default keyboard; NUMERIC and DECIMAL share the decimal pad.
DrawnTextField::KeyboardType keyboardFor(EditBox::InputMode mode) {
    switch (mode) {
    case EditBox::InputMode::EMAIL_ADDRESS:
        return DrawnTextField::KeyboardType::EMAIL_ADDRESS;
    case EditBox::InputMode::NUMERIC:
    case EditBox::InputMode::DECIMAL:
        return DrawnTextField::KeyboardType::DECIMAL_PAD;
    case EditBox::InputMode::PHONE_NUMBER:
        return DrawnTextField::KeyboardType::PHONE_PAD;
    case EditBox::InputMode::URL:
        return DrawnTextField::KeyboardType::URL;
    default:
        return DrawnTextField::KeyboardType::DEFAULT;
    }
}

DrawnTextField::ReturnKeyType returnKeyFor(EditBox::KeyboardReturnType type) {
    switch (type) {
    case EditBox::KeyboardReturnType::DONE:
        return DrawnTextField::ReturnKeyType::DONE;
    case EditBox::KeyboardReturnType::SEND:
        return DrawnTextField::ReturnKeyType::SEND;
    case EditBox::KeyboardReturnType::SEARCH:
        return DrawnTextField::ReturnKeyType::SEARCH;
    case EditBox::KeyboardReturnType::GO:
        return DrawnTextField::ReturnKeyType::GO;
    default:
        return DrawnTextField::ReturnKeyType::DEFAULT;
    }
}
} // namespace

EditBoxImplLinux::~EditBoxImplLinux() {
    if (Director* director = Director::getInstanceIfCreated()) {
        // Cancels a pending replayKeyboardMove scheduled with this object as target, so its lambda
        // cannot run on a deleted object.
        director->getScheduler()->unscheduleUpdate(this);
    }
    if (textField_ != nullptr) {
        // The box is going: its field ends without a word to the box or its delegate.
        textField_->setDelegate(nullptr);
        textField_->resignFirstResponder();
        textField_->removeFromSuperview();
        // Matches the retain taken in initWithSize.
        textField_->release();
    }
}

EAGLView* EditBoxImplLinux::eaglView() {
    const GLView* view = glView();
    return view != nullptr ? view->getEAGLView() : nullptr;
}

bool EditBoxImplLinux::initWithSize(const Size& size) {
    const float k = contentScale();
    // The frame is in view points: a 200 by 40 box with both scales 1.5 and content scale 2 gives
    // 150 by 30; the origin is set later by adjustTextFieldPosition.
    textField_ = DrawnTextField::create(Rect(0, 0, size.width * scaleX() / k, size.height * scaleY() / k));
    if (textField_ == nullptr) {
        return false;
    }
    textField_->retain();
    textField_->setDelegate(this);

    // The field's default font name is used for both labels, so text and placeholder start in the
    // field's font.
    const std::string fontName = textField_->getFontName();
    label_ = Label::create();
    labelPlaceHolder_ = Label::create();
    if (label_ == nullptr || labelPlaceHolder_ == nullptr) {
        // A failure here leaves the retained field in place; the destructor still releases it.
        return false;
    }
    label_->setAnchorPoint(Vec2(0.0f, 0.5f));
    label_->setTextColor(Color4B::WHITE);
    // The text label starts hidden and the placeholder shown, since a new field has no text.
    label_->setVisible(false);
    editBox_->addChild(label_, kLabelZOrder);
    labelPlaceHolder_->setAnchorPoint(Vec2(0.0f, 0.5f));
    labelPlaceHolder_->setTextColor(Color4B::GRAY);
    editBox_->addChild(labelPlaceHolder_, kLabelZOrder);
    // Two thirds of the box's height, truncated: a height of 40 gives 26.
    const int fontSize = static_cast<int>(size.height * 2 / 3);
    // Called only after the labels exist, because setFont writes to label_.
    setFont(fontName.c_str(), fontSize);
    setPlaceholderFont(fontName.c_str(), fontSize);
    setContentSize(size);
    return true;
}

// Settings.

void EditBoxImplLinux::setFont(const char* fontName, int fontSize) {
    const std::string name = fontName != nullptr ? fontName : "";
    // The field's size is converted like its frame: 20 with scaleX 1.5 and content scale 2 gives
    // 15; the label keeps the design size 20.
    textField_->setFont(name, fontSize * scaleX() / contentScale());
    label_->setSystemFontName(name);
    label_->setSystemFontSize(static_cast<float>(fontSize));
}

void EditBoxImplLinux::setFontColor(const Color4B& color) {
    textField_->setTextColor(color);
    label_->setTextColor(color);
}

void EditBoxImplLinux::setPlaceholderFont(const char* fontName, int fontSize) {
    labelPlaceHolder_->setSystemFontName(fontName != nullptr ? fontName : "");
    labelPlaceHolder_->setSystemFontSize(static_cast<float>(fontSize));
}

void EditBoxImplLinux::setPlaceholderFontColor(const Color4B& color) {
    labelPlaceHolder_->setTextColor(color);
}

void EditBoxImplLinux::setInputMode(EditBox::InputMode inputMode) {
    textField_->setKeyboardType(keyboardFor(inputMode));
}

void EditBoxImplLinux::setInputFlag(EditBox::InputFlag inputFlag) {
    // Each flag sets one property and none resets another, so flags add up across calls.
    switch (inputFlag) {
    case EditBox::InputFlag::PASSWORD:
        textField_->setSecureTextEntry(true);
        break;
    case EditBox::InputFlag::SENSITIVE:
        textField_->setAutocorrectionType(DrawnTextField::AutocorrectionType::NO);
        break;
    case EditBox::InputFlag::INITIAL_CAPS_WORD:
        textField_->setAutocapitalizationType(DrawnTextField::AutocapitalizationType::WORDS);
        break;
    case EditBox::InputFlag::INITIAL_CAPS_SENTENCE:
        textField_->setAutocapitalizationType(DrawnTextField::AutocapitalizationType::SENTENCES);
        break;
    case EditBox::InputFlag::INITIAL_CAPS_ALL_CHARACTERS:
        textField_->setAutocapitalizationType(DrawnTextField::AutocapitalizationType::ALL_CHARACTERS);
        break;
    }
}

void EditBoxImplLinux::setReturnType(EditBox::KeyboardReturnType returnType) {
    textField_->setReturnKeyType(returnKeyFor(returnType));
}

void EditBoxImplLinux::setText(const char* text) {
    const std::string newText = text != nullptr ? text : "";
    // The field is written only when the text differs; the labels are refreshed either way.
    if (newText != textField_->getText()) {
        textField_->setText(newText);
    }
    refreshInactiveText();
}

const char* EditBoxImplLinux::getText() {
    // Copied into text_ so the returned pointer stays valid after this call, until the next one.
    text_ = textField_->getText();
    for (std::size_t found = text_.find(kObjectReplacement); found != std::string::npos;
         found = text_.find(kObjectReplacement, found)) {
        // Erases the mark's 3 UTF-8 bytes; the search resumes at the same index, where the
        // following bytes now start, so adjacent marks are all removed.
        text_.erase(found, 3);
    }
    return text_.c_str();
}

void EditBoxImplLinux::setPlaceHolder(const char* text) {
    textField_->setPlaceholder(text);
    labelPlaceHolder_->setString(text);
}

// Keyboard and editing.

void EditBoxImplLinux::doAnimationWhenKeyboardMove(float durationSeconds, float distance) {
    EAGLView* view = eaglView();
    // Every box hears the keyboard notices, so an upward move is passed only by the box whose
    // field edits; a negative distance always passes.
    if (view != nullptr && (editState_ || distance < 0.0f)) {
        view->doAnimationWhenKeyboardMoveWithDuration(durationSeconds, distance);
    }
}

void EditBoxImplLinux::openKeyboard() {
    // Both labels are hidden so only the field shows over the box while editing.
    label_->setVisible(false);
    labelPlaceHolder_->setVisible(false);
    textField_->setHidden(false);
    if (EAGLView* view = eaglView()) {
        // Without a view the field is not attached but is still asked to take focus.
        view->addSubview(textField_);
    }
    textField_->becomeFirstResponder();
}

void EditBoxImplLinux::closeKeyboard() {
    textField_->resignFirstResponder();
    textField_->removeFromSuperview();
}

bool EditBoxImplLinux::textFieldShouldBeginEditing(DrawnTextField* /*field*/) {
    // Marks this box as the editing one for doAnimationWhenKeyboardMove and isEditing.
    editState_ = true;
    const EAGLView* view = eaglView();
    if (view != nullptr && view->isKeyboardShown()) {
        // The keyboard is up for another box: its move is run again for this one next frame.
        Director::getInstance()->getScheduler()->schedulePerFrame(
            [this](float deltaSeconds) { replayKeyboardMove(deltaSeconds); }, this, 0, false);
    }
    if (delegate_ != nullptr) {
        delegate_->editBoxEditingDidBegin(editBox_);
    }
    return true;
}

void EditBoxImplLinux::replayKeyboardMove(float /*deltaSeconds*/) {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    if (EAGLView* view = eaglView()) {
        view->doAnimationWhenAnotherEditBeClicked();
    }
}

bool EditBoxImplLinux::textFieldShouldChangeCharacters(DrawnTextField* field, int /*rangeLocation*/,
                                                        int rangeLength, const std::string& replacement) {
    // A negative limit accepts every change; a limit of 0 refuses any change that lengthens the
    // text.
    if (maxLength_ < 0) {
        return true;
    }
    const int currentLength = utf16Length(field->getText());
    // Example: limit 5, text of 4 units, inserting 2 units gives 6, over both the limit and the
    // current length, so it is refused; a text of 8 units under a limit of 5 losing one unit gives
    // 7, allowed since it is not longer.
    const int newLength = currentLength - rangeLength + utf16Length(replacement);
    // A text already over a lowered limit can still be shortened.
    return newLength <= maxLength_ || newLength <= currentLength;
}

void EditBoxImplLinux::textFieldTextChanged(DrawnTextField* /*field*/) {
    if (delegate_ != nullptr) {
        // The delegate gets the text through getText, so U+FFFC characters are already removed.
        delegate_->editBoxTextChanged(editBox_, getText());
    }
}

void EditBoxImplLinux::textFieldShouldReturn(DrawnTextField* field) {
    // Only this object's own field is resigned on return.
    if (field == textField_) {
        field->resignFirstResponder();
    }
}

bool EditBoxImplLinux::textFieldShouldEndEditing(DrawnTextField* /*field*/) {
    // Cleared before the delegate calls, so a keyboard move started from them is passed only when
    // it goes down.
    editState_ = false;
    refreshInactiveText();
    // The delegate hears the end and then return before the labels come back; returning true lets
    // every end of editing go through.
    if (delegate_ != nullptr) {
        delegate_->editBoxEditingDidEnd(editBox_);
        delegate_->editBoxReturn(editBox_);
    }
    onEndEditing();
    return true;
}

// Placement and the inactive labels.

void EditBoxImplLinux::setContentSize(const Size& size) {
    // Labels sit 5 points in from the left at half height; with their 0, 0.5 anchor they are
    // vertically centred.
    label_->setPosition(Vec2(kLabelInset, size.height / 2));
    labelPlaceHolder_->setPosition(Vec2(kLabelInset, size.height / 2));
    const float k = contentScale();
    Rect frame = textField_->getFrame();
    // Only the size is converted; the frame keeps its origin, which adjustTextFieldPosition sets.
    frame.size = Size(size.width * scaleX() / k, size.height * scaleY() / k);
    textField_->setFrame(frame);
}

void EditBoxImplLinux::updatePosition(float /*deltaSeconds*/) {
    // A failed initWithSize can leave the field null.
    if (textField_ != nullptr) {
        adjustTextFieldPosition();
    }
}

void EditBoxImplLinux::adjustTextFieldPosition() {
    const GLView* view = glView();
    const EAGLView* eagl = eaglView();
    if (view == nullptr || eagl == nullptr) {
        return;
    }
    const Size& boxSize = editBox_->getContentSize();
    const Rect box = rectApplyAffineTransform(Rect(0, 0, boxSize.width, boxSize.height),
                                              editBox_->getNodeToWorldAffineTransform());
    // The box's top-left corner in surface pixels, then in view points from the view's top.
    const Vec2 topLeft(box.origin.x, box.origin.y + box.size.height);
    // Example: a box at world (100, 50) of size 200 by 40 has its top-left at (100, 90); with
    // scales 1.5 and a viewport origin at (0, 0) that is pixel (150, 135).
    const Vec2 pixels(topLeft.x * view->getScaleX() + view->getViewPortRect().origin.x,
                      topLeft.y * view->getScaleY() + view->getViewPortRect().origin.y);
    const float k = eagl->getContentScaleFactor();
    const float viewHeightPixels = std::trunc(std::trunc(eagl->getBounds().size.height) * k);
    Rect frame = textField_->getFrame();
    // Pixels count up from the bottom and view points down from the top: with view bounds 400
    // points high and content scale 2 the view is 800 pixels, so the origin becomes (75, (800 -
    // 135) / 2 = 332.5).
    frame.origin = Vec2(pixels.x / k, (viewHeightPixels - pixels.y) / k);
    textField_->setFrame(frame);
}

void EditBoxImplLinux::onEnter() {
    // On entering the stage the field is laid over the box and the inactive label gets the current
    // text.
    adjustTextFieldPosition();
    if (const char* text = getText()) {
        setInactiveText(text);
    }
}

void EditBoxImplLinux::setInactiveText(const char* text) {
    if (textField_->isSecureTextEntry()) {
        // One mark per byte of the UTF-8 text, as the phone's version always did.
        std::string marks;
        for (const char* byte = text; *byte != '\0'; ++byte) {
            marks += kSecureMark;
        }
        label_->setString(marks);
    } else {
        label_->setString(getText());
    }
    // A label wider than the box less 10 points gets that width, keeping its height: a 200-point
    // box limits it to 190.
    const float widthLimit = editBox_->getContentSize().width - kWrapMargin;
    if (label_->getContentSize().width > widthLimit) {
        label_->setDimensions(widthLimit, label_->getContentSize().height);
    }
}

void EditBoxImplLinux::refreshInactiveText() {
    // Does nothing while the field is shown, so during editing the labels stay hidden.
    if (!textField_->isHidden()) {
        return;
    }
    setInactiveText(getText());
    // The label shows when the field has text, otherwise the placeholder shows.
    const bool empty = textField_->getText().empty();
    label_->setVisible(!empty);
    labelPlaceHolder_->setVisible(empty);
}

void EditBoxImplLinux::onEndEditing() {
    // The field is hidden first, so refreshInactiveText below no longer returns early and fills
    // the label with the final text.
    textField_->setHidden(true);
    if (!textField_->getText().empty()) {
        label_->setVisible(true);
        labelPlaceHolder_->setVisible(false);
        refreshInactiveText();
    } else {
        // An empty text keeps the label hidden and the placeholder shown.
        label_->setVisible(false);
        labelPlaceHolder_->setVisible(true);
    }
}

} // namespace engine::ui
