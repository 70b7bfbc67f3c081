#pragma once
// The game's own start, headless, for the benchmarks that measure it: the program's environment
// (the offscreen video driver, OpenAL's null output, the generated resources, a data folder of
// the benchmarks' own) and its application launched on a hidden 1024 x 768 window with frames on
// the virtual clock, exactly a 60th of a second each, as the headless runner has them.

#include "engine/foundation/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationHostClient.h"
#include "host/window/AppHost.h"
#include "host/window/DeviceSettings.h"

#include <cstdlib>
#include <memory>

namespace benchsupport {

constexpr int kProgramWindowWidth = 1024;
constexpr int kProgramWindowHeight = 768;

inline void useProgramEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("TURNKICK_RESOURCES", TURNKICK_RESOURCE_DIR, 0);
    setenv("TURNKICK_DATA_DIR", TURNKICK_BENCH_HOME "/data", 1);
    host::deviceSettings().windowWidthPixels = kProgramWindowWidth;
    host::deviceSettings().windowHeightPixels = kProgramWindowHeight;
}

/// The window opened and the application launched; nothing drawn yet. Null when there is no
/// headless OpenGL ES context.
inline std::unique_ptr<host::AppHost> launchProgram(engine::Application& application) {
    host::AppHostOptions options;
    options.visible = false;
    options.virtualClock = true;
    std::unique_ptr<host::AppHost> appHost =
        host::AppHost::create(std::make_unique<engine::ApplicationHostClient>(application), options);
    if (appHost != nullptr) {
        engine::Director::getInstance()->setFixedDeltaTime(1.0f / 60);
        appHost->launch();
    }
    return appHost;
}

} // namespace benchsupport
