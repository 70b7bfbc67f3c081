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
    case ScriptEvent::Kind::RETURN:
        return injector.returnKey();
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
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored)) {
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

// The script's events and the asked captures in the order the run reaches them, and how far the
// run has come through each.
class Schedule {
public:
    explicit Schedule(const HeadlessRun& run) : run_(run), captureFrames_(run.captureFrames) {
        eventOrder_.resize(run.events.size());
        for (std::size_t i = 0; i < eventOrder_.size(); ++i) {
            eventOrder_[i] = i;
        }
        std::stable_sort(eventOrder_.begin(), eventOrder_.end(),
                         [&run](std::size_t a, std::size_t b) { return run.events[a].frame < run.events[b].frame; });
        std::sort(captureFrames_.begin(), captureFrames_.end());
        captureFrames_.erase(std::unique(captureFrames_.begin(), captureFrames_.end()), captureFrames_.end());
    }

    bool capturesAny() const {
        return !captureFrames_.empty() || std::any_of(run_.events.begin(), run_.events.end(), isCapture);
    }

    /// Whether the frame was asked for; moves past it.
    bool takeCapture(int frame) {
        if (nextCapture_ < captureFrames_.size() && captureFrames_[nextCapture_] == frame) {
            ++nextCapture_;
            return true;
        }
        return false;
    }

    /// The next event of the frame, or null once they are all taken.
    const ScriptEvent* takeEvent(int frame) {
        if (nextEvent_ == eventOrder_.size() || run_.events[eventOrder_[nextEvent_]].frame != frame) {
            return nullptr;
        }
        return &run_.events[eventOrder_[nextEvent_++]];
    }

    /// Reports the events and captures not taken, at frames after the last one run.
    void reportUnreached(int lastFrame) const {
        std::size_t events = 0;
        std::size_t captures = captureFrames_.size() - nextCapture_;
        for (std::size_t i = nextEvent_; i < eventOrder_.size(); ++i) {
            ++(isCapture(run_.events[eventOrder_[i]]) ? captures : events);
        }
        if (events + captures > 0) {
            engine::logError("HeadlessRunner: %zu event%s and %zu capture%s after frame %d were not replayed", events,
                             events == 1 ? "" : "s", captures, captures == 1 ? "" : "s", lastFrame);
        }
    }

private:
    const HeadlessRun& run_;
    std::vector<std::size_t> eventOrder_;  // indices into run_.events
    std::vector<int> captureFrames_;
    std::size_t nextEvent_ = 0;
    std::size_t nextCapture_ = 0;
};
} // namespace

std::string capturedFramePath(const std::string& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof(name), "frame-%04d.png", frame);
    return folder + "/" + name;
}

int runHeadless(AppHost& host, const HeadlessRun& run) {
    Schedule schedule(run);
    if (schedule.capturesAny() && !prepareOutputFolder(run.outputFolder)) {
        return 1;
    }
    // Minimised by the script: the program then shows nothing.
    bool inBackground = false;
    int frame = 1;
    for (; frame <= run.frames && !host.isTerminated(); ++frame) {
        bool capture = schedule.takeCapture(frame);
        while (const ScriptEvent* event = schedule.takeEvent(frame)) {
            capture = capture || isCapture(*event);
            if (event->kind == ScriptEvent::Kind::BACKGROUND || event->kind == ScriptEvent::Kind::FOREGROUND) {
                inBackground = event->kind == ScriptEvent::Kind::BACKGROUND;
            }
            if (!inject(host.injector(), *event)) {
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
            if (inBackground) {
                engine::logError("HeadlessRunner: the program is in the background at frame %d, so it is not written",
                                 frame);
                continue;
            }
            // No frame was due at this refresh (a paused director draws four a second): the
            // screen still shows the last one, which the offscreen surface keeps after presenting.
            pixels = readFramePixels(host.getWidthPixels(), host.getHeightPixels());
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
    schedule.reportUnreached(lastFrame);
    return 0;
}

} // namespace host
