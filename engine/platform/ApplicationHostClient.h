#pragma once
// ApplicationHostClient: the engine's side of the application host. It opens the application's
// surface as the phone's launch does (the application's context attributes, an EAGL view of the
// window's size that follows one touch at a time, wrapped in the GL view the director draws to,
// frames timed by the run loop's clock), runs the launch, and turns the window's events into the
// engine's: touches and typed text through the EAGL view, the back key as a keyboard event, the
// focus as the audio's resign and become-active notifications, minimising and restoring as the
// application's background and foreground hooks, and closing as the director's end.

#include "engine/platform/HostFrameClock.h"
#include "host/window/AppHostClient.h"

namespace engine {

class Application;
class EAGLView;

/// Once the window is closed, input is ignored: the director is ending. Saved values are written
/// to the disk on the way to the background and at the end, whatever the last frame left.
class ApplicationHostClient final : public host::AppHostClient {
public:
    /// `application` must outlive the client.
    explicit ApplicationHostClient(Application& application) : application_(application) {}
    /// Terminates.
    ~ApplicationHostClient() override;
    ApplicationHostClient(const ApplicationHostClient&) = delete;
    ApplicationHostClient& operator=(const ApplicationHostClient&) = delete;

    host::GLContext* openSurface() override;
    /// `Application::run`.
    void launch() override;
    /// Whether the director is gone.
    bool isTerminated() const override;
    /// Ends the director at once (its purge runs now rather than at the next frame), writes the
    /// saved values and releases the view.
    void terminate() override;

    EAGLView* getEAGLView() const { return view_; }

    // host::WindowEvents.
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;
    void backKey(bool pressed) override;
    void textInserted(const std::string& text) override;
    void textMarked(const std::string& text) override;
    void deleteBackward() override;
    void willResignActive() override;
    void didBecomeActive() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    /// Ends the director: at its next frame, or at once when no frame driver runs (the launch
    /// failed), since nothing else would end it then.
    void closeRequested() override;

private:
    void purgeDirector();
    /// The view that input goes to; null once the window is closing or before it opened.
    EAGLView* inputView() const;

    Application& application_;
    EAGLView* view_ = nullptr;  // retained: the window's view until `terminate`
    HostFrameClock frameClock_;
    bool closing_ = false;
};

} // namespace engine
