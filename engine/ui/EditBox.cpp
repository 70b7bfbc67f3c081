/*
 * Builds an edit box on a background sprite and keeps it and its platform implementation in step.
 * Every setter and node operation first updates the box's own state, then forwards the value to
 * the implementation when one exists, so a box whose implementation could not be made still works
 * as a plain widget. Init makes the implementation before the box's size and position are set, so
 * those first calls already reach it. Touches open the keyboard, a 0.1-second schedule keeps the
 * field following the box, and keyboard notices become view moves measured in world coordinates.
 */
#include "engine/ui/EditBox.h"

#include "engine/foundation/AffineTransform.h"
#include "engine/ui/EditBoxImpl.h"
#include "engine/ui/Scale9Sprite.h"

#include <new>

namespace engine::ui {

namespace {
// How often the field follows the box on the stage.
constexpr float kPositionUpdateSeconds = 0.1f;
// Room kept between the box's bottom and the keyboard.
constexpr float kKeyboardMargin = 4.0f;
} // namespace

// Allocation failure and a failed init both give null; a box that fails init is deleted outright,
// since it has not been autoreleased yet.
EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new (std::nothrow) EditBox();
    if (box == nullptr) {
        return nullptr;
    }
    if (!box->initWithSizeAndBackgroundSprite(size, background)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

EditBox::~EditBox() {
    // Ending the field's editing posts keyboard notices, which this box still hears: by then it
    // has no implementation to hand them to.
    EditBoxImpl* impl = editBoxImpl_;
    editBoxImpl_ = nullptr;
    delete impl;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
    // A null background fails before the widget initialises, so create returns null for it.
    if (background == nullptr || !Widget::init()) {
        return false;
    }
    // Made before setContentSize and setPosition below, so those overrides already forward the
    // first size and position to the implementation.
    editBoxImpl_ = createEditBoxImpl(this);
    // createEditBoxImpl gives null only when out of memory; that case and a failed field both
    // leave editBoxImpl_ null, and every forwarder below then skips the implementation.
    if (editBoxImpl_ != nullptr && !editBoxImpl_->initWithSize(size)) {
        // Without its field the implementation cannot work: the box goes on without one.
        delete editBoxImpl_;
        editBoxImpl_ = nullptr;
    }
    if (editBoxImpl_ != nullptr) {
        // The field starts with the default keyboard; the box itself reports SINGLE_LINE.
        editBoxImpl_->setInputMode(InputMode::ANY);
    }
    backgroundSprite_ = background;
    // Set before the background is placed, because the background's centre is read from the
    // content size.
    setContentSize(size);
    setPosition(Vec2::ZERO);
    background->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
    background->setContentSize(size);
    // The background becomes a protected child; backgroundSprite_ only points at it for
    // adaptRenderers.
    addProtectedChild(background);
    setTouchEnabled(true);
    // The listener captures this and only passes the touch type on to touchDownAction.
    addTouchEventListener([this](Ref* sender, TouchEventType type) { touchDownAction(sender, type); });
    return true;
}

std::string EditBox::getDescription() const {
    return "EditBox";
}

// Settings.

void EditBox::setDelegate(EditBoxDelegate* delegate) {
    delegate_ = delegate;
    if (editBoxImpl_ != nullptr) {
        editBoxImpl_->setDelegate(delegate);
    }
}

const char* EditBox::getText() const {
    const char* text = editBoxImpl_ != nullptr ? editBoxImpl_->getText() : nullptr;
    // No implementation, or a null text from it, gives an empty string, so callers never get null.
    return text != nullptr ? text : "";
}

void EditBox::setFontName(const char* fontName) {
    fontName_ = fontName != nullptr ? fontName : "";
    // The font is applied only once both parts are known: setFontSize(20) with no name yet is only
    // kept, and a later setFontName with a non-empty name applies that name at 20.
    if (editBoxImpl_ != nullptr && fontSize_ != -1) {
        editBoxImpl_->setFont(fontName_.c_str(), fontSize_);
    }
}

void EditBox::setFontSize(int fontSize) {
    fontSize_ = fontSize;
    // Mirror of setFontName: a size is applied only when a non-empty name is already kept.
    if (editBoxImpl_ != nullptr && !fontName_.empty()) {
        editBoxImpl_->setFont(fontName_.c_str(), fontSize_);
    }
}

void EditBox::setFontColor(const Color3B& color) {
    // Alpha is always 255, so the kept colour is opaque.
    colText_ = Color4B(color.r, color.g, color.b, 255);
    if (editBoxImpl_ != nullptr) {
        editBoxImpl_->setFontColor(colText_);
    }
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    colPlaceHolder_ = Color4B(color.r, color.g, color.b, 255);
    if (editBoxImpl_ != nullptr) {
        editBoxImpl_->setPlaceholderFontColor(colPlaceHolder_);
    }
}

void EditBox::setPlaceHolder(const char* text) {
    if (text == nullptr) {
        return;
    }
    placeHolder_ = text;
    if (editBoxImpl_ != nullptr) {
        editBoxImpl_->setPlaceHolder(text);
    }
}

void EditBox::setInputMode(InputMode inputMode) {
    editBoxInputMode_ = inputMode;
    if (editBoxImpl_ != nullptr) {
        editBoxImpl_->setInputMode(inputMode);
    }
}

void EditBox::setMaxLength(int maxLength) {
    maxLength_ = maxLength;
    if (editBoxImpl_ != nullptr) {
        editBoxImpl_->setMaxLength(maxLength);
    }
}

void EditBox::setReturnType(KeyboardReturnType returnType) {
    if (editBoxImpl_ != nullptr) {
        editBoxImpl_->setReturnType(returnType);
    }
}

// Node operations.

void EditBox::setPosition(const Vec2& position) {
    Widget::setPosition(position);
    if (editBoxImpl_ != nullptr) {
        editBoxImpl_->setPosition(position);
    }
}

void EditBox::setAnchorPoint(const Vec2& anchorPoint) {
    Node::setAnchorPoint(anchorPoint);
    if (editBoxImpl_ != nullptr) {
        editBoxImpl_->setAnchorPoint(anchorPoint);
    }
}

void EditBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (editBoxImpl_ != nullptr) {
        editBoxImpl_->setContentSize(size);
    }
}

void EditBox::setVisible(bool visible) {
    Node::setVisible(visible);
    if (editBoxImpl_ != nullptr) {
        editBoxImpl_->setVisible(visible);
    }
}

void EditBox::onEnter() {
    Widget::onEnter();
    if (editBoxImpl_ != nullptr) {
        editBoxImpl_->onEnter();
    }
    // Each tick re-lays the implementation's field, so it follows the box when the box's world
    // transform changes.
    schedule(selectorOf(&EditBox::updatePosition), kPositionUpdateSeconds);
}

void EditBox::updatePosition(float deltaSeconds) {
    if (editBoxImpl_ != nullptr) {
        editBoxImpl_->updatePosition(deltaSeconds);
    }
}

void EditBox::onExit() {
    Widget::onExit();
    if (editBoxImpl_ != nullptr) {
        // Closing the keyboard here ends any editing when the box leaves the stage.
        editBoxImpl_->closeKeyboard();
    }
}

void EditBox::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    Widget::visit(renderer, parentTransform, parentFlags);
    if (editBoxImpl_ != nullptr) {
        editBoxImpl_->visit();
    }
}

void EditBox::adaptRenderers() {
    // Runs only when the widget has marked its content size as changed and a background exists;
    // the background is resized and re-centred as at init.
    if (contentSizeDirty_ && backgroundSprite_ != nullptr) {
        backgroundSprite_->setContentSize(getContentSize());
        backgroundSprite_->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
    }
}

void EditBox::touchDownAction(Ref* /*sender*/, TouchEventType type) {
    // Only the release of a touch opens the keyboard; other touch types do nothing.
    if (type == TouchEventType::ENDED && editBoxImpl_ != nullptr) {
        editBoxImpl_->openKeyboard();
    }
}

// Keyboard.

void EditBox::keyboardWillShow(IMEKeyboardNotificationInfo& info) {
    // The box's rectangle in world points, compared below with the keyboard's final rectangle from
    // the notice.
    Rect rect = rectApplyAffineTransform(Rect(0, 0, getContentSize().width, getContentSize().height),
                                         getNodeToWorldAffineTransform());
    // The rectangle is shifted down 4 points, so a keyboard stopping just under the box counts as
    // covering it. Example: a box spanning y 100 to 140 becomes 96 to 136; a keyboard whose top
    // ends at 300 gives adjustHeight_ = 300 - 96 = 204.
    rect.origin.y -= kKeyboardMargin;
    // Without an overlap adjustHeight_ keeps the last covering, and a later hide moves back by
    // that amount.
    if (!rect.intersectsRect(info.end)) {
        return;
    }
    adjustHeight_ = info.end.getMaxY() - rect.getMinY();
    if (editBoxImpl_ != nullptr) {
        editBoxImpl_->doAnimationWhenKeyboardMove(info.duration, adjustHeight_);
    }
}

void EditBox::keyboardDidShow(IMEKeyboardNotificationInfo& /*info*/) {}

void EditBox::keyboardWillHide(IMEKeyboardNotificationInfo& info) {
    if (editBoxImpl_ != nullptr) {
        // Moves back by the stored overlap even when the show did not cover the box; with
        // adjustHeight_ still 0 the distance is not negative, so the Linux implementation passes
        // it on only while editing.
        editBoxImpl_->doAnimationWhenKeyboardMove(info.duration, -adjustHeight_);
    }
}

void EditBox::keyboardDidHide(IMEKeyboardNotificationInfo& /*info*/) {}

} // namespace engine::ui
