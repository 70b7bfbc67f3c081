#pragma once
// AppHostClient: the application as the window loop sees it. Through it the host asks for the
// application's surface, launches and ends the application, and hands over every input and
// life-cycle event of the window (WindowEvents). The engine's platform layer implements it; the
// host knows nothing of the engine behind it. Frames reach the application through the display
// link that its frame driver keeps on the main run loop.

#include "host/window/WindowEvents.h"

namespace host {

class GLContext;

/// Main thread only. Events arrive between frames, at the start of a run-loop pass.
class AppHostClient : public WindowEvents {
public:
    /// Opens the application's surface, in the formats it asks for: a window of the device
    /// settings' size with its GL context, made current. Called once, before anything else.
    /// Null (logged) when it cannot be made. The client keeps it until `terminate`.
    virtual GLContext* openSurface() = 0;
    /// Runs the application's launch, which starts its frames.
    virtual void launch() = 0;
    /// Whether the application has ended: nothing is left to run.
    virtual bool isTerminated() const = 0;
    /// Ends the application now if it has not ended, keeping what it saves, and lets the
    /// surface go.
    virtual void terminate() = 0;
};

} // namespace host
