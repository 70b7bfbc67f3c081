// Frame time of the title screen, drawn headless on the fixed clock from the generated resources
// (START button included): the median and the 99th percentile over 600 frames, each frame
// finished by GL before its time is taken.
#include "engine/rendering/GLCalls.h"
#include "game/shell/DemoApplication.h"
#include "host/window/AppHost.h"
#include "host/window/DeviceSettings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kFrames = 600;
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

void BM_TitleScreenFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("TURNKICK_RESOURCES", TURNKICK_RESOURCE_DIR, 0);
    host::deviceSettings().windowWidthPixels = kWindowWidth;
    host::deviceSettings().windowHeightPixels = kWindowHeight;
    DemoApplication application;
    host::AppHostOptions options;
    options.visible = false;
    options.virtualClock = true;
    std::unique_ptr<host::AppHost> appHost = host::AppHost::create(application, options);
    if (appHost == nullptr) {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    appHost->launch();
    appHost->stepRefreshes(1);  // the first frame builds the caches

    std::vector<double> milliseconds;
    milliseconds.reserve(kFrames);
    for (auto _ : state) {
        milliseconds.clear();
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            appHost->stepRefreshes(1);
            engine::gl::glFinish();
            const auto end = std::chrono::steady_clock::now();
            milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["frames"] = static_cast<double>(milliseconds.size());
}
BENCHMARK(BM_TitleScreenFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
