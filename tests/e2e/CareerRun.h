#pragma once
// The career script's run, as a player's mouse plays it: the script tests/e2e/career.script
// replayed through the host's window on the fixed 1/60 s clock in a 640 x 480 window, stopping at
// its marked frames ("# checkpoint NAME" before a "<frame> capture" line) so a test can look at
// the frame and the saved values there. Also the frames' pixels, compared by region.

#include "engine/foundation/Value.h"
#include "host/gl/FrameCapture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace careertest {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
/// The seed the script's winning drags were found with.
constexpr unsigned kSeed = 5;
/// The calendar second every run is held at (`--now`), so the saved reward time repeats.
constexpr long long kNow = 1800000000;

/// A marked frame of the script.
struct Checkpoint {
    std::string name;
    int frame = 0;
};

/// The script's text, read from the source tree.
std::string careerScript();
/// The marked frames in script order; the last event's frame ends the run.
std::vector<Checkpoint> checkpointsOf(const std::string& script);
/// The frame after the script's last event, where a whole career ends.
int lastFrameOf(const std::string& script);

/// A captured frame: RGBA rows from the top.
using Frame = host::FramePixels;
/// The PNG's pixels; empty when it cannot be read.
Frame readFrame(const std::string& pngPath);
/// Whether the frame holds a whole window's pixels.
bool isWholeWindow(const Frame& frame);

/// A rectangle of window pixels, origin top left.
struct Region {
    int x, y, width, height;
};
constexpr Region kWholeWindow{0, 0, kWindowWidth, kWindowHeight};
/// Channels may differ this much between two frames of one screen (a blended edge, a shade).
constexpr int kColourTolerance = 24;
/// The share (0..1) of the region's pixels with a colour channel that differs by more than the
/// tolerance; 1 when either frame is not a whole window.
double differingShare(const Frame& a, const Frame& b, const Region& region = kWholeWindow,
                      int tolerance = kColourTolerance);

/// The value under the key in the save file of a data folder, as the next start reads it.
engine::Value savedValue(const std::string& dataFolder, const std::string& key);
std::string fileContents(const std::string& path);

/// Runs the career in this process: the game's application on a hidden host window, the
/// script's events injected at their frames by the headless runner, stopping after each marked
/// frame to write it to `frameFolder/<name>.png` and call `atCheckpoint`. The language and the
/// data folder are set by the caller before. False, with the reason, when the host cannot start
/// or the runner fails.
bool playCareerInProcess(const std::string& language, const std::string& frameFolder,
                         const std::function<void(const Checkpoint&)>& atCheckpoint, std::string& error);

} // namespace careertest
