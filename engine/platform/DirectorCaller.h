#pragma once
// DirectorCaller: the frame driver that turns the display's refreshes into engine frames: on
// each call of its display link it makes the view's GL context current and runs one pass of the
// director's main loop.

#include <memory>

namespace host {
class DisplayLink;
}

namespace engine {

/// One shared instance per process. The application starts it once the game has launched and
/// forwards every animation-interval change to it; the GL view's end destroys it. Stopping the
/// director's animation does not stop the driver: the director then skips its frames itself.
/// Main thread only.
class DirectorCaller {
public:
    /// Display refreshes per second that the frame interval counts in.
    static constexpr double kRefreshesPerSecond = 60.0;

    /// The shared driver, created (stopped, interval 1) on first use.
    static DirectorCaller* sharedDirectorCaller();
    /// Stops and deletes the shared driver; the next `sharedDirectorCaller` makes a fresh one.
    static void destroy();

    DirectorCaller(const DirectorCaller&) = delete;
    DirectorCaller& operator=(const DirectorCaller&) = delete;

    /// (Re)starts the display link at the current interval; a running link is replaced, so
    /// there is never more than one.
    void startMainLoop();
    void stopMainLoop();
    bool isRunning() const;
    /// Refreshes per frame become trunc(seconds x 60): 1/60 s -> 1, 0.25 s -> 15. Restarts the
    /// link. An interval that truncates to 0 is passed on; the link then calls on every refresh.
    void setAnimationInterval(double seconds);

    /// One frame: the current GL view's context made current, then `Director::mainLoop`. The
    /// pass may end the director and destroy this driver; nothing of it is touched afterwards.
    void doCaller();

    int getInterval() const { return interval_; }
    void setInterval(int refreshes) { interval_ = refreshes; }

private:
    DirectorCaller() = default;
    ~DirectorCaller();

    std::weak_ptr<host::DisplayLink> displayLink_;  // the run loop holds it while registered
    int interval_ = 1;
};

} // namespace engine
