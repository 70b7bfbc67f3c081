// The program: opens the window and plays; with --headless, runs a number of frames on a fixed
// clock without a display, replays a script of events and writes chosen frames as PNG files.
#include "engine/foundation/Log.h"
#include "game/shell/DemoApplication.h"
#include "host/gl/GLCapabilities.h"
#include "host/window/AppHost.h"
#include "host/window/Fatal.h"
#include "host/window/HeadlessRunner.h"
#include "host/window/LaunchOptions.h"
#include "host/window/RunnerScript.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int kExitUsage = 2;

// The one application object of the process, as the platform expects.
DemoApplication application;

bool readScript(const std::string& path, std::vector<host::ScriptEvent>& events) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "turnkick: cannot read the script %s\n", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    if (!host::parseRunnerScript(text.str(), events, error)) {
        std::fprintf(stderr, "turnkick: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("Usage: turnkick [options]\n%s", host::launchOptionsUsage());
        return 0;
    }
    host::LaunchOptions options;
    std::string error;
    if (!host::parseLaunchOptions(argc - 1, argv + 1, options, error)) {
        std::fprintf(stderr, "turnkick: %s\n%s", error.c_str(), host::launchOptionsUsage());
        return kExitUsage;
    }
    host::HeadlessRun run;
    if (options.headless) {
        // Mesa's software renderer, with no display needed.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        run.frames = options.frames;
        run.captureFrames = options.captureFrames;
        run.outputFolder = options.outputFolder;
        if (!options.scriptPath.empty() && !readScript(options.scriptPath, run.events)) {
            return kExitUsage;
        }
    }
    host::applyLaunchOptions(options);

    // Without a display or OpenGL ES the surface is fatal; say what else can be done.
    const bool headless = options.headless;
    host::setFatalHandler([headless](const char*) {
        std::fprintf(stderr, "turnkick: no window with OpenGL ES 2.0 could be opened%s\n",
                     headless ? "" : " (without a display, run it with --headless)");
        std::exit(EXIT_FAILURE);
    });
    host::AppHostOptions hostOptions;
    hostOptions.visible = !options.headless;
    hostOptions.virtualClock = options.headless;
    std::unique_ptr<host::AppHost> appHost = host::AppHost::create(application, hostOptions);
    if (appHost == nullptr) {
        return EXIT_FAILURE;  // logged by the host
    }
    if (options.noVertexArrayObjects) {
        host::GLCapabilityFlags flags;
        flags.vertexArrayObjects = false;
        host::forceGLCapabilities(flags);
    }
    if (!options.headless && !appHost->hasDisplay() && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        std::fprintf(stderr, "turnkick: no display found; run it with --headless\n");
        return EXIT_FAILURE;
    }
    appHost->launch();
    if (options.headless) {
        return host::runHeadless(*appHost, run);
    }
    return appHost->run();
}
