/*
 * Draws an editable text field out of engine nodes: a label for the text or its placeholder, a
 * label for the input method's marked text with an underline sprite beneath it, and a caret
 * sprite. At most one field holds the input, tracked in a static pointer. Becoming that field
 * resigns the previous one, attaches to the IME, shows the keyboard and adds a back-key listener
 * that resigns. Typed text and deletions pass the delegate, which may refuse them. Each draw lays
 * the parts out in the given frame and visits them between two custom commands that open and close
 * a scissor over the field.
 */
#include "engine/platform/DrawnTextField.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerKeyboard.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/StringUtils.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/GLView.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <climits>
#include <new>

namespace engine {

namespace {
// Just after the platform overlay's own listener, so that an alert over the field keeps the key.
constexpr int kEscapePriority = INT_MIN + 1;
// The field's text sits this many design points in from its edges.
constexpr float kTextInsetDesignPoints = 5.0f;
// Widths of the caret and of the composing underline, view points.
constexpr float kCaretWidth = 2.0f;
constexpr float kUnderlineHeight = 1.0f;
constexpr const char* kSecureMark = "\xE2\x97\x8F";  // U+25CF BLACK CIRCLE

GLView* glView() {
    Director* director = Director::getInstanceIfCreated();
    return director != nullptr ? director->getOpenGLView() : nullptr;
}

/// The byte where the last UTF-8 character starts.
std::size_t lastCharacterStart(const std::string& text) {
    // Needs a non-empty text; `deleteBackward` checks this. For "aé" (bytes 61 C3 A9) it steps
    // back from A9, a continuation byte, to C3 and returns 1.
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    return start;
}

// The delegate's ranges count UTF-16 units, so a character outside the BMP counts 2.
int utf16Length(const std::string& utf8) {
    std::u16string utf16;
    StringUtils::UTF8ToUTF16(utf8, utf16);
    return static_cast<int>(utf16.size());
}

Sprite* solidSprite() {
    Sprite* sprite = Sprite::create();
    if (sprite != nullptr) {
        sprite->setAnchorPoint(Vec2::ZERO);
    }
    return sprite;
}
} // namespace

DrawnTextField* DrawnTextField::firstResponderField_ = nullptr;

DrawnTextField* DrawnTextField::create(const Rect& frame) {
    // On success the field is autoreleased, so the caller must retain it to keep it. On failure it
    // is released, and its destructor frees whatever parts were made.
    auto* field = new (std::nothrow) DrawnTextField();
    if (field == nullptr) {
        return nullptr;
    }
    if (!field->init(frame)) {
        field->release();
        return nullptr;
    }
    field->autorelease();
    return field;
}

bool DrawnTextField::init(const Rect& frame) {
    textLabel_ = Label::create();
    composingLabel_ = Label::create();
    underline_ = solidSprite();
    caret_ = solidSprite();
    parts_ = {textLabel_, composingLabel_, underline_, caret_};
    // Every part that was made is retained before the null check, so the destructor, which
    // releases each non-null part, stays balanced even when `init` fails.
    for (Node* part : parts_) {
        if (part != nullptr) {
            part->retain();
        }
    }
    if (textLabel_ == nullptr || composingLabel_ == nullptr || underline_ == nullptr || caret_ == nullptr) {
        return false;
    }
    textLabel_->setAnchorPoint(Vec2(0.0f, 0.5f));
    composingLabel_->setAnchorPoint(Vec2(0.0f, 0.5f));
    setFrame(frame);
    setHidden(true);
    // The font is two thirds of the frame's height: a frame 30 high gets a 20-point font.
    setFont("", frame.size.height * 2 / 3);
    const GLView* view = glView();
    const float scaleX = view != nullptr ? view->getScaleX() : 1.0f;
    const float contentScale = view != nullptr ? view->getContentScaleFactor() : 1.0f;
    // For example, scaleX 2 with content scale 2 gives an inset of 5, and scaleX 1.5 with content
    // scale 1 gives 7.5.
    inset_ = scaleX * kTextInsetDesignPoints / contentScale;
    return true;
}

DrawnTextField::~DrawnTextField() {
    // The responder state is dropped here too, so that the static pointer never outlives the
    // field.
    if (firstResponder_) {
        giveUpTextInput();
    }
    for (Node* part : parts_) {
        if (part != nullptr) {
            part->release();
        }
    }
}

// Look.

void DrawnTextField::setFont(const std::string& name, float sizePoints) {
    // The label keeps its own default for the system font.
    if (!name.empty()) {
        textLabel_->setSystemFontName(name);
        composingLabel_->setSystemFontName(name);
    }
    fontSize_ = sizePoints;
    textLabel_->setSystemFontSize(sizePoints);
    composingLabel_->setSystemFontSize(sizePoints);
}

const std::string& DrawnTextField::getFontName() const {
    return textLabel_->getSystemFontName();
}

// Responding.

bool DrawnTextField::becomeFirstResponder() {
    // A field that already holds the input succeeds without asking the delegate again.
    if (firstResponder_) {
        return true;
    }
    // If the current field's delegate refuses to end editing, this field does not take over.
    if (firstResponderField_ != nullptr && !firstResponderField_->resignFirstResponder()) {
        return false;
    }
    if (delegate_ != nullptr && !delegate_->textFieldShouldBeginEditing(this)) {
        return false;
    }
    firstResponder_ = true;
    firstResponderField_ = this;
    attachWithIME();
    listenForEscape();
    if (GLView* view = glView()) {
        view->setIMEKeyboardState(true);
    }
    return true;
}

bool DrawnTextField::resignFirstResponder() {
    // `ending_` makes a resign started from inside the delegate's own `textFieldShouldEndEditing`
    // return false instead of recursing.
    if (!firstResponder_ || ending_) {
        return false;
    }
    // The delegate may end what owns this field; the field stays until the end of the call.
    retain();
    ending_ = true;
    const bool agreed = delegate_ == nullptr || delegate_->textFieldShouldEndEditing(this);
    ending_ = false;
    // Checked again after the delegate returns, so the input is given up only if the field still
    // holds it.
    if (agreed && firstResponder_) {
        giveUpTextInput();
    }
    release();
    return agreed;
}

void DrawnTextField::giveUpTextInput() {
    firstResponder_ = false;
    firstResponderField_ = nullptr;
    detachWithIME();
    stopListeningForEscape();
    if (GLView* view = glView()) {
        view->setIMEKeyboardState(false);
    }
}

void DrawnTextField::listenForEscape() {
    Director* director = Director::getInstanceIfCreated();
    // A second call while a listener exists adds nothing.
    if (director == nullptr || escapeListener_ != nullptr) {
        return;
    }
    EventListenerKeyboard* listener = EventListenerKeyboard::create();
    if (listener == nullptr) {
        return;
    }
    // Escape is the back key; while the field edits, it ends the editing and the game never
    // hears it, neither going down nor coming up.
    escapeDown_ = false;
    listener->onKeyPressed = [this](EventKeyboard::KeyCode key, Event* event) {
        if (key == EventKeyboard::KeyCode::KEY_BACK) {
            escapeDown_ = true;
            event->stopPropagation();
        }
    };
    listener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) {
        if (key != EventKeyboard::KeyCode::KEY_BACK || !escapeDown_) {
            return;
        }
        event->stopPropagation();
        resignFirstResponder();
    };
    // Attached to no node and given a fixed priority, the listener runs regardless of the scene
    // graph.
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(kEscapePriority);
    listener->setRegistered(true);
    listener->setPaused(false);
    director->getEventDispatcher()->addEventListener(listener);
    // Retained so the pointer stays valid until `stopListeningForEscape` removes and releases it.
    listener->retain();
    escapeListener_ = listener;
}

void DrawnTextField::stopListeningForEscape() {
    if (escapeListener_ == nullptr) {
        return;
    }
    // Without a director there is no dispatcher to remove from, but the retain is still released.
    if (Director* director = Director::getInstanceIfCreated()) {
        director->getEventDispatcher()->removeEventListener(escapeListener_);
    }
    escapeListener_->release();
    escapeListener_ = nullptr;
}

// Typed text.

void DrawnTextField::insertText(const char* text, size_t length) {
    const std::string inserted(text, length);
    // Only a lone newline goes to the delegate as a return; it is never added to the text, while
    // "a\n" is inserted as is.
    if (inserted == "\n") {
        if (delegate_ != nullptr) {
            delegate_->textFieldShouldReturn(this);
        }
        return;
    }
    std::u16string units;
    // The conversion only checks that the bytes are UTF-8; the units are not used.
    if (!StringUtils::UTF8ToUTF16(inserted, units)) {
        logError("DrawnTextField: dropped %zu bytes of typed text that are not UTF-8", length);
        return;
    }
    if (delegate_ != nullptr &&
        !delegate_->textFieldShouldChangeCharacters(this, utf16Length(text_), 0, inserted)) {
        return;
    }
    text_ += inserted;
    if (delegate_ != nullptr) {
        delegate_->textFieldTextChanged(this);
    }
}

void DrawnTextField::deleteBackward() {
    if (text_.empty()) {
        return;
    }
    const std::size_t start = lastCharacterStart(text_);
    // For "ab😀", start is 2 and 2 units are removed, so the delegate sees location 2, length 2 and
    // an empty replacement.
    const int removedUnits = utf16Length(text_.substr(start));
    if (delegate_ != nullptr &&
        !delegate_->textFieldShouldChangeCharacters(this, utf16Length(text_) - removedUnits, removedUnits, "")) {
        return;
    }
    text_.erase(start);
    if (delegate_ != nullptr) {
        delegate_->textFieldTextChanged(this);
    }
}

// Drawing.

std::string DrawnTextField::shownText() const {
    if (!secure_) {
        return text_;
    }
    std::string marks;
    // One mark for each byte that starts a character: "é" takes two bytes but gets one mark.
    for (unsigned char byte : text_) {
        if ((byte & 0xC0) != 0x80) {
            marks += kSecureMark;
        }
    }
    return marks;
}

std::string DrawnTextField::composingText() const {
    const EAGLView* view = getSuperview();
    // Marked text shows only while this field holds the input and sits in an EAGL view that has
    // some.
    return firstResponder_ && view != nullptr && view->hasMarkedText() ? view->markedText() : std::string();
}

void DrawnTextField::layOut(const Rect& frameFromBottom) {
    const Rect inner(frameFromBottom.origin.x + inset_, frameFromBottom.origin.y + inset_,
                     std::max(frameFromBottom.size.width - 2 * inset_, 0.0f),
                     std::max(frameFromBottom.size.height - 2 * inset_, 0.0f));
    const std::string composing = composingText();
    // The gray placeholder shows only when there is neither text nor marked text.
    const bool showPlaceholder = text_.empty() && composing.empty();
    textLabel_->setString(showPlaceholder ? placeholder_ : shownText());
    textLabel_->setTextColor(showPlaceholder ? Color4B::GRAY : textColor_);
    composingLabel_->setString(composing);
    composingLabel_->setTextColor(textColor_);

    const float textWidth = showPlaceholder ? 0.0f : textLabel_->getContentSize().width;
    const float composingWidth = composing.empty() ? 0.0f : composingLabel_->getContentSize().width;
    // A text wider than the field slides left, so that its end, where the caret is, shows.
    const float left = inner.origin.x + std::min(0.0f, inner.size.width - textWidth - composingWidth - kCaretWidth);
    const float middle = inner.getMidY();
    textLabel_->setPosition(Vec2(left, middle));
    composingLabel_->setPosition(Vec2(left + textWidth, middle));
    composingLabel_->setVisible(!composing.empty());

    underline_->setVisible(!composing.empty());
    underline_->setColor(Color3B(textColor_.r, textColor_.g, textColor_.b));
    underline_->setTextureRect(Rect(0, 0, composingWidth, kUnderlineHeight));
    // The underline and the caret both start half a font size below the middle, and the caret is a
    // font size tall, so it spans the line.
    underline_->setPosition(Vec2(left + textWidth, middle - fontSize_ / 2));

    caret_->setVisible(firstResponder_);
    caret_->setColor(Color3B(textColor_.r, textColor_.g, textColor_.b));
    caret_->setTextureRect(Rect(0, 0, kCaretWidth, fontSize_));
    caret_->setPosition(Vec2(left + textWidth + composingWidth, middle - fontSize_ / 2));
}

void DrawnTextField::draw(Renderer* renderer, const Mat4& viewToWorld, const Rect& frameFromBottom) {
    layOut(frameFromBottom);
    // The scissor is set in design points: the field's frame taken through the view's mapping.
    clipRect_ = Rect(frameFromBottom.origin.x * viewToWorld.m[0] + viewToWorld.m[12],
                     frameFromBottom.origin.y * viewToWorld.m[5] + viewToWorld.m[13],
                     frameFromBottom.size.width * viewToWorld.m[0], frameFromBottom.size.height * viewToWorld.m[5]);
    beginClipCommand_.init(0.0f);
    // The lambdas run when the renderer executes its commands, after `draw` has returned. That is
    // why the commands and `clipRect_` are members and not locals.
    beginClipCommand_.func = [this] { scissor_.begin(glView(), clipRect_, ui::NestedScissor::WhenApart::DrawNothing); };
    renderer->addCommand(&beginClipCommand_);
    // Visited between the two commands, so every part's drawing falls inside the scissor.
    for (Node* part : parts_) {
        // The transform-dirty flag makes each part recompute its transform, since `layOut` has
        // just moved it.
        part->visit(renderer, viewToWorld, Node::FLAGS_TRANSFORM_DIRTY);
    }
    endClipCommand_.init(0.0f);
    endClipCommand_.func = [this] { scissor_.end(glView()); };
    renderer->addCommand(&endClipCommand_);
}

} // namespace engine
