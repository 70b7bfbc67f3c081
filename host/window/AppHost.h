#pragma once
// AppHost: the desktop's stand-in for the phone's application and its start-up code: it opens
// the window with its GL surface, hands the GL view to the director, launches the application,
// and runs the main loop: every pass of the main run loop pumps the window's events, runs the
// main thread's due calls, then counts one display refresh, on which the frame driver runs the
// director's frame when it is due.
//
// What it does not do on Linux: the window keeps the size it was opened with; there is no
// rotation and no on-screen keyboard. Refreshes are paced by a 60 Hz timer, not the monitor's
// vertical blank (the swap does not wait), so a frame may tear.
//
// Test hooks (main thread, between refreshes): refreshes stepped on a virtual clock without
// sleeping, made-up window events through the injector, and the capture of a drawn frame. The
// other settings (language, idiom, scale, window size) are `deviceSettings()`, set before
// creation; GL capabilities are forced with host/gl/GLCapabilities.h.

#include "engine/platform/HostFrameClock.h"
#include "host/gl/FrameCapture.h"
#include "host/window/EventInjector.h"
#include "host/window/EventPump.h"
#include "host/window/MonotonicClock.h"
#include "host/window/RunLoop.h"
#include "host/window/WindowEvents.h"

#include <cstdint>
#include <memory>

namespace engine {
class Application;
class EAGLView;
}

namespace host {

struct AppHostOptions {
    /// False keeps the window hidden (headless runs and tests).
    bool visible = true;
    /// Frames and the main thread's delayed calls timed by a clock that moves 1/60 s per refresh
    /// (16,666 or 16,667 microseconds, a whole second every 60), stepped by `stepRefreshes` (also
    /// inside `run`, which then never sleeps).
    bool virtualClock = false;
};

/// One per process at a time. Destroying it ends the director first if it still runs, drops the
/// main thread's calls that have not run, then closes the window. Events are injected through the host's queue: when it is full, the host
/// handles the waiting ones at once to make room.
class AppHost : private WindowEvents {
public:
    /// Asks the application for its surface's bits, opens the window of the settings' size with
    /// a surface of those formats, wraps it in the engine's GL view and gives that to the
    /// director. Null (logged) when the surface cannot be made.
    static std::unique_ptr<AppHost> create(engine::Application& application, const AppHostOptions& options);
    ~AppHost() override;
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    /// Runs the application's launch (`Application::run`), which starts the frame driver.
    int launch();
    /// Passes until the director has ended (its `end`, or the window's close); 0.
    int run();
    /// Whether the director has ended: the program has nothing left to run.
    bool isTerminated() const;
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
    engine::EAGLView* getEAGLView() const { return eaglView_; }
    int getWidthPixels() const;
    int getHeightPixels() const;

private:
    AppHost(engine::Application& application, const AppHostOptions& options);

    void refreshOnce();
    /// Ends the director now, rather than at the frame driver's next call (at destruction, or
    /// after a close when no driver runs).
    void purgeDirector();

    // WindowEvents.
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
    void closeRequested() override;

    engine::Application& application_;
    AppHostOptions options_;
    engine::EAGLView* eaglView_ = nullptr;  // retained: the window's view for the host's life
    std::unique_ptr<EventPump> pump_;
    EventInjector injector_{0};
    RefreshPacer pacer_;
    ManualClock virtualClock_;
    engine::HostFrameClock directorClock_{virtualClock_};
    std::uint64_t refreshCount_ = 0;
    bool closeRequested_ = false;
    bool captureRequested_ = false;
    bool hasCapture_ = false;
    FramePixels captured_;
};

} // namespace host
