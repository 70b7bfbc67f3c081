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
    /// In any order: they are replayed by frame, in this order within a frame.
    std::vector<ScriptEvent> events;
    /// Frames written besides those the script captures.
    std::vector<int> captureFrames;
    std::string outputFolder = ".";
};

/// The file a captured frame is written to: "<folder>/frame-0042.png".
std::string capturedFramePath(const std::string& folder, int frame);

/// Runs the frames on a host made with the virtual clock and already launched. The run stops
/// early, saying so, when the program ends (the application's end, or a scripted close); events and
/// captures at frames it never reached are reported. A capture at a refresh that drew nothing (a
/// paused director draws four frames a second) writes the frame still on the screen, the last
/// one drawn; one while the script has the program in the background is not written, with a
/// log line.
///
/// 0, or 1 (logged) when the output folder cannot take files (checked, and made when missing,
/// before the first frame, when the run captures any), when a frame cannot be written (the run
/// stops there; frames are written whole or not at all) or when the window's queue refuses an
/// event.
int runHeadless(AppHost& host, const HeadlessRun& run);

} // namespace host
