#pragma once
// EditBoxImpl: the platform side of an edit box: the native text field laid over the box, its
// labels on the box while it is not edited, and the keyboard's moves.

#include "engine/foundation/Color.h"
#include "engine/foundation/Geometry.h"
#include "engine/ui/EditBox.h"

#include <functional>

namespace engine::ui {

class EditBoxDelegate;

/// Made by `createEditBoxImpl` and owned by its box, which forwards every setting to it. Sizes,
/// positions and font sizes are the box's design points. Main thread only.
class EditBoxImpl {
public:
    explicit EditBoxImpl(EditBox* editBox) : editBox_(editBox) {}
    virtual ~EditBoxImpl() = default;
    EditBoxImpl(const EditBoxImpl&) = delete;
    EditBoxImpl& operator=(const EditBoxImpl&) = delete;

    virtual bool initWithSize(const Size& size) = 0;
    virtual void setFont(const char* fontName, int fontSize) = 0;
    virtual void setFontColor(const Color4B& color) = 0;
    virtual void setPlaceholderFont(const char* fontName, int fontSize) = 0;
    virtual void setPlaceholderFontColor(const Color4B& color) = 0;
    virtual void setInputMode(EditBox::InputMode inputMode) = 0;
    virtual void setInputFlag(EditBox::InputFlag inputFlag) = 0;
    /// UTF-16 units; negative: no limit.
    virtual void setMaxLength(int maxLength) = 0;
    virtual int getMaxLength() = 0;
    virtual void setReturnType(EditBox::KeyboardReturnType returnType) = 0;
    virtual bool isEditing() = 0;
    virtual void setText(const char* text) = 0;
    /// Owned by the implementation, valid until its next call.
    virtual const char* getText() = 0;
    virtual void setPlaceHolder(const char* text) = 0;
    /// Moves the view up by `distance` design points over the duration; a negative distance
    /// moves it back to rest.
    virtual void doAnimationWhenKeyboardMove(float durationSeconds, float distance) = 0;
    virtual void openKeyboard() = 0;
    virtual void closeKeyboard() = 0;
    virtual void setPosition(const Vec2& position) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setContentSize(const Size& size) = 0;
    virtual void setAnchorPoint(const Vec2& anchorPoint) = 0;
    virtual void updatePosition(float deltaSeconds) = 0;
    virtual void visit() = 0;
    virtual void onEnter() = 0;
    virtual void refreshInactiveText() = 0;
    virtual void onEndEditing() = 0;

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }
    EditBox* getEditBox() const { return editBox_; }

protected:
    EditBoxDelegate* delegate_ = nullptr;  // not owned
    EditBox* editBox_;                     // the owner
};

/// The platform's implementation for `owner`, or the test factory's while one is set; never
/// null unless out of memory.
EditBoxImpl* createEditBoxImpl(EditBox* owner);

/// Makes `createEditBoxImpl` use `factory` (tests record what a box forwards); an empty
/// function restores the platform's implementation.
void setEditBoxImplFactory(std::function<EditBoxImpl*(EditBox* owner)> factory);

} // namespace engine::ui
