#pragma once
// HeadlessRunner: runs the application host for a number of frames on its fixed clock, replays
// a script of window events at their frames, and writes chosen frames as PNG files: the way
// tests and people look at the program's screens without a display.
//
// What it does not do on Linux: nothing is shown; the frames are the GL frames as drawn, not
// the desktop's view of a window.

#include "host/window/RunnerScript.h"

#include <string>
#include <vector>

namespace host {

class AppHost;

struct HeadlessRun {
    int frames = 120;
    std::vector<ScriptEvent> events;
    /// Frames written besides those the script captures.
    std::vector<int> captureFrames;
    std::string outputFolder = ".";
};

/// The file a captured frame is written to: "<folder>/frame-0042.png".
std::string capturedFramePath(const std::string& folder, int frame);

/// Runs the frames (fewer when the script closes the window) on a host made with the virtual
/// clock and already launched. 0, or 1 when a frame to capture could not be written (logged).
/// A frame in which nothing was drawn (paused between frames, or in the background) is not
/// written, with a log line.
int runHeadless(AppHost& host, const HeadlessRun& run);

} // namespace host
