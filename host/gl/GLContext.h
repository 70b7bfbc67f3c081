#pragma once
// GLContext: the window surface and the OpenGL ES 2.0 context the engine draws with, as the
// phone's GL layer gave them, here through SDL2 (Mesa; with SDL_VIDEODRIVER=offscreen, no
// display at all).
//
// What it does not do on Linux: no multisampled surface and no discard of the frame's buffers
// after presenting; no retained backing; no context shared with another thread. Mesa may give a
// newer ES version than the 2.0 asked for; the engine still uses only ES 2.0 and the extensions
// in engine/rendering/GLCalls.h. The window is hidden until the caller shows it.

#include <functional>
#include <memory>
#include <utility>

struct SDL_Window;

namespace host {

/// Bits per channel of the surface's colour, depth and stencil buffers.
struct GLBufferBits {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

/// One window with its GL context. Creating it makes the context current and attaches the
/// engine's GL call layer to it, extension entry points included; destroying it detaches the
/// layer first, so that nothing released afterwards calls GL. The GL driver stays loaded once a
/// context has loaded it (host/gl/GLDriverPin.h). One at a time per process.
class GLContext {
public:
    /// Starts SDL's video, opens a hidden window of the size (pixels) and an OpenGL ES 2.0
    /// context with at least the given bits. Null, with one log line, when SDL has no video
    /// driver, the surface cannot be had or the context is not OpenGL ES.
    static std::unique_ptr<GLContext> create(int widthPixels, int heightPixels,
                                             const GLBufferBits& bits = GLBufferBits());
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    /// Makes this the calling thread's current context; false (logged) when GL refuses.
    bool makeCurrent();
    /// Presents the frame drawn so far, after running the present hook. Read pixels back
    /// before this: afterwards the frame's contents are undefined on a real window. Without a
    /// display the frame's GL work is flushed here, as a window's swap does.
    void swapBuffers();
    /// Runs at every present, before the frame goes (to capture it); empty for none.
    void setPresentHook(std::function<void()> hook) { presentHook_ = std::move(hook); }

    /// Shows or hides the window; it starts hidden.
    void setVisible(bool visible);

    /// The drawable size in pixels.
    int getWidthPixels() const { return widthPixels_; }
    int getHeightPixels() const { return heightPixels_; }
    /// The bits the surface actually has (at least those asked for).
    const GLBufferBits& getBufferBits() const { return bufferBits_; }
    /// The window, for the code that shows it and takes its events.
    SDL_Window* getWindow() const { return window_; }
    /// Whether the window is on a display; false when SDL draws offscreen (headless).
    bool hasDisplay() const { return hasDisplay_; }

private:
    GLContext() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    int widthPixels_ = 0;
    int heightPixels_ = 0;
    GLBufferBits bufferBits_;
    bool hasDisplay_ = false;
    std::function<void()> presentHook_;
};

} // namespace host
