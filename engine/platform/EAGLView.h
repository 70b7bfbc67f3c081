#pragma once
// EAGLView: the platform view the engine draws into. It owns the GL renderer (context and
// drawable), presents frames, and is where the platform's touches, typed text and keyboard
// notices enter the engine.
//
// What it does not do on Linux: the view is the host's whole window and never moves on screen
// (a keyboard shift only updates its frame, since no on-screen keyboard covers it); there is no
// share group, no retained backing, no multisampling, no discarding of buffers before presenting, and no rotation.
// Text composition keeps only the marked text itself, with no ranges or positions.

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Ref.h"
#include "engine/rendering/GLCalls.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace host {
class GLContext;
}

namespace engine {

class ES2Renderer;
class PlatformSubview;
class PlatformSubviews;
class SoftKeyboard;

/// Frames, bounds and touch locations are view points; the surface is in pixels (points times
/// the content scale factor). Main thread only.
class EAGLView : public Ref {
public:
    // Colour formats of the drawable, by name.
    static constexpr const char* kEAGLColorFormatRGB565 = "EAGLColorFormat565";
    static constexpr const char* kEAGLColorFormatRGBA8 = "EAGLColorFormatRGBA8";

    /// Touches handed to the GL view per call; a larger set goes in further batches.
    static constexpr int kMaxTouchesPerBatch = 10;

    /// A touch as the platform reports it: an identifier stable from its begin to its end, and
    /// its location in the view.
    struct PlatformTouch {
        std::intptr_t id = 0;
        Vec2 locationInView;
    };

    /// The keyboard's notices, with its frames in view points as the platform gives them.
    enum class KeyboardNotification { WILL_SHOW, DID_SHOW, WILL_HIDE, DID_HIDE };
    struct KeyboardNotice {
        KeyboardNotification kind = KeyboardNotification::WILL_SHOW;
        Rect beginFrame;
        Rect endFrame;
        float durationSeconds = 0.0f;
    };

    // Creation.

    /// A view with its surface: the window of the frame's size times the screen's scale and an
    /// OpenGL ES 2.0 context with the formats. Autoreleased. Null when the surface cannot be
    /// made, after reporting "OpenGL ES 2.O is required." to the platform's fatal handler.
    static EAGLView* viewWithFrame(const Rect& frame, const std::string& pixelFormat = kEAGLColorFormatRGB565,
                                   GLenum depthFormat = 0, bool multiSampling = false,
                                   unsigned numberOfSamples = 0);

    // Surface.

    /// The surface's size in pixels: the bounds truncated, times the content scale factor.
    int getWidth() const;
    int getHeight() const;
    /// Presents the frame.
    void swapBuffers();
    host::GLContext* context() const { return context_; }
    ES2Renderer* renderer() const { return renderer_.get(); }
    /// The drawable's size in pixels after the last layout.
    const Size& surfaceSize() const { return size_; }
    const std::string& pixelFormat() const { return pixelFormat_; }
    GLenum depthFormat() const { return depthFormat_; }
    bool multiSampling() const { return multiSampling_; }
    void setMultiSampling(bool multiSampling) { multiSampling_ = multiSampling; }
    /// Re-reads the drawable's size from the renderer (at creation and after a scale change).
    void layoutSubviews();
    /// The colour format name as a GL internal format: GL_RGB565 for "EAGLColorFormat565",
    /// GL_RGBA8_OES for any other name.
    static GLenum convertPixelFormat(const std::string& pixelFormat);

    // View geometry.

    const Rect& getFrame() const { return frame_; }
    Rect getBounds() const { return Rect(0, 0, frame_.size.width, frame_.size.height); }
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float scaleFactor) { contentScaleFactor_ = scaleFactor; }
    /// Lays the view out again at once (nothing here is deferred to a later pass).
    void setNeedsLayout() { layoutSubviews(); }
    Vec2 convertPointFromViewToSurface(const Vec2& point) const;
    Rect convertRectFromViewToSurface(const Rect& rect) const;
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    /// Takes the view off screen: the window is hidden; the surface stays until the view goes.
    void removeFromSuperview();

    // Touches, sent on to the director's GL view in surface pixels. Without multiple touch,
    // only the first finger down is followed until it ends.

    void touchesBegan(const std::vector<PlatformTouch>& touches);
    void touchesMoved(const std::vector<PlatformTouch>& touches);
    void touchesEnded(const std::vector<PlatformTouch>& touches);
    void touchesCancelled(const std::vector<PlatformTouch>& touches);

    // Text input: while the view is first responder, typed text and deletions go to the
    // input-method dispatcher.

    /// Drops the marked text; true only while the view is not reserved for a text field.
    bool canBecomeFirstResponder();
    /// Starts the host's text input; the keyboard slides in (see SoftKeyboard).
    bool becomeFirstResponder();
    /// Stops the host's text input and drops the marked text; the keyboard slides out.
    bool resignFirstResponder();
    bool isFirstResponder() const { return firstResponder_; }
    bool hasText() const { return false; }
    /// Drops the marked text and sends the text (UTF-8) to the dispatcher.
    void insertText(const std::string& text);
    void deleteBackward();
    /// The text an input method is composing; it replaces the previous marked text.
    void setMarkedText(const std::string& text);
    /// Commits the marked text as an insertion, if there is any.
    void unmarkText();
    bool hasMarkedText() const { return hasMarkedText_; }
    const std::string& markedText() const { return markedText_; }
    /// Where the platform's text system shows its caret; zero while no keyboard is shown.
    const Rect& caretRect() const { return caretRect_; }

    // Keyboard notices and the view shift for an edit field.

    /// Converts the keyboard's frames into design points and forwards the notice to the
    /// input-method dispatcher; a will-show notice is also kept for `doAnimationWhenAnotherEditBeClicked`.
    void onUIKeyboardNotification(const KeyboardNotice& notice);
    bool isKeyboardShown() const { return keyboardShown_; }
    /// The last will-show notice, or null.
    const KeyboardNotice* keyboardShowNotification() const;
    void setKeyboardShowNotification(const KeyboardNotice* notice);
    /// Moves the view up by `distance` design points (negative counts as 0) from the frame it had
    /// after creation, so an edit field stays above the keyboard.
    void doAnimationWhenKeyboardMoveWithDuration(float durationSeconds, float distance);
    /// Handles the kept will-show notice once more.
    void doAnimationWhenAnotherEditBeClicked();

    // Controls laid over the view (text fields, web panels), drawn after the scene, the latest
    // on top; a finger that goes down on a visible one is its own, not the engine's.

    /// Retains the subview and puts it on top (see PlatformSubviews::add).
    void addSubview(PlatformSubview* subview);
    /// Releases it; `PlatformSubview::removeFromSuperview` calls this.
    void removeSubview(PlatformSubview* subview);
    const PlatformSubviews& subviews() const { return *subviews_; }

private:
    EAGLView() = default;
    ~EAGLView() override;

    bool initWithFrame(const Rect& frame, const std::string& pixelFormat, GLenum depthFormat, bool multiSampling,
                       unsigned numberOfSamples);
    bool setupSurface();
    /// While the keyboard shows, the first touch takes the focus from the text being edited.
    void handleTouchesAfterKeyboardShow();

    enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };
    void sendTouches(TouchPhase phase, const std::vector<PlatformTouch>& touches);

    std::unique_ptr<ES2Renderer> renderer_;
    host::GLContext* context_ = nullptr;  // the renderer's
    std::string pixelFormat_;
    GLenum depthFormat_ = 0;
    Size size_;
    unsigned requestedSamples_ = 0;
    bool multiSampling_ = false;
    Rect frame_;
    Rect originalRect_;
    float contentScaleFactor_ = 1.0f;
    bool multipleTouchEnabled_ = false;
    std::set<std::intptr_t> activeTouches_;  // followed fingers, without multiple touch at most one

    bool isUseUITextField_ = true;
    bool firstResponder_ = false;
    bool hasMarkedText_ = false;
    std::string markedText_;
    Rect caretRect_;
    bool hasKeyboardShowNotification_ = false;
    KeyboardNotice keyboardShowNotification_;
    bool keyboardShown_ = false;
    std::unique_ptr<PlatformSubviews> subviews_;
    std::unique_ptr<SoftKeyboard> keyboard_;
};

} // namespace engine
