#pragma once
// AppHost: the desktop's stand-in for the phone's application object and its start-up code: it
// has its client (the application's side) open the surface, shows the window, launches the
// application, and runs the main loop: every pass of the main run loop pumps the window's events
// to the client, runs the main thread's due calls, then counts one display refresh, on which the
// application's frame driver runs a frame when one is due.
//
// What it does not do on Linux: the window keeps the size it was opened with; there is no
// rotation and no on-screen keyboard. Refreshes are paced by a 60 Hz timer, not the monitor's
// vertical blank (the swap does not wait), so a frame may tear.
//
// Test hooks (main thread, between refreshes): refreshes stepped on a virtual clock without
// sleeping, made-up window events through the injector, and the capture of a drawn frame. The
// other settings (language, idiom, scale, window size) are `deviceSettings()`, set before
// creation.

#include "host/gl/FrameCapture.h"
#include "host/window/AppHostClient.h"
#include "host/window/EventInjector.h"
#include "host/window/EventPump.h"
#include "host/window/MonotonicClock.h"
#include "host/window/RunLoop.h"

#include <cstdint>
#include <memory>

namespace host {

class GLContext;

struct AppHostOptions {
    /// False keeps the window hidden (headless runs and tests).
    bool visible = true;
    /// Frames and the main thread's delayed calls timed by a clock that moves 1/60 s per refresh
    /// (16,666 or 16,667 microseconds, a whole second every 60), stepped by `stepRefreshes` (also
    /// inside `run`, which then never sleeps).
    bool virtualClock = false;
};

/// One per process at a time. Destroying it terminates the client (ending the application if it
/// still runs), drops the main thread's calls that have not run, then lets the client go.
/// Events are injected through the host's queue: when it is full, the host handles the waiting
/// ones at once to make room.
class AppHost {
public:
    /// Before the first use of SDL's video (measuring the screen, opening the surface): leaves
    /// the Wayland driver out of SDL's search for a display when this environment gives Wayland
    /// no way to one (no WAYLAND_SOCKET, no absolute WAYLAND_DISPLAY, no XDG_RUNTIME_DIR), where
    /// trying it only writes Wayland's complaint to standard error. SDL_VIDEODRIVER, when set,
    /// is left to choose.
    static void prepareVideo();
    /// Has the client open its surface and takes its window's events. Null (logged by the
    /// client) when the surface cannot be made.
    static std::unique_ptr<AppHost> create(std::unique_ptr<AppHostClient> client, const AppHostOptions& options);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    /// Runs the client's launch, which starts the application's frames.
    void launch();
    /// Passes until the application has ended (its own end, or the window's close); 0.
    int run();
    /// Whether the application has ended: the program has nothing left to run.
    bool isTerminated() const { return client_->isTerminated(); }
    /// Whether the window is on a display; false when SDL fell back to drawing offscreen.
    bool hasDisplay() const;

    // Test hooks.

    /// Runs `count` passes at once: the clock moved by one refresh, then the run loop's pass
    /// (events, due calls, one refresh).
    void stepRefreshes(int count);
    std::uint64_t getRefreshCount() const { return refreshCount_; }
    /// Made-up window events, handled at the next pass.
    EventInjector& injector() { return injector_; }
    /// The next frame presented is kept, before it is presented.
    void captureNextFrame() { captureRequested_ = true; }
    /// Hands over the kept frame; false when none was presented since the request. Either way
    /// the request is over.
    bool takeCapturedFrame(FramePixels& out);
    /// The window's surface, while the host lives.
    GLContext& context() const { return *context_; }
    int getWidthPixels() const;
    int getHeightPixels() const;

private:
    AppHost(std::unique_ptr<AppHostClient> client, const AppHostOptions& options);

    void refreshOnce();

    std::unique_ptr<AppHostClient> client_;
    AppHostOptions options_;
    GLContext* context_ = nullptr;  // the client's, until it terminates
    std::unique_ptr<EventPump> pump_;
    EventInjector injector_{0};
    RefreshPacer pacer_;
    ManualClock virtualClock_;
    std::uint64_t refreshCount_ = 0;
    bool captureRequested_ = false;
    bool hasCapture_ = false;
    FramePixels captured_;
};

} // namespace host
