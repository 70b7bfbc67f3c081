#include "host/window/HeadlessRunner.h"

#include "engine/foundation/Log.h"
#include "host/gl/FrameCapture.h"
#include "host/window/AppHost.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace host {

namespace {
bool inject(EventInjector& injector, const ScriptEvent& event) {
    switch (event.kind) {
    case ScriptEvent::Kind::DOWN:
        return injector.mouseDown(event.x, event.y);
    case ScriptEvent::Kind::MOVE:
        return injector.mouseMove(event.x, event.y);
    case ScriptEvent::Kind::UP:
        return injector.mouseUp(event.x, event.y);
    case ScriptEvent::Kind::BACK:
        return injector.backKey();
    case ScriptEvent::Kind::BACKSPACE:
        return injector.backspace();
    case ScriptEvent::Kind::TEXT:
        return injector.text(event.text);
    case ScriptEvent::Kind::BACKGROUND:
        return injector.minimise();
    case ScriptEvent::Kind::FOREGROUND:
        return injector.restore();
    case ScriptEvent::Kind::FOCUS_LOST:
        return injector.focusLost();
    case ScriptEvent::Kind::FOCUS_GAINED:
        return injector.focusGained();
    case ScriptEvent::Kind::CLOSE:
        return injector.close();
    case ScriptEvent::Kind::CAPTURE:
        return true;
    }
    return true;
}

bool isCapture(const ScriptEvent& event) {
    return event.kind == ScriptEvent::Kind::CAPTURE;
}

// Makes the folder when it is missing (as a person naming one on the command line expects) and
// checks that it takes new files. False, with one log line, when it cannot.
bool prepareOutputFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder)) {
        engine::logError("HeadlessRunner: frames cannot be written to %s (%s)", folder.c_str(),
                         error ? error.message().c_str() : "not a folder");
        return false;
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        engine::logError("HeadlessRunner: frames cannot be written to %s (%s)", folder.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

// The script's events and the asked captures, in the order the run reaches them.
struct Schedule {
    std::vector<ScriptEvent> events;
    std::vector<int> captureFrames;

    explicit Schedule(const HeadlessRun& run) : events(run.events), captureFrames(run.captureFrames) {
        std::stable_sort(events.begin(), events.end(),
                         [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
        std::sort(captureFrames.begin(), captureFrames.end());
        captureFrames.erase(std::unique(captureFrames.begin(), captureFrames.end()), captureFrames.end());
    }

    bool capturesAny() const {
        return !captureFrames.empty() || std::any_of(events.begin(), events.end(), isCapture);
    }
};

// Reports what the run did not reach: the events and captures from the cursors on.
void reportUnreached(const Schedule& schedule, std::size_t nextEvent, std::size_t nextCapture, int lastFrame) {
    std::size_t events = 0;
    std::size_t captures = schedule.captureFrames.size() - nextCapture;
    for (std::size_t i = nextEvent; i < schedule.events.size(); ++i) {
        ++(isCapture(schedule.events[i]) ? captures : events);
    }
    if (events + captures > 0) {
        engine::logError("HeadlessRunner: %zu event%s and %zu capture%s after frame %d were not replayed", events,
                         events == 1 ? "" : "s", captures, captures == 1 ? "" : "s", lastFrame);
    }
}
} // namespace

std::string capturedFramePath(const std::string& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof(name), "frame-%04d.png", frame);
    return folder + "/" + name;
}

int runHeadless(AppHost& host, const HeadlessRun& run) {
    const Schedule schedule(run);
    if (schedule.capturesAny() && !prepareOutputFolder(run.outputFolder)) {
        return 1;
    }
    std::size_t nextEvent = 0;
    std::size_t nextCapture = 0;
    int frame = 1;
    for (; frame <= run.frames && !host.isTerminated(); ++frame) {
        bool capture = false;
        if (nextCapture < schedule.captureFrames.size() && schedule.captureFrames[nextCapture] == frame) {
            capture = true;
            ++nextCapture;
        }
        for (; nextEvent < schedule.events.size() && schedule.events[nextEvent].frame == frame; ++nextEvent) {
            const ScriptEvent& event = schedule.events[nextEvent];
            capture = capture || isCapture(event);
            if (!inject(host.injector(), event)) {
                engine::logError("HeadlessRunner: the window's event queue refused an event of frame %d", frame);
                return 1;
            }
        }
        if (capture) {
            host.captureNextFrame();
        }
        host.stepRefreshes(1);
        if (!capture) {
            continue;
        }
        FramePixels pixels;
        if (!host.takeCapturedFrame(pixels)) {
            engine::logError("HeadlessRunner: nothing was drawn in frame %d, so it is not written", frame);
            continue;
        }
        if (!writeFramePNG(pixels, capturedFramePath(run.outputFolder, frame))) {
            engine::logError("HeadlessRunner: the run stops at frame %d, whose frame could not be written", frame);
            return 1;
        }
    }
    const int lastFrame = frame - 1;
    if (lastFrame < run.frames) {
        engine::log("HeadlessRunner: the program ended at frame %d of %d; the run stops there", lastFrame, run.frames);
    }
    reportUnreached(schedule, nextEvent, nextCapture, lastFrame);
    return 0;
}

} // namespace host
