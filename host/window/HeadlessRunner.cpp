#include "host/window/HeadlessRunner.h"

#include "engine/foundation/Log.h"
#include "host/gl/FrameCapture.h"
#include "host/window/AppHost.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace host {

namespace {
void inject(EventInjector& injector, const ScriptEvent& event) {
    switch (event.kind) {
    case ScriptEvent::Kind::DOWN:
        injector.mouseDown(event.x, event.y);
        break;
    case ScriptEvent::Kind::MOVE:
        injector.mouseMove(event.x, event.y);
        break;
    case ScriptEvent::Kind::UP:
        injector.mouseUp(event.x, event.y);
        break;
    case ScriptEvent::Kind::BACK:
        injector.backKey();
        break;
    case ScriptEvent::Kind::BACKSPACE:
        injector.backspace();
        break;
    case ScriptEvent::Kind::TEXT:
        injector.text(event.text);
        break;
    case ScriptEvent::Kind::BACKGROUND:
        injector.minimise();
        break;
    case ScriptEvent::Kind::FOREGROUND:
        injector.restore();
        break;
    case ScriptEvent::Kind::FOCUS_LOST:
        injector.focusLost();
        break;
    case ScriptEvent::Kind::FOCUS_GAINED:
        injector.focusGained();
        break;
    case ScriptEvent::Kind::CLOSE:
        injector.close();
        break;
    case ScriptEvent::Kind::CAPTURE:
        break;
    }
}
} // namespace

std::string capturedFramePath(const std::string& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof(name), "frame-%04d.png", frame);
    return folder + "/" + name;
}

int runHeadless(AppHost& host, const HeadlessRun& run) {
    int result = 0;
    std::error_code error;
    // A missing output folder is made, as a person naming one on the command line expects.
    if (!run.outputFolder.empty() && !std::filesystem::create_directories(run.outputFolder, error) && error) {
        engine::log("HeadlessRunner: cannot make the folder %s (%s)", run.outputFolder.c_str(), error.message().c_str());
    }
    for (int frame = 1; frame <= run.frames && !host.isTerminated(); ++frame) {
        bool capture = std::find(run.captureFrames.begin(), run.captureFrames.end(), frame) != run.captureFrames.end();
        for (const ScriptEvent& event : run.events) {
            if (event.frame == frame) {
                capture = capture || event.kind == ScriptEvent::Kind::CAPTURE;
                inject(host.injector(), event);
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
            engine::log("HeadlessRunner: nothing was drawn in frame %d, so it is not written", frame);
            continue;
        }
        if (!writeFramePNG(pixels, capturedFramePath(run.outputFolder, frame))) {
            result = 1;
        }
    }
    return result;
}

} // namespace host
