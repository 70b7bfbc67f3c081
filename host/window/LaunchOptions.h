#pragma once
// LaunchOptions: the program's command line: the window, the language, the device and the time
// the host pretends to have, the headless runner's frames, script and captures, and what the
// program hands to the game (the first screen's name, the random source's seed).
//
// What it does not do on Linux: options change nothing once the window is open.

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct LaunchOptions {
    /// --help (or -h) anywhere on the line: print the usage and nothing else.
    bool showUsage = false;

    /// 0 x 0: a 4:3 window that fits the screen (1024 x 768 when it fits).
    int windowWidthPixels = 0;
    int windowHeightPixels = 0;
    /// "ko", "ja" or "en"; empty keeps the environment's language.
    std::string language;
    /// "phone" or "pad"; empty keeps the default (pad).
    std::string idiom;
    /// Pixels per point; 0 keeps the default (1).
    float screenScale = 0.0f;
    /// Hides vertex array objects from the engine, to run its path for GPUs without them.
    bool noVertexArrayObjects = false;
    /// Fixes the wall clock at this second since 1970 for the run; without it the clock runs.
    bool hasNow = false;
    std::int64_t nowSeconds = 0;

    // Handed to the game; the host gives them no meaning.

    /// The first screen's name; empty for the game's usual start.
    std::string startScreen;
    /// Seeds the game's random source, so that a run replays; without it the seed is random.
    bool hasSeed = false;
    std::uint32_t seed = 0;

    // The headless runner: no window on screen, frames on the fixed clock.
    bool headless = false;
    int frames = 120;
    std::string scriptPath;
    std::vector<int> captureFrames;
    std::string outputFolder = ".";
};

/// Reads the arguments after the program's name. False, with a one-line `error`, for an
/// unknown option or a malformed value (an empty output folder, a capture list with an empty
/// item); `options` is then partly filled. A line asking for help sets only `showUsage`.
bool parseLaunchOptions(int argc, const char* const argv[], LaunchOptions& options, std::string& error);

/// The options' text for --help, naming the screens --start takes (the game's, as one line).
std::string launchOptionsUsage(const std::string& startScreenNames);

/// Writes the language, idiom, scale and window size into the device settings, and fixes the
/// wall clock when --now was given. A window size not given is chosen to fit the screen when one
/// is there (SDL's video must be available).
void applyLaunchOptions(const LaunchOptions& options);

} // namespace host
