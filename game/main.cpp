// The program: opens the window and plays; with --headless, runs a number of frames on a fixed
// clock without a display, replays a script of events and writes chosen frames as PNG files.
#include "engine/audio/SimpleAudioEngineBackend.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Random.h"
#include "engine/platform/ApplicationHostClient.h"
#include "engine/platform/PlatformFolders.h"
#include "engine/rendering/GLCapabilities.h"
#include "game/shell/AppDelegate.h"
#include "game/shell/StartScreens.h"
#include "host/window/AppHost.h"
#include "host/window/Fatal.h"
#include "host/window/HeadlessRunner.h"
#include "host/window/LaunchOptions.h"
#include "host/window/ResourceFolderCheck.h"
#include "host/window/RunnerScript.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kExitUsage = 2;
// The headless runner's frame step: exactly a 60th of a second, whatever the clock's rounding.
constexpr float kHeadlessFrameSeconds = 1.0f / 60;

// The one application object of the process, as the platform expects.
AppDelegate application;

} // namespace

int main(int argc, char** argv) {
    host::LaunchOptions options;
    std::string error;
    const std::string usage = host::launchOptionsUsage(StartScreens::nameList());
    if (!host::parseLaunchOptions(argc - 1, argv + 1, options, error)) {
        std::fprintf(stderr, "turnkick: %s\n%s", error.c_str(), usage.c_str());
        return kExitUsage;
    }
    if (options.showUsage) {
        std::printf("Usage: turnkick [options]\n%s", usage.c_str());
        return 0;
    }
    if (!options.startScreen.empty() && !StartScreens::exists(options.startScreen)) {
        std::fprintf(stderr, "turnkick: --start takes one of: %s\n", StartScreens::nameList().c_str());
        return kExitUsage;
    }
    host::HeadlessRun run;
    if (options.headless) {
        // Mesa's software renderer, with no display needed.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        run.frames = options.frames;
        run.captureFrames = options.captureFrames;
        run.outputFolder = options.outputFolder;
        if (!options.scriptPath.empty() && !host::readRunnerScript(options.scriptPath, run.events, error)) {
            std::fprintf(stderr, "turnkick: script %s: %s\n", options.scriptPath.c_str(), error.c_str());
            return kExitUsage;
        }
    }
    const std::string resources = engine::resourceFolder();
    const std::string problem = host::resourceFolderProblem(resources);
    if (!problem.empty()) {
        std::fprintf(stderr,
                     "turnkick: no resources in %s (%s); build them, or set TURNKICK_RESOURCES to the folder "
                     "that holds them\n",
                     resources.c_str(), problem.c_str());
        return EXIT_FAILURE;
    }
    host::AppHost::prepareVideo();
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
    std::unique_ptr<host::AppHost> appHost =
        host::AppHost::create(std::make_unique<engine::ApplicationHostClient>(application), hostOptions);
    if (appHost == nullptr) {
        return EXIT_FAILURE;  // logged by the host
    }
    if (options.noVertexArrayObjects) {
        engine::GLCapabilityFlags flags;
        flags.vertexArrayObjects = false;
        engine::forceGLCapabilities(flags);
    }
    if (!options.headless && !appHost->hasDisplay() && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        std::fprintf(stderr, "turnkick: no display found; run it with --headless\n");
        return EXIT_FAILURE;
    }
    if (options.hasSeed) {
        engine::getRandomEngine().seed(options.seed);
    }
    if (options.headless) {
        engine::Director::getInstance()->setFixedDeltaTime(kHeadlessFrameSeconds);
    }
    application.setStartScreen(options.startScreen);
    appHost->launch();
    const int status = options.headless ? host::runHeadless(*appHost, run) : appHost->run();
    appHost.reset();
    // The sound device is closed before the process ends, so OpenAL has nothing left to report.
    audio::backend::SimpleAudioEngine::end();
    return status;
}
