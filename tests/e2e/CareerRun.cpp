/*
 * Provides helpers for the career end-to-end tests: reading the career script and its checkpoint
 * marks, loading captured PNG frames, comparing a region of two frames, reading a saved value, and
 * playing the script inside the test's own process. playCareerInProcess sets up device settings
 * and a headless AppHost as the program's command line would. It then runs the script in segments
 * that each end at a checkpoint, capturing the last frame of each segment, renaming it after the
 * checkpoint, and then calling back. segmentOf rebases the script's absolute frame numbers,
 * because the runner counts each segment from 1.
 */
#include "tests/e2e/CareerRun.h"

#include "engine/audio/SimpleAudioEngineBackend.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Random.h"
#include "engine/platform/ApplicationHostClient.h"
#include "engine/platform/FileDefaultsStore.h"
#include "engine/rendering/Image.h"
#include "game/shell/AppDelegate.h"
#include "host/clock/WallClock.h"
#include "host/window/AppHost.h"
#include "host/window/DeviceSettings.h"
#include "host/window/HeadlessRunner.h"
#include "host/window/RunnerScript.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace careertest {

namespace {

// A "# checkpoint <name>" line names the next line that holds " capture".
constexpr const char* kCheckpointMark = "# checkpoint ";
// The fixed step for 60 refreshes per second.
constexpr float kFrameSeconds = 1.0f / 60;

// The events of frames first..last, counted again from 1 as the runner counts a run.
host::HeadlessRun segmentOf(const std::vector<host::ScriptEvent>& events, int first, int last) {
    host::HeadlessRun segment;
    // With first 121 and last 300, the segment has 180 frames, and an event at frame 130 becomes
    // frame 10.
    segment.frames = last - first + 1;
    for (const host::ScriptEvent& event : events) {
        // The script's capture events are dropped; the caller sets its own capture of the
        // segment's last frame.
        if (event.frame >= first && event.frame <= last && event.kind != host::ScriptEvent::Kind::CAPTURE) {
            host::ScriptEvent moved = event;
            moved.frame = event.frame - first + 1;
            segment.events.push_back(moved);
        }
    }
    return segment;
}

} // namespace

std::string fileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A missing file gives an empty string.
    text << in.rdbuf();
    return text.str();
}

std::string careerScript() { return fileContents(TURNKICK_CAREER_SCRIPT); }

std::vector<Checkpoint> checkpointsOf(const std::string& script) {
    std::vector<Checkpoint> checkpoints;
    std::istringstream lines(script);
    std::string line;
    std::string marked;
    while (std::getline(lines, line)) {
        if (line.rfind(kCheckpointMark, 0) == 0) {
            // A second mark before any capture line replaces the first.
            marked = line.substr(std::char_traits<char>::length(kCheckpointMark));
        } else if (!marked.empty() && line.find(" capture") != std::string::npos) {
            // atoi reads the frame number at the start of the capture line.
            checkpoints.push_back({marked, std::atoi(line.c_str())});
            marked.clear();
        }
    }
    return checkpoints;
}

int lastFrameOf(const std::string& script) {
    std::vector<host::ScriptEvent> events;
    std::string error;
    // A parse error is ignored: events stay empty and the result is 1.
    host::parseRunnerScript(script, events, error);
    int last = 0;
    for (const host::ScriptEvent& event : events) last = std::max(last, event.frame);
    // One past the last event, so the final event's frame is also run.
    return last + 1;
}

Frame readFrame(const std::string& pngPath) {
    Frame frame;
    auto* image = new engine::Image();
    // On a failed load the frame stays at zero size with no pixels.
    if (image->initWithImageFile(pngPath)) {
        frame.width = image->getWidth();
        frame.height = image->getHeight();
        // Four bytes per pixel: red, green, blue, alpha.
        frame.rgba.assign(image->getData(), image->getData() + frame.width * frame.height * 4);
    }
    image->release();
    return frame;
}

bool isWholeWindow(const Frame& frame) {
    return frame.width == kWindowWidth && frame.height == kWindowHeight && !frame.rgba.empty();
}

double differingShare(const Frame& a, const Frame& b, const Region& region, int tolerance) {
    // A missing or wrongly sized frame counts as entirely different.
    if (!isWholeWindow(a) || !isWholeWindow(b)) return 1.0;
    int differing = 0;
    for (int y = region.y; y < region.y + region.height; ++y) {
        for (int x = region.x; x < region.x + region.width; ++x) {
            const std::uint8_t* p = a.at(x, y);
            const std::uint8_t* q = b.at(x, y);
            // A pixel counts once if any of red, green or blue differs by more than `tolerance`;
            // alpha is ignored.
            for (int channel = 0; channel < 3; ++channel) {
                if (std::abs(p[channel] - q[channel]) > tolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    // The share of the region's pixels, e.g. 152 of 3040 is 0.05.
    return static_cast<double>(differing) / (region.width * region.height);
}

engine::Value savedValue(const std::string& dataFolder, const std::string& key) {
    return engine::FileDefaultsStore(dataFolder + "/UserDefaults.plist").objectForKey(key);
}

bool playCareerInProcess(const std::string& language, const std::string& frameFolder,
                         const std::function<void(const Checkpoint&)>& atCheckpoint, std::string& error) {
    const std::string script = careerScript();
    std::vector<host::ScriptEvent> events;
    if (!host::parseRunnerScript(script, events, error)) return false;

    // As the program sets itself up for `--headless --window 640x480 --lang L --seed N --now T`.
    host::DeviceSettings& settings = host::deviceSettings();
    settings.preferredLanguage = language;
    settings.windowWidthPixels = kWindowWidth;
    settings.windowHeightPixels = kWindowHeight;
    // Static, so one application object serves every call in the process and outlives each
    // appHost.
    static AppDelegate application;
    host::AppHostOptions options;
    options.visible = false;
    // Delays count in virtual time, so the run does not sleep.
    options.virtualClock = true;
    std::unique_ptr<host::AppHost> appHost =
        host::AppHost::create(std::make_unique<engine::ApplicationHostClient>(application), options);
    if (appHost == nullptr) {
        error = "no headless OpenGL ES context";
        return false;
    }
    // Seed, start time and frame step match the program's --seed, --now and fixed step, so
    // in-process frames can agree with the program's.
    engine::getRandomEngine().seed(kSeed);
    host::setNowSeconds(kNow);
    engine::Director::getInstance()->setFixedDeltaTime(kFrameSeconds);
    application.setStartScreen("");
    appHost->launch();

    std::filesystem::create_directories(frameFolder);
    bool ran = true;
    int first = 1;
    for (const Checkpoint& checkpoint : checkpointsOf(script)) {
        host::HeadlessRun segment = segmentOf(events, first, checkpoint.frame);
        // Only the segment's last frame is captured.
        segment.captureFrames = {segment.frames};
        segment.outputFolder = frameFolder;
        if (host::runHeadless(*appHost, segment) != 0 || appHost->isTerminated()) {
            error = "the run stopped before the checkpoint " + checkpoint.name;
            ran = false;
            break;
        }
        // Renamed because every segment names its capture by its own frame number, which the next
        // segment could reuse.
        std::filesystem::rename(host::capturedFramePath(frameFolder, segment.frames),
                                frameFolder + "/" + checkpoint.name + ".png");
        atCheckpoint(checkpoint);
        // The next segment starts on the frame after the checkpoint.
        first = checkpoint.frame + 1;
    }
    // The host is destroyed before the audio engine is ended.
    appHost.reset();
    audio::backend::SimpleAudioEngine::end();
    return ran;
}

} // namespace careertest
